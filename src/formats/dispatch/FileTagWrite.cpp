// WriteKindTags and WriteFileTags: which tags a save of a tag kind writes, and
// each kind of tag write routed by the one table of which tags a file type
// takes. A kind the type does not take is refused with the reason, never
// returned from as if it had been written.
#include <string>
#include <vector>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/TagKindRows.h"
#include "formats/dispatch/TagWriteAttempt.h"
#include "formats/id3v2/Id3v1Component.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

std::string_view tagNameOf(TagKind kind) {
    return RowOfKind(kind).tagName;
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

[[noreturn]] void refuseKind(const TagWriteAttempt& attempt, const std::string& ext,
                             const WritableTags& takes, TagWriteKind kind) {
    const std::string instead = takes.native ? "its own tag is written" : whatIsWritten(takes);
    attempt.refuse(std::string(kindName(kind)) + " is not written to " + typeName(ext) + "; " + instead);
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

// A tag appended after a stream cut short inside its last frame would be
// decoded as that frame's end; one already there is written where it is.
void requireWholeLastFrame(const std::string& fileName, const FileTypeRow& type, std::string_view tag,
                           TagWriteAttempt& attempt) {
    if (type.lastFrameCut)
        attempt.check(tag, [&] { RequireWholeLastFrame(fileName, type.lastFrameCut); });
}

// A type's own tag; a write that changes nothing leaves the file as it is.
void writeOwnTag(const std::string& fileName, const std::string& ext, const FileTypeRow& type, bool clear,
                 StructTags& tags, TagWriteAttempt& attempt) {
    attempt.step(ExtendedKindOf(type.takes)->tagName, [&] {
        if (clear) {
            type.writeOwnTag(fileName, true, tags);
            return;
        }
        StructTags changed = tags;
        changed.Fields = fieldsChangedFromFile(fileName, ext, tags);
        if (changed.Fields.none())
            return;
        if (type.takes.apeOnlyWhenPresent && !HasAPETag(fileName))
            attempt.refuse(
                "files of this type get no new APE tag, since their decoders would take it for part "
                "of the last audio frame");
        requireWholeLastFrame(fileName, type, ExtendedKindOf(type.takes)->tagName, attempt);
        type.writeOwnTag(fileName, false, changed);
    });
}

// The texts of the extended tag into the APE tag of a type without ID3v2; an
// ID3v2 tag that an earlier program put in front of its stream is folded in.
void writeApe(const std::string& fileName, const FileTypeRow& type, bool clear, StructTags& tags,
              TagWriteAttempt& attempt) {
    if (!clear)
        requireWholeLastFrame(fileName, type, tagNameOf(TagKind::APE), attempt);
    attempt.step(tagNameOf(TagKind::APE), [&] { WriteAPETags(fileName, clear, tags, !type.takes.id3v2); });
}

void writeID3v2(const std::string& fileName, bool eraseID3v1, StructTags& tags, TagWriteAttempt& attempt) {
    attempt.step(ID3v2TagName(fileName), [&] { WriteID3Tags(fileName, ID3Write::ID3v2, eraseID3v1, tags); });
}

void eraseID3(const std::string& fileName, StructTags& tags, TagWriteAttempt& attempt) {
    attempt.step(tagNameOf(TagKind::ID3v1v2),
                 [&] { WriteID3Tags(fileName, ID3Write::EraseBoth, true, tags); });
}

// The ID3v1 tag, where the type may take it: a type that gets no new one
// keeps writing the one it has; `optional` passes over a missing one rather
// than refusing (an ID3v1 tag beside the full tag).
void writeID3v1(const std::string& fileName, const FileTypeRow& type, bool eraseID3v2, StructTags& tags,
                bool optional, TagWriteAttempt& attempt) {
    if (type.takes.id3v1OnlyWhenPresent && !HasID3v1Tag(fileName)) {
        if (optional)
            return;
        attempt.refuse(
            "files of this type get no new ID3v1 tag, since their decoders would read it as audio");
    }
    // In a WAVE file cut short, a tag at its end may be audio: it is not written.
    if (type.waveContainer)
        attempt.check(tagNameOf(TagKind::ID3v1), [&] { RequireID3v1AfterWaveData(fileName); });
    requireWholeLastFrame(fileName, type, tagNameOf(TagKind::ID3v1), attempt);
    attempt.step(tagNameOf(TagKind::ID3v1),
                 [&] { WriteID3Tags(fileName, ID3Write::ID3v1, eraseID3v2, tags); });
}

void eraseEveryTag(const std::string& fileName, const FileTypeRow& type, StructTags& tags,
                   TagWriteAttempt& attempt) {
    // A tag at the end of a WAVE file cut short may be audio: it is not removed.
    if (type.waveContainer && HasID3v1Tag(fileName))
        attempt.check(tagNameOf(TagKind::ID3v1), [&] { RequireID3v1AfterWaveData(fileName); });
    if (type.takes.ape)
        writeApe(fileName, type, true, tags, attempt);
    eraseID3(fileName, tags, attempt);
}

// Musepack, WavPack, True Audio, AAC, MPEG audio and WAVE, which all take
// ID3v1: each kind where the table allows it.
void writeTagKinds(const std::string& fileName, const std::string& ext, const FileTypeRow& type,
                   TagWriteKind kind, bool flag, StructTags& tags, TagWriteAttempt& attempt) {
    const WritableTags& takes = type.takes;
    // "Erase the other ID3 version" reaches an ID3v2 tag only where the type takes one.
    const bool eraseID3v2 = flag && takes.id3v2;
    switch (kind) {
        case twkErase:
            eraseEveryTag(fileName, type, tags, attempt);
            return;
        case twkNative:
            if (!takes.ape)
                attempt.refuse(typeName(ext) + " have no tag of their own; " + whatIsWritten(takes));
            writeApe(fileName, type, flag, tags, attempt);
            return;
        case twkAPE:
            if (!takes.ape)
                refuseKind(attempt, ext, takes, kind);
            writeApe(fileName, type, flag, tags, attempt);
            return;
        case twkID3v1:
            writeID3v1(fileName, type, eraseID3v2, tags, false, attempt);
            return;
        case twkID3v2:
            if (takes.id3v2) {
                writeID3v2(fileName, flag, tags, attempt);
            } else if (takes.ape) {
                writeApe(fileName, type, false, tags, attempt);
                if (flag)
                    eraseID3(fileName, tags, attempt);
            } else {
                refuseKind(attempt, ext, takes, kind);
            }
            return;
        case twkID3v1v2:
            if (takes.id3v2)
                writeID3v2(fileName, flag, tags, attempt);
            else if (takes.ape)
                writeApe(fileName, type, false, tags, attempt);
            writeID3v1(fileName, type, eraseID3v2, tags, true, attempt);
            return;
    }
}

void writeFileTags(const std::string& fileName, TagWriteKind kind, bool flag, StructTags& tags,
                   TagWriteAttempt& attempt) {
    const std::string ext = LowerCaseExtension(fileName);
    const FileTypeRow* type = FileTypeOfExtension(ext);
    const WritableTags takes = type ? type->takes : WritableTags{};
    if (!takes.any())
        attempt.refuse("tags are not written to " + typeName(ext));
    if (kind < twkErase || kind > twkAPE)
        attempt.refuse("unknown kind of tag write " + std::to_string(static_cast<int>(kind)));
    // Types whose only tag is their own: every kind writes it but ID3v1 (whose
    // record holds only seven fields) and APE where it is not that tag; the flag clears it.
    const bool ownTagOnly = takes.ownTagOnly();
    if (ownTagOnly && (kind == twkID3v1 || (kind == twkAPE && !takes.ape)))
        refuseKind(attempt, ext, takes, kind);
    // A file this user may not write is refused before anything is touched.
    const platform::WritableGuard writable(fileName);
    if (ownTagOnly) {
        writeOwnTag(fileName, ext, *type, flag || kind == twkErase, tags, attempt);
        return;
    }
    // A batch write of both ID3 tags that changes no field writes neither: no
    // tag is created to hold nothing. (A write of one ID3 kind creates its tag
    // from the record, which the tag editor asks for when a tag is switched on.)
    if (kind == twkID3v1v2 && !flag && tags.Fields.none())
        return;
    writeTagKinds(fileName, ext, *type, kind, flag, tags, attempt);
}

}  // namespace

void WriteFileTags(const std::string& fileName, TagWriteKind kind, bool flag, StructTags& tags) {
    // Every failure reaches the caller as a TagWriteError: the file, the tag,
    // the reason and what became of the file.
    TagWriteAttempt attempt(fileName);
    try {
        // The tags a kind writes (ID3v2 and ID3v1, an APE tag and ID3v1) reach
        // the file as one change where one of them rewrites it.
        platform::FileSave save(fileName);
        writeFileTags(fileName, kind, flag, tags, attempt);
        save.commit();
    } catch (const TagWriteError&) {
        throw;
    } catch (const platform::FileError& error) {
        attempt.refuse(error.reason());
    } catch (const std::exception& error) {
        attempt.refuse(error.what());
    }
}

void WriteKindTags(const std::string& fileName, TagKind kind, StructTags* extended, StructTags* id3v1) {
    const TagKindRow& row = RowOfKind(kind);
    platform::FileSave save(fileName);
    if (!row.id3v1 && !row.extended()) {
        StructTags none;
        ResetTags(none);
        WriteFileTags(fileName, twkErase, true, none);
    }
    // A format's own tag (an APE tag included) is written as the type's own,
    // beside an ID3v1 tag the type may keep.
    if (extended)
        WriteFileTags(fileName, row.id3v2 ? twkID3v2 : twkNative, row.id3v2 && !row.id3v1, *extended);
    if (id3v1)
        WriteFileTags(fileName, twkID3v1, !row.extended(), *id3v1);
    save.commit();
}

}  // namespace sv
