// SaveFileTags, the windows' one route into a file's tags, and WriteFileTags,
// the write of one kind of tag beneath it: both plan their steps and write
// them as one change of the file (TagSavePlan).
#include "formats/dispatch/TagSave.h"

#include <optional>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/TagKindRows.h"
#include "formats/dispatch/TagSavePlan.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/id3v1/Id3v1Component.h"

namespace sv {
namespace {

// A True Audio or AAC file without an ID3v2 tag is read from its APE tag:
// its texts go back there, and no ID3 tag is added beside it.
bool showsApeTag(const std::string& path, const std::string& extension) {
    StructTags shown;
    ResetTags(shown);
    ReadFileTags(path, extension, irmID3v2, shown);
    return shown.TagKind == TagKind::APE;
}

// The tag that holds a file's full set of texts when the program writes it:
// ID3v2, APEv2 (also for a True Audio or AAC file that carries an APE tag and
// no ID3v2 tag) or the format's own; twkID3v1 for a type whose only tag is
// ID3v1 (WAVE), and nothing for a type that takes no tags.
std::optional<TagWriteKind> fullTagKindOf(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    const WritableTags takes = WritableTagsOf(extension);
    if (takes.id3v2)
        return takes.ape && showsApeTag(path, extension) ? twkAPE : twkID3v2;
    if (takes.ape)
        return twkAPE;
    if (takes.native)
        return twkNative;
    if (takes.id3v1)
        return twkID3v1;
    return std::nullopt;
}

std::string shownTagsPassedOver(const std::string& path) {
    // A PCM WAVE file's row never showed its tags: the row must not replace them.
    const FileTypeRow* type = FileTypeOfExtension(LowerCaseExtension(path));
    if (type && type->waveContainer && !IsTaggableFile(path))
        return "the catalog does not show the tags of a PCM WAVE file, so it does not write them";
    if (!type || !type->takes.any() || !IsTaggableFile(path))
        return "files of this type take no tags";
    return {};
}

// File Name to Tag's tags of a file: the tag of its full texts, and whether
// its ID3v1 tag takes the ID3v1 values.
struct EachTagTargets {
    std::optional<TagWriteKind> full;
    bool id3v1 = false;
};

EachTagTargets eachTagTargets(const std::string& path, const TagSaveRequest& request) {
    const WritableTags takes = WritableTagsOf(LowerCaseExtension(path));
    EachTagTargets targets;
    // ID3v1 is no tag of full texts.
    if (request.full)
        if (const std::optional<TagWriteKind> kind = fullTagKindOf(path); kind && *kind != twkID3v1)
            targets.full = kind;
    // A type that gets no new ID3v1 tag keeps writing the one it has.
    targets.id3v1 = request.id3v1 && takes.id3v1 && (!takes.id3v1OnlyWhenPresent || HasID3v1Tag(path));
    return targets;
}

std::string eachTagPassedOver(const std::string& path, const TagSaveRequest& request,
                              const EachTagTargets& targets) {
    if (targets.full || targets.id3v1)
        return {};
    const WritableTags takes = WritableTagsOf(LowerCaseExtension(path));
    if (!takes.any())
        return "files of this type take no tags";
    if (!takes.id3v2 && !takes.ape && !takes.native)
        return "files of this type take an ID3v1 tag only; save ID3v1 tags to write it";
    if (takes.id3v1OnlyWhenPresent && request.id3v1)
        return "files of this type get no new ID3v1 tag, since their decoders would read it as audio; save "
               "ID3v2 tags to write their own tag";
    return "files of this type take no ID3v1 tag; save ID3v2 tags to write their own tag";
}

bool writesFields(const StructTags* tags) {
    return tags && tags->Fields.any();
}

}  // namespace

std::string PassedOverReason(const std::string& path, const TagSaveRequest& request) {
    switch (request.asked) {
        case TagsAsked::ShownTags:
            return shownTagsPassedOver(path);
        case TagsAsked::EachTag:
            return eachTagPassedOver(path, request, eachTagTargets(path, request));
        case TagsAsked::RowKind:
            return WritableTagsOf(LowerCaseExtension(path)).any() ? std::string()
                                                                  : "files of this type take no tags";
        case TagsAsked::Rating:
            break;
    }
    return {};
}

TagSaveResult SaveFileTags(const std::string& path, const TagSaveRequest& request) {
    TagSaveResult result;
    // The writers take records they may change; the caller's stay as they are.
    StructTags full = request.full ? *request.full : StructTags{};
    StructTags id3v1 = request.id3v1 ? *request.id3v1 : StructTags{};
    switch (request.asked) {
        case TagsAsked::ShownTags: {
            result.passedOver = shownTagsPassedOver(path);
            if (!result.passedOver.empty() || !writesFields(request.full))
                break;
            TagWriteKind kind = *fullTagKindOf(path);
            // Beside an ID3v2 tag, the ID3v1 tag takes the fields it holds.
            if (kind == twkID3v2)
                kind = twkID3v1v2;
            SaveAsOneChange(path, [&](TagSavePlan& plan) { plan.addKind(kind, false, full); });
            break;
        }
        case TagsAsked::EachTag: {
            const EachTagTargets targets = eachTagTargets(path, request);
            result.passedOver = eachTagPassedOver(path, request, targets);
            // A tag whose values changed in no field is not written.
            const bool writesFull = targets.full && writesFields(request.full);
            const bool writesID3v1 = targets.id3v1 && writesFields(request.id3v1);
            if (writesFull || writesID3v1)
                SaveAsOneChange(path, [&](TagSavePlan& plan) {
                    if (writesFull)
                        plan.addKind(*targets.full, false, full);
                    if (writesID3v1)
                        plan.addKind(twkID3v1, false, id3v1);
                });
            break;
        }
        case TagsAsked::RowKind: {
            result.passedOver = PassedOverReason(path, request);
            if (!result.passedOver.empty())
                break;
            const TagKindRow* row = TagKindRowOf(request.kind);
            if (!row)
                TagWriteAttempt(path).refuse("a row of the kind \"" + std::string(TagKindText(request.kind)) +
                                             "\" is not written");
            SaveAsOneChange(path, [&](TagSavePlan& plan) {
                if (request.addPictures)
                    plan.addChange(ID3v2TagName(path), request.addPictures);
                if (!row->id3v1 && !row->extended())
                    plan.addKind(twkErase, true, full);
                // A format's own tag (an APE tag included) is written as the
                // type's own, beside an ID3v1 tag the type may keep.
                if (request.full)
                    plan.addKind(row->id3v2 ? twkID3v2 : twkNative, row->id3v2 && !row->id3v1, full);
                if (request.id3v1)
                    plan.addKind(twkID3v1, !row->extended(), id3v1);
            });
            break;
        }
        case TagsAsked::Rating:
            SaveAsOneChange(path, [&](TagSavePlan& plan) {
                plan.addRating(request.ratingByte, request.ratingStars, result.ratingByte);
            });
            break;
    }
    return result;
}

void WriteFileTags(const std::string& fileName, TagWriteKind kind, bool flag, StructTags& tags) {
    SaveAsOneChange(fileName, [&](TagSavePlan& plan) { plan.addKind(kind, flag, tags); });
}

}  // namespace sv
