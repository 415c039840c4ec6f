#pragma once
// The Lyrics3 v2 block that may stand just before an ID3v1 tag (or end a file
// without one): where it lies and its fields. Its EAL, EAR, ETT and INF fields
// hold the whole album, artist, title and comment where the ID3v1 tag's 30
// characters cut them, and readers of the block show those instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/io/ByteSource.h"

namespace sv {

struct Lyrics3Field {
    std::string name;  // three letters as stored
    std::string data;  // ISO-8859-1
};

struct Lyrics3Block {
    uint64_t start = 0;  // of "LYRICSBEGIN"
    uint64_t end = 0;    // after "LYRICS200"
    // The fields as far as their lengths lead; from the first whose length is
    // no number or runs past the block, its bytes (to the size digits).
    std::vector<Lyrics3Field> fields;
    std::string unread;
};

// The block that ends at `blockEnd` and lies wholly at or after `audioEnd`;
// none when its size digits, "LYRICS200" or "LYRICSBEGIN" are not where they
// must be.
std::optional<Lyrics3Block> FindLyrics3Block(const ByteSource& source, uint64_t blockEnd, uint64_t audioEnd);

// The block's bytes for its fields and unread bytes, with its size digits.
std::string Lyrics3BlockBytes(const Lyrics3Block& block);

// Makes the block's field `name`, a long form of an ID3v1 text, say
// `latin1`, whatever its length, so that readers of the block show it: the
// first field of the name takes it where it stood (an empty text removes
// it), and later ones go. False when the block holds no such field. Throws
// platform::FileError when the block's unread bytes may hold one, which
// readers would still show.
bool PutLyrics3LongText(const std::string& fileName, Lyrics3Block& block, std::string_view name,
                        std::string_view latin1);

}  // namespace sv
