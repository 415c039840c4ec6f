#include "formats/dispatch/FileDispatch.h"

#include <algorithm>
#include <string_view>

#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/io/ByteSource.h"
#include "formats/io/OpenedFile.h"

namespace sv {
namespace {

// Format code of MPEG Layer 3 data inside a WAVE file.
constexpr int WaveFormatMPEGLayer3 = 85;

bool isOneOf(const std::string& ext, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), ext) != list.end();
}

// False for an extension of no audio type.
bool readInfoByExtension(const std::string& fileName, const std::string& ext, StructTags& tags,
                         StructHeaderInfo& info, std::string_view pictureSizeWord) {
    if (ext == ".mp3") {
        try {
            ReadID3Tags(fileName, irmMerged, tags, pictureSizeWord);
        } catch (...) {
            // A damaged ID3 tag must not hide the stream's properties.
        }
        ReadMPEGInfo(fileName, info);
    } else if (ext == ".ogg") {
        ReadOggInfo(fileName, true, tags, info);
    } else if (ext == ".wma") {
        ReadWMAInfo(fileName, true, tags, info);
    } else if (ext == ".ape") {
        ReadAPEInfo(fileName, true, tags, info);
    } else if (isOneOf(ext, {".flac", ".fla"})) {
        ReadFLACInfo(fileName, true, tags, info);
    } else if (ext == ".wav") {
        ReadWAVInfo(fileName, tags, info);
    } else if (ext == ".cda") {
        ReadCDAInfo(fileName, tags, info);
    } else if (ext == ".vqf") {
        ReadVQFInfo(fileName, tags, info);
    } else if (ext == ".spx") {
        ReadSpeexInfo(fileName, true, tags, info);
    } else if (ext == ".tta") {
        ReadTTAInfo(fileName, true, tags, info, pictureSizeWord);
    } else if (ext == ".aac") {
        ReadAACInfo(fileName, true, tags, info, pictureSizeWord);
    } else if (ext == ".mpc") {
        ReadMPCInfo(fileName, true, tags, info, pictureSizeWord);
    } else if (ext == ".ac3") {
        ReadAC3Info(fileName, true, tags, info);
    } else if (ext == ".wv") {
        ReadWavPackInfo(fileName, tags, info, pictureSizeWord);
    } else {
        return false;
    }
    return true;
}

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
                  std::string_view pictureSizeWord) {
    try {
        // Every reader below looks at the one opened file.
        const SharedFileRead oneOpen(fileName);
        const std::string ext = LowerCaseExtension(fileName);
        bool audioType = true;
        try {
            audioType = readInfoByExtension(fileName, ext, tags, info, pictureSizeWord);
        } catch (...) {
            // A file that cannot be read keeps what was read so far; the scan goes on.
        }
        // The size is the file's, whatever its contents (an Ogg stream named .mp3);
        // a CD track file stands for a track on the disc and has none.
        if (audioType && ext != ".cda")
            info.SizeMB = SizeInMB(FileByteSource(fileName).size());
    } catch (...) {
        // Never throws: the scan goes on with the next file.
    }
    NormalizeTagSpaces(tags);
}

void ReadFileTags(const std::string& fileName, const std::string& extension, ID3ReadMode mode,
                  StructTags& tags, std::string_view pictureSizeWord) {
    StructHeaderInfo unused;
    const std::string& ext = extension;
    const SharedFileRead oneOpen(fileName);
    if (ext == ".mp3")
        ReadID3Tags(fileName, mode, tags, pictureSizeWord);
    else if (ext == ".wma")
        ReadWMAInfo(fileName, false, tags, unused);
    else if (isOneOf(ext, {".ogg", ".spx"}))
        ReadOggInfo(fileName, false, tags, unused);  // Speex comments go through the Ogg reader
    else if (isOneOf(ext, {".ape", ".ac3"}))
        ReadAPEInfo(fileName, false, tags, unused);
    else if (isOneOf(ext, {".flac", ".fla"}))
        ReadFLACInfo(fileName, false, tags, unused);
    else if (ext == ".tta")
        ReadTTAInfo(fileName, false, tags, unused, pictureSizeWord);
    else if (ext == ".aac")
        ReadAACInfo(fileName, false, tags, unused, pictureSizeWord);
    else if (ext == ".mpc")
        ReadMPCInfo(fileName, false, tags, unused, pictureSizeWord);
    else if (ext == ".wv")
        ReadWavPackInfo(fileName, tags, unused, pictureSizeWord);
    else if (ext == ".wav")
        ReadID3Tags(fileName, irmID3v1, tags, pictureSizeWord);
    NormalizeTagSpaces(tags);
}

bool IsSupportedFile(const std::string& fileName) {
    return isOneOf(LowerCaseExtension(fileName),
                   {".mp3", ".ogg", ".wma", ".ape", ".flac", ".fla", ".wav", ".cda", ".vqf", ".spx", ".tta",
                    ".aac", ".mpc", ".ac3", ".wv"});
}

bool IsTaggableFile(const std::string& fileName) {
    const std::string ext = LowerCaseExtension(fileName);
    if (ext == ".wav")
        return ReadWAVFormatTag(fileName) == WaveFormatMPEGLayer3;
    return WritableTagsOf(ext).known();
}

}  // namespace sv
