#include "tagedit/SaveEditorTags.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/WritableTags.h"
#include "lang/TextKeys.h"
#include "platform/SafeFile.h"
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

// What the row asks of its file: the cells changed in each grid since it was
// read, and whether its tag kind changed (a tag switched on or off).
struct RowChanges {
    ChangedCells extended;
    ChangedCells id3v1;
    bool kind = false;
    bool extendedTexts() const { return AnyText(extended, teImageComment); }
    bool id3v1Texts() const { return AnyText(id3v1, v1Comment); }
};

RowChanges ChangesOf(const StringGrid& sg, const StringGrid& sgid3v1, int row) {
    RowChanges changes{ChangedEditorCells(sg, row), ChangedEditorCells(sgid3v1, row)};
    changes.kind = changes.extended[teTagsVersion];
    return changes;
}

// Which grids of the row reached its file.
struct RowWrite {
    bool id3v1 = false;
    bool extended = false;
    bool written() const { return id3v1 || extended; }
};

// Writes what changed; a tag whose texts and kind are as the file holds them
// is not written at all.
RowWrite WriteRowByKind(StringGrid& sg, const StringGrid& sgid3v1, int row, const std::string& file,
                        const TagKindRow& kind, const RowChanges& changes, const EditorSaveOptions& options) {
    const bool save1 = options.save1;
    const bool save2 = options.save2;
    const auto writeID3v1 = [&](bool eraseID3v2) {
        StructTags tags = RecordFromRow(sgid3v1, row, v1Comment, changes.id3v1);
        WriteFileTags(file, twkID3v1, eraseID3v2, tags);
    };
    const auto writeExtended = [&](TagWriteKind writeKind, bool flag) {
        StructTags tags = RecordFromRow(sg, row, teImageComment, changes.extended);
        WriteFileTags(file, writeKind, flag, tags);
    };
    switch (kind.write) {
        case twkID3v1:
            if (!save1)
                return {};
            if (changes.kind || changes.id3v1Texts())
                writeID3v1(true);
            // The file has no extended tag now.
            for (const int col : {teLyrics, teImage, teImageComment}) sg.setCell(col, row, "");
            return {true, true};
        case twkID3v2:
            if (!save2)
                return {};
            if (changes.kind || changes.extendedTexts())
                writeExtended(twkID3v2, true);
            return {true, true};
        case twkID3v1v2: {
            RowWrite done;
            if (save2) {
                if (changes.kind || changes.extendedTexts())
                    writeExtended(twkID3v2, false);
                done.extended = true;
            }
            if (save1) {
                if (changes.kind || changes.id3v1Texts())
                    writeID3v1(false);
                done.id3v1 = true;
            }
            return done;
        }
        case twkNative:
        case twkAPE: {
            // The format's own tag (an APE tag is the own tag of Monkey's Audio
            // and AC-3, and the tag of Musepack and WavPack files).
            if (!save1 && !save2)
                return {};
            if (changes.kind || changes.extendedTexts()) {
                StructTags tags = RecordFromRow(sg, row, teLyrics, changes.extended);
                tags.RatingText = KeepRating;
                WriteFileTags(file, kind.write, false, tags);
            }
            // A row that showed an ID3v1 tag before its APE tag was switched on
            // keeps its ID3v1 edits: written with "Save ID3v1", else left unsaved.
            RowWrite done{true, true};
            if (changes.id3v1Texts() && WritableTagsOf(LowerCaseExtension(file)).id3v1) {
                done.id3v1 = save1;
                if (save1)
                    writeID3v1(false);
            }
            return done;
        }
        case twkErase:
            if (!save1 && !save2)
                return {};
            // A row read without tags has none to remove.
            if (changes.kind) {
                StructTags tags;
                ResetTags(tags);
                WriteFileTags(file, twkErase, true, tags);
            }
            sg.setCell(teImage, row, "");
            sg.setCell(teImageComment, row, "");
            return {true, true};
    }
    return {};
}

bool IsSkippedKind(TagKind kind) {
    return kind == TagKind::None || kind == TagKind::NotFound;
}

// Speex: read, never written.
bool TakesNoTags(const std::string& file) {
    return !WritableTagsOf(LowerCaseExtension(file)).any();
}

}  // namespace

void TrimEditorRows(StringGrid& sg, StringGrid& sgid3v1, int top, int bottom, const TrimOptions& options) {
    for (int row = std::max(top, 1); row <= bottom && row < sg.rowCount(); ++row) {
        for (int col = v1Artist; col <= v1Comment; ++col) {
            const std::string trimmed = TrimSpaces(sgid3v1.cellView(col, row), options);
            if (trimmed != sgid3v1.cellView(col, row))
                sgid3v1.setCell(col, row, trimmed);
        }
        for (int col = teArtist; col <= teImageComment; ++col) {
            if (col == teImage)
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
    const TagKind kind = EditorRowKind(sg, row);
    if (kind != TagKind::NoTags) {
        for (int col = ccArtist; col <= ccComment; ++col) {
            const std::string_view v1 = sgid3v1.cellView(col, row);
            const std::string_view v2 = sg.cellView(col, row);
            view.setCell(col, c, v1.size() > v2.size() ? v1 : v2);
        }
        for (int col = ccComposer; col <= ccImageComment; ++col) view.setCell(col, c, sg.cellView(col, row));
        // The rating lives in ID3v2 and in Vorbis comments; a save of another tag empties the cell.
        const TagKindRow* tags = TagKindRowOf(kind);
        if (!(tags && tags->rating) && options.save2)
            view.setCell(ccRating, c, "");
    } else {
        for (int col = ccArtist; col <= ccImageComment; ++col) view.setCell(col, c, "");
        view.setCell(ccRating, c, "");
    }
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

EditorSaveResult SaveEditorRows(StringGrid& sg, StringGrid& sgid3v1, int top, int bottom,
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
    top = std::max(top, 1);
    bottom = std::min(bottom, sg.rowCount() - 1);
    const int n = std::max(bottom - top + 1, 1);
    // Rows of the range whose file took none of the edits given to the range.
    std::vector<TagWriteFailure> passedOver;
    bool edited = false;
    for (int row = top; row <= bottom; ++row) {
        const std::string file = EditorRowPath(sg, row);
        const TagKind kind = EditorRowKind(sg, row);
        view.ShowItem(file);
        view.Step(row - top, n);
        const RowChanges changes = ChangesOf(sg, sgid3v1, row);
        const bool unsaved = changes.extended.any() || changes.id3v1.any();
        edited = edited || unsaved;
        RowWrite done;
        // A file that takes no tags is passed over whole: its values go back to
        // what the file holds, and its catalog row, which shows what the file
        // holds, stays as it is (a "No Tags" row would otherwise empty it).
        const TagKindRow* writable = TagKindRowOf(kind);
        const bool passedOverType = writable && TakesNoTags(file);
        // A row whose file took none of its edits goes back to what the file holds.
        const auto passOver = [&](std::string reason) {
            passedOver.push_back({file, std::move(reason)});
            if (unsaved)
                WriteEditorRow(sg, sgid3v1, row, file, ReadEditorRowTags(file, Text(texts::Bytes)));
        };
        if (IsSkippedKind(kind) || sg.cellView(teFileName, row).empty()) {
            // Nothing to write.
        } else if (passedOverType) {
            passOver("files of this type take no tags; the row shows what the file holds");
        } else if (!writable) {
            if (options.save1 || options.save2)
                view.ReportUnknownKind(file);
        } else {
            try {
                if (unsaved && !IsEditorFileAsRead(sg, row))
                    throw platform::FileError(file, FileChangedSinceReadReason);
                // The row's tags (an extended tag and ID3v1) reach the file as one
                // change where one of them rewrites it.
                platform::FileSave save(file);
                const RowWrite written = WriteRowByKind(sg, sgid3v1, row, file, *writable, changes, options);
                save.commit();
                done = written;
                if (kind == TagKind::NoTags && !changes.kind)
                    passOver("no tag is switched on for this file, so it took no field");
            } catch (...) {
                result.failures.addCurrent(file);
            }
        }
        const std::optional<platform::FileIdentity> now =
            done.written() ? platform::identityOfFile(file) : std::nullopt;
        if (done.extended)
            MarkEditorRowSaved(sg, row, now);
        if (done.id3v1)
            MarkEditorRowSaved(sgid3v1, row, now);
        if (view.RefreshInCatalog() && catalog.view != nullptr && !passedOverType) {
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
