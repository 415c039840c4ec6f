#pragma once
// Which tags a file of each type takes when the program writes it: the one table
// that every writer (tag editor, File Name to Tag, the jobs) asks.
#include <string_view>

namespace sv {

struct WritableTags {
    bool id3v1 = false;   // an ID3v1 tag at the end of the file
    bool id3v2 = false;   // an ID3v2 tag in front of the stream
    bool ape = false;     // an APEv2 tag at the end of the file
    bool native = false;  // the format's own tag (Vorbis comments, FLAC, ASF)

    bool any() const { return id3v1 || id3v2 || ape || native; }
};

// `extension` is lower-cased with its dot; an unknown one takes no tag.
WritableTags WritableTagsOf(std::string_view extension);

}  // namespace sv
