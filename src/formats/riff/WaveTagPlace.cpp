// Where an ID3v1 tag may go in a WAVE file: after the audio its "data" chunk
// claims. A file cut short claims more than it holds, and a tag appended to it
// would be played as part of the audio.
#include "formats/riff/WaveTagPlace.h"

#include <string>

#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/riff/RiffChunks.h"

namespace sv {
namespace {

constexpr uint64_t FirstChunk = 12;

// Where the "data" chunk says the audio ends, held by the file or not.
uint64_t claimedDataEnd(const ByteSource& source) {
    if (source.read(0, 4) != "RIFF" || source.read(8, 4) != "WAVE")
        return 0;
    uint64_t dataEnd = 0;
    WalkRiffChunks(source, FirstChunk, [&](const RiffChunk& chunk) {
        if (chunk.Id != "data")
            return true;
        dataEnd = chunk.DataPos + chunk.Size;
        return false;
    });
    return dataEnd;
}

}  // namespace

uint64_t WaveDataEnd(const ByteSource& source) {
    const uint64_t dataEnd = claimedDataEnd(source);
    return dataEnd <= source.size() ? dataEnd : 0;
}

void RequireID3v1AfterWaveData(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    // A tag already at the end lies after the audio, or it is part of the audio.
    const uint64_t dataEnd = claimedDataEnd(source);
    if (dataEnd > source.size())
        RefuseRewrite(fileName,
                      "its audio data claims " + std::to_string(dataEnd) + " bytes but the file holds " +
                          std::to_string(source.size()) +
                          " (it was cut short), so an ID3v1 tag would be played as part of the audio");
}

}  // namespace sv
