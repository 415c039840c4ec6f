// WriteFileTags: routes each kind of tag write by the one table of which tags a
// file type takes. A kind the type does not take is refused with the reason,
// never returned from as if it had been written.
#include <string>
#include <vector>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/records/FormatRoutines.h"
#include "formats/id3v2/Id3v1Component.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

[[noreturn]] void refuse(const std::string& fileName, const std::string& why) {
    throw platform::FileError(fileName, why + "; the file was left unchanged");
}

std::string typeName(const std::string& ext) {
    return ext.empty() ? std::string("files without an extension") : ext + " files";
}

// What a refusal offers instead: the tags the type takes, by their kinds.
std::string whatIsWritten(const WritableTags& takes) {
    std::vector<std::string> kinds;
    if (takes.id3v1)
        kinds.push_back("ID3v1");
    if (takes.id3v2)
        kinds.push_back("ID3v2");
    if (takes.ape)
        kinds.push_back("APE");
    std::string text = "write ";
    for (size_t i = 0; i < kinds.size(); ++i)
        text += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + kinds[i];
    return text;
}

const char* kindName(TagWriteKind kind) {
    switch (kind) {
        case twkID3v1:
            return "an ID3v1 tag";
        case twkID3v2:
            return "an ID3v2 tag";
        case twkAPE:
            return "an APE tag";
        default:
            return "this kind of tag";
    }
}

[[noreturn]] void refuseKind(const std::string& fileName, const std::string& ext, const WritableTags& takes,
                             TagWriteKind kind) {
    const std::string instead = takes.native ? "its own tag is written" : whatIsWritten(takes);
    refuse(fileName, std::string(kindName(kind)) + " is not written to " + typeName(ext) + "; " + instead);
}

// The fields of the record that differ from what the file shows: a field the
// caller marks but that holds what the file shows keeps its stored form (its
// type, spelling, order and bytes). For types whose only tag is their own,
// which a tags-only read shows whole.
TagFieldSet fieldsChangedFromFile(const std::string& fileName, const std::string& ext,
                                  const StructTags& tags) {
    StructTags shown;
    ResetTags(shown);
    ReadFileTags(fileName, ext, irmMerged, shown);
    TagFieldSet changed = tags.Fields;
    for (int field = 0; field < TagFieldCount; ++field)
        if (TagFieldText(tags, field) == TagFieldText(shown, field))
            changed.reset(static_cast<size_t>(field));
    return changed;
}

// A type's own tag; a write that changes nothing leaves the file as it is.
void writeOwnTag(const std::string& fileName, const std::string& ext, const FileTypeRow& type, bool clear,
                 StructTags& tags) {
    if (clear) {
        type.writeOwnTag(fileName, true, tags);
        return;
    }
    StructTags changed = tags;
    changed.Fields = fieldsChangedFromFile(fileName, ext, tags);
    if (changed.Fields.none())
        return;
    if (type.takes.apeOnlyWhenPresent && !HasAPETag(fileName))
        refuse(fileName,
               "files of this type get no new APE tag, since their decoders would take it for part "
               "of the last audio frame");
    type.writeOwnTag(fileName, false, changed);
}

// The texts of the extended tag into the APE tag of a type without ID3v2; an
// ID3v2 tag that an earlier program put in front of its stream is folded in.
void writeApe(const std::string& fileName, const WritableTags& takes, bool clear, StructTags& tags) {
    WriteAPETags(fileName, clear, tags, !takes.id3v2);
}

// The ID3v1 tag, where the type may take it: a type that gets no new one
// keeps writing the one it has; `optional` passes over a missing one rather
// than refusing (an ID3v1 tag beside the full tag).
void writeID3v1(const std::string& fileName, const WritableTags& takes, bool eraseID3v2, StructTags& tags,
                bool optional) {
    if (takes.id3v1OnlyWhenPresent && !HasID3v1Tag(fileName)) {
        if (optional)
            return;
        refuse(fileName,
               "files of this type get no new ID3v1 tag, since their decoders would read it as audio");
    }
    WriteID3Tags(fileName, twkID3v1, eraseID3v2, tags);
}

void eraseEveryTag(const std::string& fileName, const WritableTags& takes, StructTags& tags) {
    if (takes.ape)
        WriteAPETags(fileName, true, tags);
    WriteID3Tags(fileName, twkErase, true, tags);
}

// Musepack, WavPack, True Audio, AAC, MPEG audio and WAVE, which all take
// ID3v1: each kind where the table allows it.
void writeTagKinds(const std::string& fileName, const std::string& ext, const WritableTags& takes,
                   TagWriteKind kind, bool flag, StructTags& tags) {
    // "Erase the other ID3 version" reaches an ID3v2 tag only where the type takes one.
    const bool eraseID3v2 = flag && takes.id3v2;
    switch (kind) {
        case twkErase:
            eraseEveryTag(fileName, takes, tags);
            return;
        case twkNative:
            if (!takes.ape)
                refuse(fileName, typeName(ext) + " have no tag of their own; " + whatIsWritten(takes));
            writeApe(fileName, takes, flag, tags);
            return;
        case twkAPE:
            if (!takes.ape)
                refuseKind(fileName, ext, takes, kind);
            writeApe(fileName, takes, flag, tags);
            return;
        case twkID3v1:
            writeID3v1(fileName, takes, eraseID3v2, tags, false);
            return;
        case twkID3v2:
            if (takes.id3v2) {
                WriteID3Tags(fileName, twkID3v2, flag, tags);
            } else if (takes.ape) {
                writeApe(fileName, takes, false, tags);
                if (flag)
                    WriteID3Tags(fileName, twkErase, true, tags);
            } else {
                refuseKind(fileName, ext, takes, kind);
            }
            return;
        case twkID3v1v2:
            if (takes.id3v2)
                WriteID3Tags(fileName, twkID3v2, flag, tags);
            else if (takes.ape)
                writeApe(fileName, takes, false, tags);
            writeID3v1(fileName, takes, eraseID3v2, tags, true);
            return;
    }
}

void writeFileTags(const std::string& fileName, TagWriteKind kind, bool flag, StructTags& tags) {
    const std::string ext = LowerCaseExtension(fileName);
    const FileTypeRow* type = FileTypeOfExtension(ext);
    const WritableTags takes = type ? type->takes : WritableTags{};
    if (!takes.any())
        refuse(fileName, "tags are not written to " + typeName(ext));
    if (kind < twkErase || kind > twkAPE)
        refuse(fileName, "unknown kind of tag write " + std::to_string(static_cast<int>(kind)));
    // Types whose only tag is their own: every kind writes it but ID3v1 (whose
    // record holds only seven fields) and APE where it is not that tag; the flag clears it.
    const bool ownTagOnly = takes.ownTagOnly();
    if (ownTagOnly && (kind == twkID3v1 || (kind == twkAPE && !takes.ape)))
        refuseKind(fileName, ext, takes, kind);
    // A file this user may not write is refused before anything is touched.
    const platform::WritableGuard writable(fileName);
    if (ownTagOnly) {
        writeOwnTag(fileName, ext, *type, flag || kind == twkErase, tags);
        return;
    }
    // A batch write of both ID3 tags that changes no field writes neither: no
    // tag is created to hold nothing. (A write of one ID3 kind creates its tag
    // from the record, which the tag editor asks for when a tag is switched on.)
    if (kind == twkID3v1v2 && !flag && tags.Fields.none())
        return;
    // In a WAVE file cut short, a tag at its end may be audio: it is neither
    // written nor removed.
    if (type->waveContainer &&
        (kind == twkID3v1 || kind == twkID3v1v2 || (kind == twkErase && HasID3v1Tag(fileName))))
        RequireID3v1AfterWaveData(fileName);
    writeTagKinds(fileName, ext, takes, kind, flag, tags);
}

}  // namespace

void WriteFileTags(const std::string& fileName, TagWriteKind kind, bool flag, StructTags& tags) {
    // Every failure reaches the caller as a FileError, with the file and the reason apart.
    try {
        // The tags a kind writes (ID3v2 and ID3v1, an APE tag and ID3v1) reach
        // the file as one change where one of them rewrites it.
        platform::FileSave save(fileName);
        writeFileTags(fileName, kind, flag, tags);
        save.commit();
    } catch (const platform::FileError&) {
        throw;
    } catch (const std::exception& error) {
        throw platform::FileError(fileName, error.what());
    }
}

}  // namespace sv
