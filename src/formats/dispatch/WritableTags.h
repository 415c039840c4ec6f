#pragma once
// Which tags a file of each type takes, as its row in FileTypes holds it: the
// saves decide by it which tags of a file take what a window asks (SaveFileTags)
// and route each kind of write (TagSavePlan), the tag editor's switches and
// field panel ask it, and it names the kind of a format's own tag.
#include <optional>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

struct WritableTags {
    bool id3v1 = false;   // an ID3v1 tag at the end of the file
    bool id3v2 = false;   // an ID3v2 tag in front of the stream
    bool ape = false;     // an APEv2 tag at the end of the file (before an ID3v1 tag)
    bool native = false;  // the format's own tag (Vorbis comments, FLAC, ASF)
    // An ID3v1 tag is written only where the file has one: a decoder of the
    // format reads a new one at the end as audio.
    bool id3v1OnlyWhenPresent = false;
    // An APE tag is written only where the file has one: a decoder of the
    // format takes a new one at the end for part of the last frame.
    bool apeOnlyWhenPresent = false;
    // The kind of the format's own tag (OGG, FLAC, WMA); also given for a type
    // whose own tag is read but never written (Speex comments are OGG).
    std::optional<TagKind> ownKind = std::nullopt;

    constexpr bool any() const { return id3v1 || id3v2 || ape || native; }
    // The type carries tags the program reads, written or not.
    constexpr bool known() const { return any() || ownKind.has_value(); }
    // Its only tag is its own (Vorbis comments, FLAC, ASF, the APE tag of
    // Monkey's Audio and AC-3).
    constexpr bool ownTagOnly() const { return native || (ape && !id3v1 && !id3v2); }
};

// `extension` is lower-cased with its dot; an unknown one takes no tag.
// Where a type takes both ID3v2 and APE (True Audio, AAC), the ID3 kinds write
// ID3 and the APE kind (and the format's own tag) writes APE. Where it takes APE
// but no ID3v2 (Musepack, WavPack, Monkey's Audio, AC-3), every write of the
// extended tag goes into the APE tag.
WritableTags WritableTagsOf(std::string_view extension);

}  // namespace sv
