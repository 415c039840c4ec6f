#pragma once
// The per-format routines the dispatch hands a file to. Each reader moves what a
// format class read into the records it is given; each writer moves the record
// back into the file. Writers report every failure by an exception.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

// ID3 tags of MPEG audio and WAVE files.
// `pictureSizeWord` ends each picture's size text ("image/jpeg, 5120 bytes").
void ReadID3Tags(const std::string& fileName, ID3ReadMode mode, StructTags& tags,
                 std::string_view pictureSizeWord);
// What the ID3 writer is asked to do; WriteFileTags decides which, by the file's type.
enum class ID3Write : uint8_t { ID3v1, ID3v2, EraseBoth };
// `eraseOther` removes the other ID3 tag as this one is written.
void WriteID3Tags(const std::string& fileName, ID3Write write, bool eraseOther, StructTags& tags);

// Bit rate, sample rate, duration and size of an MPEG audio stream; tags untouched.
void ReadMPEGInfo(const std::string& fileName, StructHeaderInfo& info);

void ReadOggInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info);
void ReadWMAInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info);
void ReadAPEInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info);
void ReadFLACInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info);
void ReadWAVInfo(const std::string& fileName, StructTags& tags, StructHeaderInfo& info);
void ReadCDAInfo(const std::string& fileName, StructTags& tags, StructHeaderInfo& info);
void ReadVQFInfo(const std::string& fileName, StructTags& tags, StructHeaderInfo& info);
void ReadSpeexInfo(const std::string& fileName, bool withProperties, StructTags& tags,
                   StructHeaderInfo& info);
void ReadTTAInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info,
                 std::string_view pictureSizeWord);
void ReadAACInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info,
                 std::string_view pictureSizeWord);
void ReadMPCInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info,
                 std::string_view pictureSizeWord);
void ReadAC3Info(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info);
void ReadWavPackInfo(const std::string& fileName, StructTags& tags, StructHeaderInfo& info,
                     std::string_view pictureSizeWord);

// `clear` removes or empties the format's tag instead of writing it.
void WriteOggTags(const std::string& fileName, bool clear, StructTags& tags);
void WriteWMATags(const std::string& fileName, bool clear, StructTags& tags);
// Writes only the program's items that hold a text, keeping each existing key's
// spelling and every item the program does not own. With `foldLeadingID3v2`, an
// ID3v2 tag in front of the stream (which the format does not take) is removed
// in the same rewrite when all it holds are the program's own fields, which the
// record carries into the APE tag (an APE item of a field that tag does not
// hold stays, as the record never showed it); one holding more is refused.
void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags, bool foldLeadingID3v2 = false);
void WriteFLACTags(const std::string& fileName, bool clear, StructTags& tags);

// The player's rating: the popularimeter byte of an MPEG file's ID3v2 tag, the
// stars themselves as an Ogg Vorbis file's RATING comment. Each keeps every
// other tag and returns the byte the file now holds.
uint8_t WriteMpegRating(const std::string& fileName, uint8_t ratingByte, int stars);
uint8_t WriteOggRating(const std::string& fileName, uint8_t ratingByte, int stars);

// The file ends in an APE tag (before any ID3v1 tag).
bool HasAPETag(const std::string& fileName);

// Throws platform::FileError when an ID3v1 tag at the file's end would fall
// inside the audio that its "data" chunk claims (a file cut short).
void RequireID3v1AfterWaveData(const std::string& fileName);

// WAVE format tag of the file's "fmt " chunk; 0 when there is none.
int ReadWAVFormatTag(const std::string& fileName);

}  // namespace sv
