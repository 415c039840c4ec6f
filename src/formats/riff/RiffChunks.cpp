#include "formats/riff/RiffChunks.h"

#include "formats/io/BinaryText.h"

namespace sv {
namespace {

constexpr size_t ChunkHeaderSize = 8;
// Real files carry a handful of chunks; the bound keeps a hostile file of
// empty chunks from costing a read per eight bytes.
constexpr int MaxChunks = 1024;

}  // namespace

void WalkRiffChunks(const ByteSource& source, uint64_t firstChunkPos,
                    const std::function<bool(const RiffChunk&)>& visit) {
    uint64_t pos = firstChunkPos;
    for (int n = 0; n < MaxChunks; ++n) {
        const std::string header = source.read(pos, ChunkHeaderSize);
        if (header.size() < ChunkHeaderSize)
            return;
        RiffChunk chunk;
        chunk.Id = header.substr(0, 4);
        chunk.Size = readLE32(header, 4);
        chunk.DataPos = pos + ChunkHeaderSize;
        if (!visit(chunk))
            return;
        pos = chunk.DataPos + chunk.Size + (chunk.Size & 1);
    }
}

}  // namespace sv
