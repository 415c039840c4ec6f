#pragma once
// Which tags the program's batch writes put into a file, by the one table of
// what each file type takes.
#include <optional>
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

// Writes the fields of a catalog row's record named in its Fields into a file,
// as the catalog's batch writes do (Refresh Changed Tags, the CD database's
// titles): ID3v2 and ID3v1 for MP3, True Audio and AAC (the APE tag alone of a
// True Audio or AAC file read from it); ID3v1 for an MP3 WAVE file; the APEv2
// tag of Musepack and WavPack files (their ID3v1 tag, which the row does not
// show, stays as it is); the format's own tag for the others. A type that
// takes no tags (Speex), and a PCM WAVE file, whose tags the catalog does not
// read, are not written: false (PassedOverReason says why). Errors pass to
// the caller.
bool WriteCatalogTags(const std::string& path, StructTags& tags);

// Why the catalog's batch writes pass over the file; empty when they write it.
std::string PassedOverReason(const std::string& path);

// The fields of a catalog row whose text differs from what the catalog shows
// of the file as it is now: the cells the user changed. The picture list is
// never among them, as it is no text a tag holds.
TagFieldSet FieldsChangedFromFile(const std::string& path, const StructTags& row);

// The tag that holds a file's full set of texts when the program writes it:
// ID3v2, APEv2 (also for a True Audio or AAC file that carries an APE tag and
// no ID3v2 tag) or the format's own; twkID3v1 for a type whose only tag is
// ID3v1 (WAVE), and nothing for a type that takes no tags.
std::optional<TagWriteKind> ExtendedWriteKindOf(const std::string& path);

}  // namespace sv
