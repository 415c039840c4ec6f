#include "formats/dispatch/FileDispatch.h"

#include <algorithm>

#include "formats/dispatch/FileTypes.h"
#include "formats/io/ByteSource.h"
#include "formats/io/OpenedFile.h"
#include "formats/wave/WaveRoutines.h"

namespace sv {
namespace {

// Format code of MPEG Layer 3 data inside a WAVE file.
constexpr int WaveFormatMPEGLayer3 = 85;

}  // namespace

std::string LowerCaseExtension(const std::string& fileName) {
    const size_t nameStart = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart))
        return {};
    std::string ext = fileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return ext;
}

void ReadFileInfo(const std::string& fileName, StructTags& tags, StructHeaderInfo& info,
                  std::string_view pictureSizeWord, ID3ReadMode mode) {
    try {
        // Every reader below looks at the one opened file.
        const SharedFileRead oneOpen(fileName);
        if (const FileTypeRow* type = FileTypeOfExtension(LowerCaseExtension(fileName))) {
            try {
                type->read(fileName,
                           {.withProperties = true, .id3Mode = mode, .pictureSizeWord = pictureSizeWord},
                           tags, info);
            } catch (...) {
                // A file that cannot be read keeps what was read so far; the scan goes on.
            }
            // The size is the file's, whatever its contents (an Ogg stream named .mp3).
            if (type->hasFileSize)
                info.SizeMB = SizeInMB(FileByteSource(fileName).size());
        }
    } catch (...) {
        // Never throws: the scan goes on with the next file.
    }
    NormalizeTagSpaces(tags);
}

void ReadFileTags(const std::string& fileName, const std::string& extension, ID3ReadMode mode,
                  StructTags& tags, std::string_view pictureSizeWord) {
    const SharedFileRead oneOpen(fileName);
    if (const FileTypeRow* type = FileTypeOfExtension(extension)) {
        StructHeaderInfo unused;
        type->read(fileName, {.withProperties = false, .id3Mode = mode, .pictureSizeWord = pictureSizeWord},
                   tags, unused);
    }
    NormalizeTagSpaces(tags);
}

bool IsSupportedFile(const std::string& fileName) {
    return FileTypeOfExtension(LowerCaseExtension(fileName)) != nullptr;
}

bool IsTaggableFile(const std::string& fileName) {
    const FileTypeRow* type = FileTypeOfExtension(LowerCaseExtension(fileName));
    if (type && type->waveContainer)
        return ReadWAVFormatTag(fileName) == WaveFormatMPEGLayer3;
    return type && type->takes.known();
}

}  // namespace sv
