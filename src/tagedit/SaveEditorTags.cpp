#include "tagedit/SaveEditorTags.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/TagSave.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/records/MergedID3Text.h"
#include "lang/TextKeys.h"
#include "platform/FileError.h"
#include "platform/FileIdentity.h"
#include "tagedit/EditorRows.h"
#include "tagedit/TagEditColumns.h"
#include "tagedit/TagKinds.h"

namespace sv {

namespace {

using platform::StringGrid;

// "-1" in RatingText: the writer keeps the rating the file holds.
constexpr const char* KeepRating = "-1";

// A fresh record holding texts 0 to `last` of the grid's row, the rest empty;
// the fields to write are those among them the user changed.
StructTags RecordFromRow(const StringGrid& grid, int row, int last, const ChangedCells& changed) {
    StructTags tags;
    ResetTags(tags);
    tags.Fields.reset();
    for (int i = 0; i <= last; ++i) {
        TagFieldText(tags, i) = grid.cell(i, row);
        tags.Fields[static_cast<size_t>(i)] = changed[static_cast<size_t>(i)];
    }
    return tags;
}

bool AnyText(const ChangedCells& changed, int last) {
    for (int i = 0; i <= last; ++i)
        if (changed[static_cast<size_t>(i)])
            return true;
    return false;
}

bool ExtendedTexts(const EditorRowChanges& changes) {
    return AnyText(changes.extended, teImageComment);
}

bool ID3v1Texts(const EditorRowChanges& changes) {
    return AnyText(changes.id3v1, v1Comment);
}

// Which grids of the row reached its file.
struct RowWrite {
    bool id3v1 = false;
    bool extended = false;
};

// Saves the parts of the row the options save ("Save ID3v1" its ID3v1 tag,
// "Save ID3v2" its ID3v2 tag, either a format's own tag or a row without
// tags); a part whose texts and kind are as the file holds them is not
// written. Which tags of the file that writes is SaveFileTags' to decide.
RowWrite WriteRowByKind(StringGrid& sg, const StringGrid& sgid3v1, int row, const std::string& file,
                        const TagKindRow& kind, const EditorRowChanges& changes,
                        const EditorSaveOptions& options) {
    const bool either = options.save1 || options.save2;
    std::optional<StructTags> extended;
    std::optional<StructTags> id3v1;
    const auto takeExtended = [&](int last) {
        if (changes.kind || ExtendedTexts(changes))
            extended = RecordFromRow(sg, row, last, changes.extended);
    };
    const auto takeID3v1 = [&] {
        if (changes.kind || ID3v1Texts(changes))
            id3v1 = RecordFromRow(sgid3v1, row, v1Comment, changes.id3v1);
    };
    RowWrite done;
    if (kind.ownTag) {
        // The format's own tag (an APE tag is the own tag of Monkey's Audio
        // and AC-3, and the tag of Musepack and WavPack files).
        if (!either)
            return {};
        takeExtended(teLyrics);
        if (extended)
            extended->RatingText = KeepRating;
        done = {true, true};
        // A row that showed an ID3v1 tag before its APE tag was switched on
        // keeps its ID3v1 edits: written with "Save ID3v1", else left unsaved.
        if (ID3v1Texts(changes) && WritableTagsOf(LowerCaseExtension(file)).id3v1) {
            done.id3v1 = options.save1;
            if (options.save1)
                id3v1 = RecordFromRow(sgid3v1, row, v1Comment, changes.id3v1);
        }
    } else if (kind.id3v2) {
        if (options.save2) {
            takeExtended(teImageComment);
            done.extended = true;
        }
        // The ID3v1 grid of a row without an ID3v1 tag goes with the ID3v2 tag.
        done.id3v1 = kind.id3v1 ? options.save1 : done.extended;
        if (kind.id3v1 && options.save1)
            takeID3v1();
    } else if (kind.id3v1) {
        if (!options.save1)
            return {};
        takeID3v1();
        done = {true, true};
    } else {
        if (!either)
            return {};
        done = {true, true};
    }
    // A row read without tags has none to remove.
    const bool removesTags = !kind.id3v1 && !kind.extended() && changes.kind;
    if (extended || id3v1 || removesTags)
        SaveFileTags(file, {.asked = TagsAsked::RowKind,
                            .kind = kind.kind,
                            .full = extended ? &*extended : nullptr,
                            .id3v1 = id3v1 ? &*id3v1 : nullptr});
    // The file has no extended tag now, nor its pictures.
    if (!kind.extended()) {
        if (kind.id3v1)
            sg.setCell(teLyrics, row, "");
        sg.setCell(teImage, row, "");
        sg.setCell(teImageComment, row, "");
    }
    return done;
}

bool IsSkippedKind(TagKind kind) {
    return kind == TagKind::None || kind == TagKind::NotFound;
}

}  // namespace

void TrimEditorRows(StringGrid& sg, StringGrid& sgid3v1, const std::vector<int>& rows,
                    const TrimOptions& options) {
    for (const int row : rows) {
        if (row < 1 || row >= sg.rowCount())
            continue;
        // Only what the user changed: a field nobody touched keeps its exact text.
        const ChangedCells id3v1 = ChangedEditorCells(sgid3v1, row), extended = ChangedEditorCells(sg, row);
        for (int col = v1Artist; col <= v1Comment; ++col) {
            if (!id3v1[static_cast<size_t>(col)])
                continue;
            const std::string trimmed = TrimSpaces(sgid3v1.cellView(col, row), options);
            if (trimmed != sgid3v1.cellView(col, row))
                sgid3v1.setCell(col, row, trimmed);
        }
        for (int col = teArtist; col <= teImageComment; ++col) {
            if (col == teImage || !extended[static_cast<size_t>(col)])
                continue;
            const std::string trimmed = TrimSpaces(sg.cellView(col, row), options);
            if (trimmed != sg.cellView(col, row))
                sg.setCell(col, row, trimmed);
        }
    }
}

void RefreshLinkedCatalogRow(const StringGrid& sg, const StringGrid& sgid3v1, int row,
                             const EditorSaveOptions& options, const EditorCatalogTarget& catalog,
                             const std::optional<platform::FileIdentity>& written) {
    if (catalog.view == nullptr)
        return;
    StringGrid& view = *catalog.view;
    const std::optional<int> linked =
        LinkedCatalogRow(sgid3v1.cellView(v1CatalogRow, row), view, EditorRowPath(sg, row));
    if (!linked)
        return;
    const int c = *linked;
    // Each catalog column of a tag field takes that field's cell; of the fields
    // an ID3v1 tag holds, a row of both tags shows what the catalog's read of
    // the file shows (MergedID3Text), a row of ID3v1 alone its ID3v1 cell.
    const TagKind kind = EditorRowKind(sg, row);
    const bool noTags = kind == TagKind::NoTags;
    const TagKindRow* tags = TagKindRowOf(kind);
    const bool holdsID3v1 = !tags || tags->id3v1, holdsExtended = !tags || tags->extended();
    for (const CatalogColumnRow& column : CatalogColumns) {
        if (column.tagField == NoTagField || column.tagField == tfRating)
            continue;
        std::string_view text = sg.cellView(TagEditColumnOf(TagField(column.tagField)), row);
        if (column.tagField < ID3v1TagTextCount && holdsID3v1) {
            const std::string_view v1 = sgid3v1.cellView(TagEditV1ColumnOf(TagField(column.tagField)), row);
            text = holdsExtended ? MergedID3Text(text, v1) : v1;
        }
        view.setCell(column.column, c, noTags ? std::string_view() : text);
    }
    // The rating lives in ID3v2 and in Vorbis comments; a save of another tag empties the cell.
    if (noTags || (!(tags && tags->rating) && options.save2))
        view.setCell(ccRating, c, "");
    if (written)
        ShowFileSizeAndDate(view, c, written->size, static_cast<time_t>(written->modifiedSeconds),
                            SystemCellFormat());
    CatalogSaved = false;
    const std::string_view mark = written ? std::string_view() : std::string_view(ChangedMark);
    view.setCell(ccChanged, c, mark);
    if (catalog.master == nullptr)
        return;
    StringGrid& master = *catalog.master;
    const std::optional<int> m = catalog.filtered
                                     ? MasterRowOf(view, c, master)
                                     : (c < master.rowCount() ? std::optional<int>(c) : std::nullopt);
    if (!m)
        return;
    for (int col = 0; col <= ccChanged; ++col) master.setCell(col, *m, view.cellView(col, c));
}

EditorSaveResult SaveEditorRows(StringGrid& sg, StringGrid& sgid3v1, const std::vector<int>& rows,
                                const EditorSaveOptions& options, const EditorCatalogTarget& catalog,
                                EditorSaveView& view) {
    const FileSession session;
    // Every write touches dozens of cells in the editor's grids and the
    // catalog's; told one by one, each would reach the views, and through them
    // a screen reader, thousands of times. The grids tell what changed once,
    // when the save ends.
    const platform::GridUpdate holdEditor(sg);
    const platform::GridUpdate holdID3v1(sgid3v1);
    std::optional<platform::GridUpdate> holdView;
    std::optional<platform::GridUpdate> holdMaster;
    if (catalog.view != nullptr)
        holdView.emplace(*catalog.view);
    if (catalog.master != nullptr)
        holdMaster.emplace(*catalog.master);
    EditorSaveResult result;
    std::vector<int> saved = rows;
    std::erase_if(saved,
                  [&](int row) { return row < 1 || row >= sg.rowCount() || row >= sgid3v1.rowCount(); });
    const int n = std::max(static_cast<int>(saved.size()), 1);
    // Rows saved whose file took none of the edits given to them.
    std::vector<TagWriteFailure> passedOver;
    bool edited = false;
    for (int i = 0; i < static_cast<int>(saved.size()); ++i) {
        const int row = saved[static_cast<size_t>(i)];
        const std::string file = EditorRowPath(sg, row);
        const TagKind kind = EditorRowKind(sg, row);
        view.ShowItem(file);
        view.Step(i, n);
        const EditorRowChanges changes = ChangesOfEditorRow(sg, sgid3v1, row);
        const bool unsaved = changes.any();
        edited = edited || unsaved;
        RowWrite done;
        // A file that takes no tags (Speex) is passed over whole: its values go
        // back to what the file holds, and its catalog row, which shows what
        // the file holds, stays as it is (a "No Tags" row would otherwise empty it).
        const TagKindRow* writable = TagKindRowOf(kind);
        const std::string passedOverType =
            writable ? PassedOverReason(file, {.asked = TagsAsked::RowKind, .kind = kind}) : std::string();
        // A row whose file took none of its edits goes back to what the file holds.
        const auto passOver = [&](std::string reason) {
            passedOver.push_back({file, std::move(reason)});
            if (unsaved)
                WriteEditorRow(sg, sgid3v1, row, file, ReadEditorRowTags(file, Text(texts::Bytes)));
        };
        if (IsSkippedKind(kind) || sg.cellView(teFileName, row).empty()) {
            // Nothing to write.
        } else if (!passedOverType.empty()) {
            passOver(passedOverType + "; the row shows what the file holds");
        } else if (!writable) {
            if (options.save1 || options.save2)
                view.ReportUnknownKind(file);
        } else {
            try {
                if (!changes.fileAsRead)
                    throw platform::FileError(file, FileChangedSinceReadReason);
                done = WriteRowByKind(sg, sgid3v1, row, file, *writable, changes, options);
                if (kind == TagKind::NoTags && !changes.kind)
                    passOver("no tag is switched on for this file, so it took no field");
            } catch (...) {
                result.failures.addCurrent(file);
            }
        }
        const std::optional<platform::FileIdentity> now =
            MarkEditorRowWritten(sg, sgid3v1, row, done.extended, done.id3v1);
        result.filesSaved += now ? 1 : 0;
        if (view.RefreshInCatalog() && catalog.view != nullptr && passedOverType.empty()) {
            RefreshLinkedCatalogRow(sg, sgid3v1, row, options, catalog, now);
            result.catalogChanged = true;
        }
        if (view.Cancelled())
            break;
    }
    if (edited)
        result.failures.files.insert(result.failures.files.end(), passedOver.begin(), passedOver.end());
    return result;
}

}  // namespace sv
