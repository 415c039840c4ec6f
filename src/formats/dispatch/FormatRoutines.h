#pragma once
// The per-format routines the dispatch hands a file to. Each reader moves what a
// format class read into the records it is given; each writer moves the record
// back into the file. Writers report every failure by an exception.
#include <string>
#include <string_view>

#include "formats/dispatch/FileTags.h"

namespace sv {

// ID3 tags of MPEG audio and WAVE files.
// `pictureSizeWord` ends each picture's size text ("image/jpeg, 5120 bytes").
void ReadID3Tags(const std::string& fileName, ID3ReadMode mode, StructTags& tags,
                 std::string_view pictureSizeWord);
void WriteID3Tags(const std::string& fileName, TagWriteKind kind, bool eraseOther, StructTags& tags);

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
void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags);
void WriteFLACTags(const std::string& fileName, bool clear, StructTags& tags);

// WAVE format tag of the file's "fmt " chunk; 0 when there is none.
int ReadWAVFormatTag(const std::string& fileName);

}  // namespace sv
