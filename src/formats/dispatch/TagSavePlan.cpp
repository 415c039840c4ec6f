#include "formats/dispatch/TagSavePlan.h"

#include <algorithm>
#include <utility>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/TagKindRows.h"
#include "formats/id3v1/Id3v1Component.h"
#include "formats/id3v2/Id3Controller.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// The fields an ID3v1 tag holds: Artist to Comment.
constexpr TagFieldSet kID3v1Fields{(1u << (tfComment + 1)) - 1};

std::string tagNameOf(TagKind kind) {
    return std::string(RowOfKind(kind).tagName);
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

}  // namespace

TagSavePlan::TagSavePlan(const std::string& fileName, TagWriteAttempt& attempt)
    : fileName_(fileName),
      extension_(LowerCaseExtension(fileName)),
      type_(FileTypeOfExtension(extension_)),
      attempt_(attempt) {}

const TagSavePlan::Present& TagSavePlan::present() {
    if (!present_) {
        Present tags;
        try {
            GetID3v2Version(fileName_, tags.id3v2, tags.id3v2Version);
        } catch (const platform::FileError&) {
            // A file that cannot be read is refused by its first step.
        }
        tags.id3v1 = HasID3v1Tag(fileName_);
        tags.ape = type_ && type_->takes.ape && HasAPETag(fileName_);
        present_ = tags;
    }
    return *present_;
}

void TagSavePlan::refuseKind(TagWriteKind kind) const {
    const WritableTags& takes = type_->takes;
    const std::string instead = takes.native ? "its own tag is written" : whatIsWritten(takes);
    attempt_.refuse(std::string(kindName(kind)) + " is not written to " + typeName(extension_) + "; " +
                    instead);
}

void TagSavePlan::addKind(TagWriteKind kind, bool flag, StructTags& tags) {
    const WritableTags takes = type_ ? type_->takes : WritableTags{};
    if (!takes.any())
        attempt_.refuse("tags are not written to " + typeName(extension_));
    if (kind < twkErase || kind > twkAPE)
        attempt_.refuse("unknown kind of tag write " + std::to_string(static_cast<int>(kind)));
    // Types whose only tag is their own: every kind writes it but ID3v1 (whose
    // record holds only seven fields) and APE where it is not that tag; the flag clears it.
    if (takes.ownTagOnly()) {
        if (kind == twkID3v1 || (kind == twkAPE && !takes.ape))
            refuseKind(kind);
        addOwnTag(flag || kind == twkErase, tags);
        return;
    }
    // A batch write of both ID3 tags that changes no field writes neither: no
    // tag is created to hold nothing. (A write of one ID3 kind creates its tag
    // from the record, which the tag editor asks for when a tag is switched on.)
    if (kind == twkID3v1v2 && !flag && tags.Fields.none())
        return;
    // The flag removes the other ID3 version as one is written (an ID3v2 tag
    // only where the type takes one).
    switch (kind) {
        case twkErase:
            addEveryTagRemoved();
            return;
        case twkNative:
            if (!takes.ape)
                attempt_.refuse(typeName(extension_) + " have no tag of their own; " + whatIsWritten(takes));
            addApe(flag, tags);
            return;
        case twkAPE:
            if (!takes.ape)
                refuseKind(kind);
            addApe(flag, tags);
            return;
        case twkID3v1:
            if (flag && takes.id3v2)
                addID3v2Removed(true);
            addID3v1(tags, false);
            return;
        case twkID3v2:
            if (takes.id3v2)
                addID3v2(tags);
            else if (takes.ape)
                addApe(false, tags);
            else
                refuseKind(kind);
            if (flag)
                addID3v1Removed();
            return;
        case twkID3v1v2:
            if (takes.id3v2) {
                addID3v2(tags);
                if (flag) {
                    addID3v1Removed();
                    addID3v2Removed(true);
                }
            } else if (takes.ape) {
                addApe(false, tags);
            }
            addID3v1(tags, true);
            return;
    }
}

void TagSavePlan::addRating(uint8_t ratingByte, int stars, uint8_t& written) {
    if (!type_ || !type_->writeRating)
        attempt_.refuse("files of this type carry no rating");
    const FileTypeRow& type = *type_;
    // A file without an ID3v2 tag is given a version 2.4 tag for its rating alone.
    std::string name =
        type.takes.id3v2 ? ID3v2TagName(fileName_, ive2_4) : std::string(ExtendedKindOf(type.takes)->tagName);
    add(Tag::Rating, TagChange::Write, std::move(name), {}, [this, &type, ratingByte, stars, &written] {
        written = type.writeRating(fileName_, ratingByte, stars);
    });
}

void TagSavePlan::addChange(std::string tag, std::function<void(TagWriteAttempt&)> change) {
    steps_.push_back({.tag = Tag::Other,
                      .change = TagChange::Write,
                      .name = std::move(tag),
                      .fields = {},
                      .run = std::move(change)});
}

// A type's own tag; a write that changes nothing leaves the file as it is.
void TagSavePlan::addOwnTag(bool clear, StructTags& tags) {
    const FileTypeRow& type = *type_;
    const std::string name = std::string(ExtendedKindOf(type.takes)->tagName);
    if (clear) {
        // A clear empties the caller's record too, as the writer does.
        add(Tag::Own, TagChange::Removal, name, {},
            [this, &type, &tags] { type.writeOwnTag(fileName_, true, tags); });
        return;
    }
    StructTags changed = tags;
    attempt_.check(name, [&] {
        changed.Fields = fieldsChangedFromFile(fileName_, extension_, tags);
        if (changed.Fields.any() && type.takes.apeOnlyWhenPresent && !HasAPETag(fileName_))
            throw platform::FileError(fileName_,
                                      "files of this type get no new APE tag, since their decoders would "
                                      "take it for part of the last audio frame");
    });
    if (changed.Fields.none())
        return;
    requireWholeLastFrame(name);
    add(Tag::Own, TagChange::Write, name, changed.Fields,
        [this, &type, changed]() mutable { type.writeOwnTag(fileName_, false, changed); });
}

// The texts of the extended tag into the APE tag of a type without ID3v2; an
// ID3v2 tag that an earlier program put in front of its stream is folded in.
void TagSavePlan::addApe(bool clear, StructTags& tags) {
    if (!clear)
        requireWholeLastFrame(tagNameOf(TagKind::APE));
    const bool fold = !type_->takes.id3v2;
    add(Tag::Ape, clear ? TagChange::Removal : TagChange::Write, tagNameOf(TagKind::APE), tags.Fields,
        [this, clear, fold, &tags] { WriteAPETags(fileName_, clear, tags, fold); });
}

void TagSavePlan::addID3v2(StructTags& tags) {
    attempt_.check(ID3v2TagName(fileName_), [&] {
        if (const std::string cut = ID3v2TagCutShortReason(fileName_); !cut.empty())
            throw platform::FileError(fileName_, cut);
    });
    add(Tag::ID3v2, TagChange::Write, ID3v2TagName(fileName_), tags.Fields,
        [this, &tags] { WriteID3Tags(fileName_, ID3Write::ID3v2, tags); });
}

// The ID3v1 tag, where the type may take it: a type that gets no new one
// keeps writing the one it has; `optional` passes over a missing one rather
// than refusing (an ID3v1 tag beside the full tag).
void TagSavePlan::addID3v1(StructTags& tags, bool optional) {
    if (type_->takes.id3v1OnlyWhenPresent && !present().id3v1) {
        if (optional)
            return;
        attempt_.refuse(
            "files of this type get no new ID3v1 tag, since their decoders would read it as audio");
    }
    const std::string name = tagNameOf(TagKind::ID3v1);
    // In a WAVE file cut short, a tag at its end may be audio: it is not written.
    if (type_->waveContainer)
        attempt_.check(name, [&] { RequireID3v1AfterWaveData(fileName_); });
    requireWholeLastFrame(name);
    add(Tag::ID3v1, TagChange::Write, name, tags.Fields,
        [this, &tags] { WriteID3Tags(fileName_, ID3Write::ID3v1, tags); });
}

// With `keepVersion22` (an ID3v1 write that removes the ID3v2 tag) a tag of
// version 2.2 stays.
void TagSavePlan::addID3v2Removed(bool keepVersion22) {
    if (keepVersion22 && present().id3v2 && present().id3v2Version == ive2_2)
        return;
    add(Tag::ID3v2, TagChange::Removal, ID3v2TagName(fileName_), {},
        [this] { WriteID3Tags(fileName_, ID3Write::EraseID3v2, none_); });
}

void TagSavePlan::addID3v1Removed() {
    add(Tag::ID3v1, TagChange::Removal, tagNameOf(TagKind::ID3v1), {},
        [this] { WriteID3Tags(fileName_, ID3Write::EraseID3v1, none_); });
}

void TagSavePlan::addEveryTagRemoved() {
    // A tag at the end of a WAVE file cut short may be audio: it is not removed.
    if (type_->waveContainer && present().id3v1)
        attempt_.check(tagNameOf(TagKind::ID3v1), [&] { RequireID3v1AfterWaveData(fileName_); });
    // The removals that make a new version of the file come first, so that
    // the others change that version: the tag in front, then an APE tag (which
    // an ID3v1 tag follows), then the ID3v1 tag at the end.
    addID3v2Removed(false);
    if (type_->takes.ape)
        addApe(true, none_);
    addID3v1Removed();
}

// A tag appended after a stream cut short inside its last frame would be
// decoded as that frame's end; one already there is written where it is.
void TagSavePlan::requireWholeLastFrame(std::string_view tag) {
    if (type_->lastFrameCut)
        attempt_.check(tag, [&] { RequireWholeLastFrame(fileName_, type_->lastFrameCut); });
}

void TagSavePlan::add(Tag tag, TagChange change, std::string name, TagFieldSet fields,
                      std::function<void()> write) {
    auto run = [name, change, write = std::move(write)](TagWriteAttempt& attempt) {
        attempt.step(name, change, write);
    };
    steps_.push_back(
        {.tag = tag, .change = change, .name = std::move(name), .fields = fields, .run = std::move(run)});
}

// From the tags the file holds: a step adding or removing the tag in front
// makes a new version of the file; one writing no field of a tag the file
// has, or removing a tag it lacks, changes nothing. Doubt counts as a change.
void TagSavePlan::predictChanges() {
    const Present& file = present();
    for (auto step = steps_.begin(); step != steps_.end(); ++step) {
        const bool writtenBefore = std::any_of(steps_.begin(), step, [&](const Step& earlier) {
            return earlier.tag == step->tag && earlier.change == TagChange::Write;
        });
        switch (step->tag) {
            case Tag::ID3v2:
                step->mayChange = step->change == TagChange::Removal ? file.id3v2 || writtenBefore
                                                                     : !file.id3v2 || step->fields.any();
                step->rewrites = step->change == TagChange::Removal || !file.id3v2;
                break;
            case Tag::ID3v1:
                // At the end of the file, added, changed or cut off in place.
                step->mayChange = step->change == TagChange::Removal
                                      ? file.id3v1 || writtenBefore
                                      : !file.id3v1 || (step->fields & kID3v1Fields).any();
                break;
            case Tag::Ape: {
                // Musepack and WavPack files fold an ID3v2 tag in front of their stream into the APE tag.
                const bool folds = step->change == TagChange::Write && !type_->takes.id3v2 && file.id3v2;
                step->mayChange = step->change == TagChange::Removal ? file.ape : step->fields.any() || folds;
                // A tag at the end changes in place, of any size; removing the tag in front moves the rest.
                step->rewrites = folds;
                break;
            }
            case Tag::Own:
            case Tag::Rating:
            case Tag::Other:
                break;
        }
    }
}

// Steps that each write a tag of their own do not depend on each other's
// order: the one that makes a new version of the file goes first, so that the
// others change that version rather than the file.
void TagSavePlan::orderRewritesFirst() {
    for (auto step = steps_.begin(); step != steps_.end(); ++step)
        if (step->change == TagChange::Removal ||
            std::any_of(steps_.begin(), step, [&](const Step& earlier) { return earlier.tag == step->tag; }))
            return;
    std::stable_partition(steps_.begin(), steps_.end(),
                          [](const Step& step) { return step.mayChange && step.rewrites; });
}

void TagSavePlan::write(platform::FileSave& save) {
    if (steps_.empty()) {
        attempt_.commit(save);
        return;
    }
    // A file this user may not write is refused before anything is touched.
    const platform::WritableGuard writable(fileName_);
    if (steps_.size() > 1) {
        predictChanges();
        orderRewritesFirst();
    }
    // Two steps that would each change the file in place would be two writes,
    // and a kill between them would leave the first new and the second old:
    // their changes in place are journaled as one, which the commit finishes
    // (and a step that makes a new version of the file takes them along).
    if (std::count_if(steps_.begin(), steps_.end(), [](const Step& step) { return step.mayChange; }) > 1)
        save.gatherChanges();
    for (Step& step : steps_) step.run(attempt_);
    attempt_.commit(save);
}

void SaveAsOneChange(const std::string& fileName, const std::function<void(TagSavePlan&)>& plan) {
    // The attempt measures the file as the save was asked for, so a save that
    // waited for another one says that one changed it.
    TagWriteAttempt attempt(fileName);
    try {
        platform::FileSave save(fileName);
        TagSavePlan steps(fileName, attempt);
        plan(steps);
        steps.write(save);
    } catch (const TagWriteError&) {
        throw;
    } catch (const platform::FileError& error) {
        attempt.refuse(error.reason());
    } catch (const std::exception& error) {
        attempt.refuse(error.what());
    }
}

}  // namespace sv
