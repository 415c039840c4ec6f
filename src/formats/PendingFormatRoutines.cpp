// Routines of formats whose readers and writers are not built yet. Each reader
// leaves the records as they are, so a catalog row still gets the file's name,
// folder, size and date; each writer refuses, so no caller takes a write that did
// not happen for a success. Each is replaced by its format's own file when that
// format is built.
#include "formats/FormatRoutines.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

[[noreturn]] void notBuiltYet(const std::string& fileName, const char* what) {
    throw platform::FileError(fileName, std::string(what) + " cannot be written yet");
}

}  // namespace

// The ID3 tag glue over the ID3v1 and ID3v2 components comes with the ID3 engine.
void ReadID3Tags(const std::string&, ID3ReadMode, StructTags&) {}
void WriteID3Tags(const std::string& fileName, TagWriteKind kind, bool, StructTags&) {
    // Kinds 0 and 4 change nothing in an ID3 file, so they succeed already.
    if (kind != twkNative && kind != twkAPE)
        notBuiltYet(fileName, "ID3 tags");
}

// Ogg Vorbis comments come with the Ogg Vorbis reader and writer.
void ReadOggInfo(const std::string&, bool, StructTags&, StructHeaderInfo&) {}
void WriteOggTags(const std::string& fileName, bool, StructTags&) {
    notBuiltYet(fileName, "Ogg Vorbis comments");
}

// FLAC comments come with the FLAC reader and writer.
void ReadFLACInfo(const std::string&, bool, StructTags&, StructHeaderInfo&) {}
void WriteFLACTags(const std::string& fileName, bool, StructTags&) {
    notBuiltYet(fileName, "FLAC comments");
}

// Speex comes with its reader.
void ReadSpeexInfo(const std::string&, bool, StructTags&, StructHeaderInfo&) {}

}  // namespace sv
