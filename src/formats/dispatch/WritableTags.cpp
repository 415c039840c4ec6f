#include "formats/dispatch/WritableTags.h"

#include <array>
#include <utility>

#include "formats/dispatch/FileTags.h"

namespace sv {

WritableTags WritableTagsOf(std::string_view extension) {
    constexpr WritableTags id3{.id3v1 = true, .id3v2 = true};
    // True Audio and AAC files carry ID3 tags or an APE tag; both are written.
    constexpr WritableTags id3AndApe{.id3v1 = true, .id3v2 = true, .ape = true};
    // Musepack and WavPack carry APEv2 tags; an ID3v2 tag in front of their
    // magic makes the file unreadable to other programs.
    constexpr WritableTags apeAndId3v1{.id3v1 = true, .ape = true};
    // A Musepack (SV8) decoder takes an ID3v1 tag after the APE tag for a
    // packet; WavPack decoders find their blocks by their marks and skip it.
    constexpr WritableTags musepack{.id3v1 = true, .ape = true, .id3v1OnlyWhenPresent = true};
    constexpr WritableTags ogg{.native = true, .ownKind = TagKind::OGG};
    constexpr WritableTags flac{.native = true, .ownKind = TagKind::FLAC};
    static constexpr std::array<std::pair<std::string_view, WritableTags>, 13> table{{
        {".mp3", id3},
        {".tta", id3AndApe},
        {".aac", id3AndApe},
        // A WAVE file keeps an ID3v1 tag after its RIFF data, where WAVE readers skip it.
        {".wav", {.id3v1 = true}},
        {".mpc", musepack},
        {".wv", apeAndId3v1},
        {".ape", {.ape = true}},
        {".ac3", {.ape = true}},
        {".ogg", ogg},
        {".flac", flac},
        {".fla", flac},
        {".wma", {.native = true, .ownKind = TagKind::WMA}},
        // Speex comments are read but never written.
        {".spx", {.ownKind = TagKind::OGG}},
    }};
    for (const auto& [ext, tags] : table)
        if (ext == extension)
            return tags;
    return {};
}

}  // namespace sv
