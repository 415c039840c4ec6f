#pragma once
// What a read asks of a format's reader. Every format reads a file through the
// one signature the dispatch holds (FileReader), filling the records it is given.
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

struct FileRead {
    // False: the tags only; the header record is left as it is, and a type whose
    // texts are no tag (a CD track, TwinVQ) reads nothing.
    bool withProperties = true;
    // The ID3 tag shown by a type that reads the chosen version (an MPEG file).
    ID3ReadMode id3Mode = irmMerged;
    // Ends each picture's size text ("image/jpeg, 5120 bytes").
    std::string_view pictureSizeWord;
};

}  // namespace sv
