#pragma once
// The three entry points through which the program reads and writes one audio
// file; each chooses the format by the file's lower-cased extension. They work on
// the records they are given.
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

// The word that ends a picture's size text in the tag record ("image/png, 812 bytes");
// callers that show it pass the word of the user's language.
inline constexpr std::string_view EnglishPictureSizeWord = "bytes";

// Everything shown about one file, into both records; never throws. An unknown
// extension leaves the records as they were. `mode` matters where the type
// reads the chosen ID3 version (".mp3").
void ReadFileInfo(const std::string& fileName, StructTags& tags, StructHeaderInfo& info,
                  std::string_view pictureSizeWord = EnglishPictureSizeWord, ID3ReadMode mode = irmMerged);

// Tags only; `extension` is lower-cased with its dot; `mode` matters where the
// type reads the chosen ID3 version (".mp3").
// Errors of the readers pass to the caller. Callers reset the record first.
void ReadFileTags(const std::string& fileName, const std::string& extension, ID3ReadMode mode,
                  StructTags& tags, std::string_view pictureSizeWord = EnglishPictureSizeWord);

// Writes the record into the file as one kind of tag write, or clears its tags
// (`flag`, see the writers), as one save. The windows and jobs save through
// SaveFileTags (TagSave.h), which decides the kinds; this is the write of one
// kind beneath it, for the developer tool. Errors pass to the caller as
// TagWriteError.
void WriteFileTags(const std::string& fileName, TagWriteKind kind, bool flag, StructTags& tags);

// ".mp3" from "/music/Song.MP3"; empty when the name has no dot.
std::string LowerCaseExtension(const std::string& fileName);

bool IsSupportedFile(const std::string& fileName);
// Taggable types; a ".wav" only when it carries MPEG Layer 3 data.
bool IsTaggableFile(const std::string& fileName);

}  // namespace sv
