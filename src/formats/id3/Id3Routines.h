#pragma once
// The ID3 tags that MPEG audio and other types carry: their read and write, and
// the choice among the ID3 and APE tags a stream carries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

// ID3 tags of MPEG audio and WAVE files.
// `pictureSizeWord` ends each picture's size text ("image/jpeg, 5120 bytes").
void ReadID3Tags(const std::string& fileName, ID3ReadMode mode, StructTags& tags,
                 std::string_view pictureSizeWord);
// What the ID3 writer is asked to do; the dispatch decides which, and in
// which order, by the file's type.
enum class ID3Write : uint8_t { ID3v1, ID3v2, EraseID3v1, EraseID3v2 };
void WriteID3Tags(const std::string& fileName, ID3Write write, StructTags& tags);
// Removes attached pictures from the file's ID3v2 tag: those at `positions`
// (from 0 among the pictures a read lists, in tag order), or all with none
// given. Every other frame keeps its bytes; a picture frame whose content
// could not be read is no listed picture and stays. The number removed; a tag
// the engine read only in part raises EJvID3Error with the reason.
size_t RemoveID3v2Pictures(const std::string& fileName, const std::optional<std::vector<size_t>>& positions);

// Which tags a file of a format with ID3 and APE tags carries.
struct TagPresence {
    bool ID3v2 = false;
    bool ID3v1 = false;
    bool APE = false;
};

// Fills the tags from the first source that the file carries: both ID3 tags
// merged, then ID3v2, then the APE tag, then ID3v1; without any, no tags.
void ReadTagsByPresence(const std::string& fileName, const TagPresence& present, StructTags& tags,
                        std::string_view pictureSizeWord);

// What the reader of a stream with ID3 and APE tags found: the tags the file
// carries and the figures of its header.
struct TaggedStream {
    TagPresence present;
    int64_t bitRate = 0;  // kbit/s
    uint32_t sampleRate = 0;
    uint64_t fileSize = 0;
    double seconds = 0;
};

// Resets the tags and fills them from the first tag the file carries
// (ReadTagsByPresence) and, when the read wants the properties, the header
// record from the stream's figures.
void FillTaggedStreamInfo(const std::string& fileName, const FileRead& read, const TaggedStream& stream,
                          StructTags& tags, StructHeaderInfo& info);

}  // namespace sv
