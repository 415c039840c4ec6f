#pragma once
// Walks the chunks of a RIFF file one header at a time, so a reader finds the
// chunk it needs whatever stands before it (LIST, fact, JUNK...).
#include <cstdint>
#include <functional>
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

struct RiffChunk {
    std::string Id;        // four characters
    uint32_t Size = 0;     // as stored; may claim more bytes than the file has
    uint64_t DataPos = 0;  // first byte after the chunk's header
};

// Calls `visit` for each chunk from `firstChunkPos` on (12 for a RIFF form)
// until it returns false, the bytes end or a bound on the number of chunks is
// reached. Chunks are padded to an even length, as RIFF requires.
void WalkRiffChunks(const ByteSource& source, uint64_t firstChunkPos,
                    const std::function<bool(const RiffChunk&)>& visit);

}  // namespace sv
