/*
 * Stops a save from putting a first tag behind an audio stream that breaks off inside its last
 * frame.
 */
#include "formats/apetag/TagAfterStream.h"

#include "formats/apetag/ApeTag.h"
#include "formats/io/FileRewrite.h"

namespace sv {

void RequireWholeLastFrame(const std::string& fileName, LastFrameCut lastFrameCut) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    // The callback expects the stream to reach the file's end, so it runs only when no tag bytes
    // were found there.
    if (TAPETag::TagBytesAtEnd(source) == 0 && lastFrameCut(source))
        RefuseRewrite(fileName,
                      "its last audio frame is cut short, so decoders would take a tag after it for the "
                      "rest of that frame");
}

}  // namespace sv
