/*
 * Loads an image file for embedding in a tag and describes it in one line. ReadPictureFile checks
 * the kind and size of the file before allocating memory, reads it whole, and lets PictureMimeType
 * judge the bytes read; with no match in the signature table, the file is refused.
 */
#include "tagedit/PictureFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace sv {

namespace {

struct Signature {
    std::string_view bytes;
    size_t offset;
    const char* mime;
};

constexpr std::array<Signature, 8> kSignatures = {{
    {"\xFF\xD8\xFF", 0, "image/jpeg"},
    {"\x89PNG\r\n\x1A\n", 0, "image/png"},
    {"GIF87a", 0, "image/gif"},
    {"GIF89a", 0, "image/gif"},
    {"BM", 0, "image/bmp"},
    {"WEBP", 8, "image/webp"},
    {"II*\0", 0, "image/tiff"},
    {"MM\0*", 0, "image/tiff"},
}};

}  // namespace

std::string PictureMimeType(std::string_view head) {
    for (const Signature& s : kSignatures) {
        // The length test must come first, as substr throws when the offset lies beyond the end.
        // The WEBP entry needs 8 + 4 = 12 bytes.
        if (head.size() >= s.offset + s.bytes.size() && head.substr(s.offset, s.bytes.size()) == s.bytes) {
            // A WebP file is a RIFF container.
            if (s.offset == 8 && head.substr(0, 4) != "RIFF")
                continue;
            return s.mime;
        }
    }
    return {};
}

std::optional<PictureFile> ReadPictureFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > MaxPictureBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    PictureFile picture;
    picture.data.resize(static_cast<size_t>(size));
    in.read(picture.data.data(), static_cast<std::streamsize>(size));
    // A file that shrank meanwhile is taken as far as it was read.
    picture.data.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // A file that could not be opened ends up here with no data, matches no signature and is
    // refused like any non-image.
    picture.mime = PictureMimeType(picture.data);
    if (picture.mime.empty())
        return std::nullopt;
    return picture;
}

std::string PictureSummaryLine(std::string_view mime, size_t size, std::string_view sizeWord) {
    const size_t slash = mime.find('/');
    // A type without a slash is shown whole.
    const std::string_view subtype = slash == std::string_view::npos ? mime : mime.substr(slash + 1);
    return std::string(subtype) + ", " + std::to_string(size) + " " + std::string(sizeWord);
}

}  // namespace sv
