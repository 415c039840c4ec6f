// Where an ID3v1 tag may go in a WAVE file: after the audio its "data" chunk
// claims. A file cut short claims more than it holds, and a tag appended to it
// would be played as part of the audio.
#include <string>

#include "formats/dispatch/FormatRoutines.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/riff/RiffChunks.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

constexpr uint64_t ID3v1Size = 128;
constexpr uint64_t FirstChunk = 12;

}  // namespace

void RequireID3v1AfterWaveData(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    if (source.read(0, 4) != "RIFF" || source.read(8, 4) != "WAVE")
        return;
    uint64_t dataEnd = 0;
    WalkRiffChunks(source, FirstChunk, [&](const RiffChunk& chunk) {
        if (chunk.Id != "data")
            return true;
        dataEnd = chunk.DataPos + chunk.Size;
        return false;
    });
    const uint64_t size = source.size();
    const bool endsInTag = size >= ID3v1Size && source.read(size - ID3v1Size, 3) == "TAG";
    const uint64_t tagStart = size - (endsInTag ? ID3v1Size : 0);
    if (dataEnd > tagStart)
        RefuseRewrite(fileName,
                      "its audio data claims " + std::to_string(dataEnd) + " bytes but the file holds " +
                          std::to_string(tagStart) +
                          " (it was cut short), so an ID3v1 tag would be played as part of the audio");
}

}  // namespace sv
