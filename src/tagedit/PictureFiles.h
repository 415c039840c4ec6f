#pragma once
// Picture files the user attaches to tags: recognised by their first bytes,
// never by their names, and bounded in size.
#include <optional>
#include <string>
#include <string_view>

namespace sv {

inline constexpr size_t MaxPictureBytes = size_t{16} << 20;

// "image/jpeg", "image/png", "image/gif", "image/bmp", "image/webp" or
// "image/tiff" by the signature at the start; empty for anything else.
std::string PictureMimeType(std::string_view head);

struct PictureFile {
    std::string mime;
    std::string data;
};

// The picture to embed; none for a file that cannot be read, is no image or
// is larger than MaxPictureBytes.
std::optional<PictureFile> ReadPictureFile(const std::string& path);

// The line of the editor's Image cell for one picture: the MIME subtype, the
// size in bytes and the word for bytes ("jpeg, 1234 bytes").
std::string PictureSummaryLine(std::string_view mime, size_t size, std::string_view sizeWord);

}  // namespace sv
