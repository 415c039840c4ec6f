#pragma once
// One file's tags read each on its own, as the editing windows show them:
// the extended or format tag in one record, the ID3v1 tag in another.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"
#include "platform/FileIdentity.h"

namespace sv {

// The texts of an extended tag (artist to picture descriptions) and those of
// an ID3v1 tag (artist to comment), in TagField order.
inline constexpr int ExtendedTagTextCount = tfPictureDescs + 1;
inline constexpr int ID3v1TagTextCount = tfComment + 1;

struct EditorRowTags {
    // Left empty for a file whose only tag is ID3v1.
    std::array<std::string, ExtendedTagTextCount> extended;
    std::array<std::string, ID3v1TagTextCount> id3v1;
    TagKind kind = TagKind::NoTags;
    // The file as it was when read; none when it could not be looked at.
    std::optional<platform::FileIdentity> file;
};

// Reads the tags of one file: the extended or format tag, and for a file with
// an ID3v2 tag or none also its ID3v1 tag. Never throws: a file that fails
// part-way keeps what was read, and one that cannot be read at all is "No Tags".
EditorRowTags ReadEditorRowTags(const std::string& path, std::string_view pictureSizeWord);

// The file's own ID3v1 tag, whatever other tags it carries; nothing when it has none.
std::optional<std::array<std::string, ID3v1TagTextCount>> ReadOwnID3v1(const std::string& path);

// The kinds whose row holds an ID3v1 tag.
bool KindAdmitsID3v1(TagKind kind);

}  // namespace sv
