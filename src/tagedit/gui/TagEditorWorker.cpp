#include "tagedit/gui/TagEditorWorker.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QString>

#include <chrono>
#include <exception>
#include <unordered_set>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/TagKindRows.h"
#include "formats/dispatch/TagSave.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/records/Id3TagTexts.h"
#include "jobs/TagWriteFailures.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressPos.h"
#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/PictureFiles.h"
#include "tagedit/TagKinds.h"
#include "tagedit/TagPictureWrites.h"
#include "tagedit/TagSwitches.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {

namespace {

// Rows read on the worker reach the grids in batches, a few dozen times a
// second, so a large fill does not wait on the user-interface thread per file.
constexpr auto kHandOverInterval = std::chrono::milliseconds(30);

struct ReadRow {
    int row;
    std::string path;
    EditorRowTags tags;
};

}  // namespace

void AddFilesToTagEditor(ProgressPos& worker, TfrmTagEdit& editor, const std::vector<std::string>& files,
                         const std::vector<std::string>& present) {
    // Views into `present` and `files`, which outlive the job.
    std::unordered_set<std::string_view> listed(present.begin(), present.end());
    listed.reserve(present.size() + files.size());
    const std::string sizeWord = Text(texts::Bytes);

    int first = 1;
    worker.Synchronize([&] {
        editor.sg.beginUpdate();
        editor.sgid3v1.beginUpdate();
        first = FirstFreeEditorRow(editor.sg);
        const int rows = first + static_cast<int>(files.size());
        editor.sg.setRowCount(rows);
        editor.sgid3v1.setRowCount(rows);
    });

    int row = first - 1;
    bool duplicate = false;
    std::vector<ReadRow> batch;
    auto handedOver = std::chrono::steady_clock::now();
    const auto handOver = [&] {
        worker.Synchronize([&] {
            for (const ReadRow& read : batch)
                WriteEditorRow(editor.sg, editor.sgid3v1, read.row, read.path, read.tags);
        });
        batch.clear();
        handedOver = std::chrono::steady_clock::now();
    };
    int position = 0;
    int last = 0;
    const int total = std::max(static_cast<int>(files.size()), 1);
    std::exception_ptr failure;
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            worker.SetPercent(position, last, static_cast<int>(i), total);
            const std::string& path = files[i];
            if (!listed.insert(path).second) {
                duplicate = true;
            } else {
                ++row;
                batch.push_back({row, path, ReadEditorRowTags(path, sizeWord)});
                if (std::chrono::steady_clock::now() - handedOver >= kHandOverInterval)
                    handOver();
            }
            if (worker.Terminated())
                break;
        }
        handOver();
    } catch (...) {
        // The rows read so far stay; the steps below still run, then the job reports why it stopped.
        failure = std::current_exception();
    }

    worker.Synchronize([&] {
        if (worker.Terminated()) {
            CutUnfilledEditorRows(editor.sg, editor.sgid3v1);
        } else {
            // The rows of files already listed are given back.
            const int rows = std::max(row + 1, 2);
            editor.sg.setRowCount(rows);
            editor.sgid3v1.setRowCount(rows);
        }
        editor.sg.endUpdate();
        editor.sgid3v1.endUpdate();
        if (!duplicate && row >= first && !worker.Terminated()) {
            editor.ActiveGrid().setSelection({0, first, 0, first});
        } else if (duplicate && files.size() == 1) {
            WarnAlreadyListed(&editor, texts::FileAlreadyInList);
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

// One selected editor row as the picture jobs need it, taken before the
// files are touched.
struct PictureRow {
    int row;
    TagKind kind;
    std::string path;
    std::string extension;
    std::array<std::string, TagEditV1TextCount> id3v1;
    ChangedCells id3v1Changed;  // the ID3v1 cells the user changed
    int pictures;               // lines of the Image cell
};

std::vector<PictureRow> SelectedPictureRows(TfrmTagEdit& editor) {
    std::vector<PictureRow> rows;
    for (const int row : editor.ActiveGrid().selectedRows()) {
        if (row < 1 || row >= editor.sg.rowCount())
            continue;
        PictureRow r{row,
                     EditorRowKind(editor.sg, row),
                     EditorRowPath(editor.sg, row),
                     LowerCaseExtension(editor.sg.cell(teFileName, row)),
                     {},
                     ChangesOfEditorRow(editor.sg, editor.sgid3v1, row).id3v1,
                     0};
        for (int col = 0; col < TagEditV1TextCount; ++col)
            r.id3v1[static_cast<size_t>(col)] = editor.sgid3v1.cell(col, row);
        const std::string_view image = editor.sg.cellView(teImage, row);
        r.pictures = image.empty() ? 0 : static_cast<int>(TagTextLines(std::string(image)).size());
        rows.push_back(std::move(r));
    }
    return rows;
}

// Pictures go into the ID3v2 tag; a type that takes none (Musepack and
// WavPack carry APE tags) gets no ID3v2 tag in front of its stream for them.
bool TakesPictures(std::string_view extension) {
    return WritableTagsOf(extension).id3v2;
}

// The catalog row the editor row came from takes its new Image cell.
void UpdateLinkedCatalogImage(TfrmTagEdit& editor, int row) {
    const std::optional<int> catalogRow =
        LinkedCatalogRow(editor.sgid3v1.cellView(v1CatalogRow, row), MainWindow().CatalogView(),
                         EditorRowPath(editor.sg, row));
    if (!catalogRow)
        return;
    CatalogSaved = false;
    if (editor.mRefreshInCatalog->isChecked())
        SetLinkedCatalogCell(MainWindow().CatalogView(), MainWindow().CatalogMaster(), *catalogRow, ccImage,
                             editor.sg.cellView(teImage, row), Filtered);
}

// A picture just added shows its whole MIME type and no description yet.
QListWidgetItem* Thumbnail(const PictureFile& picture) {
    return TagEditorPictures::NewItem(picture.mime, "", picture.data);
}

// Runs `change` on the worker for each row selected when the job starts, after
// showing the row's file and the progress; one message at the end lists the
// files it could not write, with the reasons.
template <typename Change>
void ChangeSelectedRows(ProgressPos& worker, TfrmTagEdit& editor, Change change) {
    std::vector<PictureRow> rows;
    worker.Synchronize([&] { rows = SelectedPictureRows(editor); });
    const int total = static_cast<int>(rows.size());
    int position = 0;
    int last = 0;
    TagWriteFailures failures;
    for (int i = 0; i < total && !worker.Terminated(); ++i) {
        const PictureRow& row = rows[static_cast<size_t>(i)];
        worker.Synchronize([&] { frmProgress->lblProgress->setText(platform::toQString(row.path)); });
        worker.SetPercent(position, last, i, total);
        change(row, row.row == rows.back().row, failures);
    }
    if (failures.empty())
        return;
    worker.Synchronize([&] {
        platform::ShowError(&editor, platform::toQString(ProductTitle),
                            platform::toQString(TagWriteFailureText(failures)));
    });
}

}  // namespace

void AddPicturesToSelection(ProgressPos& worker, TfrmTagEdit& editor, const std::vector<std::string>& files) {
    // Each picture is read once; a file that is no image, or too large, adds nothing.
    std::vector<PictureFile> pictures;
    for (const std::string& path : files)
        if (std::optional<PictureFile> picture = ReadPictureFile(path))
            pictures.push_back(std::move(*picture));
    if (pictures.empty())
        return;
    const std::string sizeWord = Text(texts::Bytes);
    ChangeSelectedRows(worker, editor, [&](const PictureRow& row, bool lastRow, TagWriteFailures& failures) {
        // Rows of other tags, and rows whose file is gone or was never read, take no pictures.
        const TagKindRow* kind = TagKindRowOf(row.kind);
        if (!TakesPictures(row.extension) || !kind || kind->ownTag)
            return;
        // The file has an ID3v2 tag with the pictures now, as if its switch had been ticked.
        const TagKind kindAfter = KindAfterExtendedSwitch(row.kind, row.extension, true);
        bool written = false;
        try {
            // The ID3v1 cells the user changed go into the file with the pictures, as one save.
            StructTags id3v1;
            ResetTags(id3v1);
            id3v1.Fields.reset();
            for (int col = 0; col < TagEditV1TextCount; ++col) {
                TagFieldText(id3v1, col) = row.id3v1[static_cast<size_t>(col)];
                id3v1.Fields[static_cast<size_t>(col)] = row.id3v1Changed[static_cast<size_t>(col)];
            }
            SaveFileTags(row.path, {.asked = TagsAsked::RowKind,
                                    .kind = kindAfter,
                                    .id3v1 = KindAdmitsID3v1(row.kind) ? &id3v1 : nullptr,
                                    .addPictures = [&](TagWriteAttempt& attempt) {
                                        AddTagPictures(attempt, row.path, pictures);
                                    }});
            written = true;
        } catch (...) {
            // This file keeps what it had; the next one is tried.
            failures.addCurrent(row.path);
        }
        if (!written)
            return;
        worker.Synchronize([&] {
            std::string image = editor.sg.cell(teImage, row.row);
            std::string descriptions = editor.sg.cell(teImageComment, row.row);
            int lines = row.pictures;
            for (const PictureFile& picture : pictures) {
                if (lines > 0) {
                    image += "\r\n";
                    descriptions += "\r\n";
                }
                image += PictureSummaryLine(picture.mime, picture.data.size(), sizeWord);
                ++lines;
            }
            editor.sg.setCell(teImage, row.row, image);
            editor.sg.setCell(teImageComment, row.row, descriptions);
            SetEditorRowKind(editor.sg, editor.sgid3v1, row.row, kindAfter);
            if (lastRow)
                for (const PictureFile& picture : pictures) editor.ThList->addItem(Thumbnail(picture));
            UpdateLinkedCatalogImage(editor, row.row);
        });
    });
}

void DeletePicturesOfSelection(ProgressPos& worker, TfrmTagEdit& editor) {
    ChangeSelectedRows(worker, editor, [&](const PictureRow& row, bool, TagWriteFailures& failures) {
        const TagKindRow* kind = TagKindRowOf(row.kind);
        if (row.pictures == 0 || !kind || !kind->id3v2)
            return;
        std::optional<size_t> removed;
        try {
            // Only the ID3v2 tag changes: an ID3v1 tag with values of its own keeps them.
            removed = DeleteTagPictures(row.path);
        } catch (...) {
            failures.addCurrent(row.path);
        }
        if (!removed)
            return;
        worker.Synchronize([&] {
            for (size_t k = 0; k < *removed && editor.ThList->count() > 0; ++k)
                delete editor.ThList->takeItem(0);
            editor.sg.setCell(teImage, row.row, "");
            editor.sg.setCell(teImageComment, row.row, "");
            UpdateLinkedCatalogImage(editor, row.row);
        });
    });
}

}  // namespace sv
