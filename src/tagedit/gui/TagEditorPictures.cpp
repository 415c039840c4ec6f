// The picture list of the tag editor: loading a file's pictures, the info
// panel, adding, deleting and saving pictures, the viewer and the menu states.
#include "tagedit/gui/TagEditorPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "formats/records/Id3TagTexts.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/TagPictureWrites.h"
#include "tagedit/TagPictures.h"
#include "tagedit/gui/Picture.h"
#include "tagedit/gui/TagEditor.h"
#include "tagedit/gui/TagEditorWorker.h"

namespace sv {

namespace {

constexpr const char* PictureFilter =
    "JPG - JPEG|*.jpg;*.jpeg|BMP - Windows Bitmap|*.bmp|GIF - CompuServe|*.gif|All "
    "Known|*.jpg;*.jpeg;*.bmp;*.gif|All Files|*.*";
// Filter entries count from 1, so 4 picks "All Known" out of the five in PictureFilter.
constexpr int AllKnownPictures = 4;

// An empty cell stands for no pictures and gives no lines, without asking the splitter what empty
// text means.
std::vector<std::string> CellLines(std::string_view cell) {
    return cell.empty() ? std::vector<std::string>{} : TagTextLines(std::string(cell));
}

// Every line gets its CR LF, the last one too, so a blank description keeps its place: "a" and ""
// become "a\r\n\r\n". No lines give an empty cell.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

QByteArray ItemData(const QListWidgetItem* item) {
    return item->data(TagEditorPictures::DataRole).toByteArray();
}

}  // namespace

QListWidget& TagEditorPictures::list() const {
    return *window_.ThList;
}

// The returned item belongs to no list yet; the caller has to add it to one, which then owns it.
// Data that Qt cannot decode still makes an item, with no thumbnail and a pixel size of 0 x 0.
QListWidgetItem* TagEditorPictures::NewItem(const std::string& type, const std::string& caption,
                                            const std::string& data) {
    const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    QPixmap pixmap;
    pixmap.loadFromData(bytes);
    auto* item = new QListWidgetItem(QIcon(pixmap), platform::toQString(caption));
    item->setData(SizeRole, static_cast<qulonglong>(data.size()));
    item->setData(TypeRole, platform::toQString(type));
    // The undecoded bytes are kept beside the thumbnail, so that saving and viewing work from the
    // picture as it was stored and not from a re-encoded pixmap.
    item->setData(DataRole, bytes);
    item->setData(PixelsRole, pixmap.size());
    return item;
}

void TagEditorPictures::LoadOfFile(const std::string& file) {
    // The descriptions come from the grid cell of the topmost selected row, while the pictures
    // come from the file. Row 0 is no file row, so it gives no descriptions, as does a row past
    // the end.
    const int row = window_.ActiveGrid().selection().top;
    const std::vector<std::string> descriptions = row > 0 && row < window_.sg.rowCount()
                                                      ? CellLines(window_.sg.cellView(teImageComment, row))
                                                      : std::vector<std::string>{};
    list().clear();
    const std::vector<TagPicture> pictures = ReadTagPictures(file);
    // Pictures and descriptions are paired by position. With three pictures and two description
    // lines, the third picture gets an empty caption.
    for (size_t i = 0; i < pictures.size(); ++i)
        list().addItem(NewItem(PictureTypeText(pictures[i].mime),
                               i < descriptions.size() ? descriptions[i] : std::string(), pictures[i].data));
    ShowSelectedInfo();
}

void TagEditorPictures::ShowSelectedInfo() {
    // Held until the method returns, so that the texts set below count as the program's own writes
    // and not as the user's edits.
    const auto quiet = window_.Flags.HoldSuppressFieldWrites();
    const std::string word = Text(texts::TagEdit_lblSongImg);
    const std::array<QLabel*, 6> labels = {window_.lblPicTypeCapt,    window_.lblPicType,
                                           window_.lblPicSizeCapt,    window_.lblPicSize,
                                           window_.lblPicSizePixCapt, window_.lblPicSizePix};
    if (list().count() == 0) {
        window_.lblSongImg->setText(platform::toQString(word));
        window_.edPicComment->setText(QString());
        for (QLabel* label : labels) label->hide();
        return;
    }
    const QList<QListWidgetItem*> selected = list().selectedItems();
    // With pictures in the list but none selected, the first becomes both current and selected, so
    // the panel has a picture to describe.
    if (selected.isEmpty()) {
        list().setCurrentRow(0);
        list().item(0)->setSelected(true);
    }
    QListWidgetItem* current = list().currentItem() != nullptr ? list().currentItem() : list().item(0);
    const int index = list().row(current);
    // Several selected pictures may differ in their comments, so the field shows the marker and
    // the window's flag is set with it. The type, size and pixel labels still describe the current
    // picture alone.
    if (list().selectedItems().size() > 1) {
        window_.edPicComment->setText(platform::toQString(window_.NoChangesMarker()));
        commentMixed_ = true;
    } else {
        window_.edPicComment->setText(current->text());
        commentMixed_ = false;
    }
    window_.lblSongImg->setText(platform::toQString(PictureCounterText(word, index, list().count())));
    const QSize pixels = current->data(PixelsRole).toSize();
    window_.lblPicSizePix->setText(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()));
    window_.lblPicType->setText(current->data(TypeRole).toString());
    window_.lblPicSize->setText(
        platform::toQString(FormatPictureSize(std::to_string(current->data(SizeRole).toULongLong()))));
    for (QLabel* label : labels) label->show();
}

void TagEditorPictures::AddFromFiles() {
    const std::optional<platform::FileChoice> choice = platform::ChooseOpenFiles(
        &window_, {.title = WindowText(&window_, "OpenPic.Title"),
                   .filter = WindowText(&window_, "OpenPic.Filter", QString::fromLatin1(PictureFilter)),
                   .startPath = {},
                   .filterIndex = AllKnownPictures});
    if (!choice)
        return;
    {
        // The block ends the hold as soon as the box is ticked, so the tick counts as part of a
        // fill and the job below runs without the hold.
        const auto filling = window_.Flags.HoldFieldsFilling();
        window_.cbID3v2->setChecked(true);
    }
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    // The body borrows `files` by reference, so the job must be over before RunJob returns.
    RunJob([&](ProgressPos& worker) { AddPicturesToSelection(worker, window_, files); },
           Text(texts::AddingImage));
    window_.ColorRowsByTagKind(window_.mColorHighlight->isChecked());
    window_.EnableExtendedFields(true);
    window_.EnableLyricsAndPictures(true);
    ShowSelectedInfo();
}

void TagEditorPictures::DeleteAll() {
    RunJob([this](ProgressPos& worker) { DeletePicturesOfSelection(worker, window_); },
           Text(texts::DeletingImage));
    ShowSelectedInfo();
}

// Runs a picture job over the selected rows and then settles each row's saved state. Example: row
// 2 of rows 1 to 3 holds an edit and the job covers rows 2 and 3. `clean` is then 1 and 3, which
// are marked saved afterwards, while row 2 goes through KeepEditorFile and stays unsaved.
void TagEditorPictures::RunJob(const std::function<void(ProgressPos&)>& body, const std::string& caption) {
    // Only one job may run at a time; a call during another one returns without doing anything.
    if (ProgressJobRunning())
        return;
    // The job writes the pictures (and a new kind) into the files of the
    // selected rows itself: a row that held no unsaved edit before holds none
    // afterwards, and one that did still waits with it, for the file as it is now.
    std::vector<int> clean;
    // A row is clean only if neither grid holds an edit for it, as both grids describe the same
    // file under the same row number. This has to be found out before the job touches the cells.
    for (int row = 1; row < window_.sg.rowCount(); ++row)
        if (!IsEditorRowUnsaved(window_.sg, row) && !IsEditorRowUnsaved(window_.sgid3v1, row))
            clean.push_back(row);
    // The selection is copied before the job starts, so the loop at the end works on the rows the
    // job was started for.
    const std::vector<int> job = window_.ActiveGrid().selectedRows();
    RunThreadedJob(caption, "", &window_, body);
    for (const int row : clean)
        if (row < window_.sg.rowCount()) {
            // The identity is read after the job, because the job may have rewritten the file.
            // Both grids get the same one.
            const std::optional<platform::FileIdentity> file =
                platform::identityOfFile(EditorRowPath(window_.sg, row));
            MarkEditorRowSaved(window_.sg, row, file);
            MarkEditorRowSaved(window_.sgid3v1, row, file);
        }
    // What remains are the job's rows with a waiting edit. The columns named are the picture cells
    // and the tag kind, which the job itself deals with; the other cells still hold the user's
    // edits.
    for (const int row : job)
        if (row < window_.sg.rowCount() && std::find(clean.begin(), clean.end(), row) == clean.end()) {
            KeepEditorFile(window_.sg, row, {teImage, teImageComment, teTagsVersion});
            KeepEditorFile(window_.sgid3v1, row, {v1TagsVersion});
        }
}

void TagEditorPictures::DeleteSelected() {
    if (list().count() == 0)
        return;
    // Collected in ascending order, which the backward removal below relies on.
    std::vector<size_t> positions;
    for (int i = 0; i < list().count(); ++i)
        if (list().item(i)->isSelected())
            positions.push_back(static_cast<size_t>(i));
    if (positions.empty())
        return;
    const int row = window_.ActiveGrid().selection().top;
    if (row < 1 || row >= window_.sg.rowCount())
        return;
    const std::string file = EditorRowPath(window_.sg, row);
    // Only the pictures reach the file: an edit of the row waiting to be saved still waits.
    const bool heldEdits = IsEditorRowUnsaved(window_.sg, row);
    // The file is written before the list or the cells change. If that fails, the method leaves
    // here and the editor still shows the pictures as they were.
    try {
        // The ID3v2 tag alone: the ID3v1 tag keeps its own values.
        DeleteTagPicturesAt(file, positions);
    } catch (const std::exception& error) {
        // The reason names the file, why its tag could not be written and that it was left unchanged.
        platform::ShowError(&window_, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
        return;
    }
    std::vector<std::string> images = CellLines(window_.sg.cellView(teImage, row));
    std::vector<std::string> descriptions = CellLines(window_.sg.cellView(teImageComment, row));
    // Removal goes from the highest position down, so that the lower ones stay valid. For
    // positions 1 and 3, picture 3 goes first and then 1; the other way round, picture 3 would
    // already have moved to 2. takeItem hands the item over to the caller, hence the delete. A
    // cell may have fewer lines than there are pictures, so each erase checks its range.
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        delete list().takeItem(static_cast<int>(*position));
        if (*position < images.size())
            images.erase(images.begin() + static_cast<std::ptrdiff_t>(*position));
        if (*position < descriptions.size())
            descriptions.erase(descriptions.begin() + static_cast<std::ptrdiff_t>(*position));
    }
    const std::string imageCell = JoinLines(images);
    const std::string descriptionCell = JoinLines(descriptions);
    window_.sg.setCell(teImage, row, imageCell);
    window_.sg.setCell(teImageComment, row, descriptionCell);
    // The cells just set match the file, so a row without earlier edits is marked saved again. A
    // row with earlier edits keeps waiting, and only its two picture columns are passed as
    // settled.
    if (!heldEdits)
        MarkEditorRowSaved(window_.sg, row, platform::identityOfFile(file));
    else
        KeepEditorFile(window_.sg, row, {teImage, teImageComment});
    // No ID3v1 cell changed, so the column list is empty, but this grid's row refers to the same
    // file, which has just been rewritten.
    KeepEditorFile(window_.sgid3v1, row, {});
    const std::optional<int> catalogRow =
        LinkedCatalogRow(window_.sgid3v1.cellView(v1CatalogRow, row), MainWindow().CatalogView(), file);
    if (catalogRow) {
        CatalogSaved = false;
        // The catalog row receives the very texts put into the editor's cells, so both list the
        // same remaining pictures.
        if (window_.mRefreshInCatalog->isChecked()) {
            SetLinkedCatalogCell(MainWindow().CatalogView(), MainWindow().CatalogMaster(), *catalogRow,
                                 ccImage, imageCell, Filtered);
            SetLinkedCatalogCell(MainWindow().CatalogView(), MainWindow().CatalogMaster(), *catalogRow,
                                 ccImageComment, descriptionCell, Filtered);
        }
    }
    // The removed items took the selection with them, so this picks the first remaining picture,
    // or empties the panel when none is left.
    ShowSelectedInfo();
}

void TagEditorPictures::Save(QListWidgetItem* item) {
    const std::string type = platform::toStdString(item->data(TypeRole).toString());
    // A result of 0 means the type has no filter of its own; the filter of the last save then
    // stays the proposal.
    if (const int filter = PictureFilterForType(type); filter != 0)
        saveFilter_ = filter;
    const std::optional<platform::FileChoice> choice = platform::ChooseSaveFile(
        &window_, {.title = WindowText(&window_, "SavePic.Title"),
                   .filter = WindowText(&window_, "SavePic.Filter", QString::fromLatin1(PictureFilter)),
                   .startPath = platform::toQString(PictureProposedName(platform::toStdString(item->text()))),
                   .filterIndex = saveFilter_});
    if (!choice || choice->paths.isEmpty())
        return;
    // The user may have switched the filter in the dialog. The switched one is remembered and also
    // goes into making the final file name.
    saveFilter_ = choice->filterIndex;
    const std::string path =
        PictureSaveName(platform::toStdString(choice->paths.front()), choice->filterIndex);
    const QByteArray data = ItemData(item);
    // A failed write is reported and goes no further, so a caller saving several pictures carries
    // on with the next one.
    try {
        platform::writeFileAtomically(path,
                                      std::string_view(data.constData(), static_cast<size_t>(data.size())));
    } catch (const std::exception& error) {
        platform::ShowError(&window_, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
    }
}

// Each selected picture gets its own dialog, and cancelling one skips that picture only.
void TagEditorPictures::SaveSelected() {
    for (int i = 0; i < list().count(); ++i)
        if (list().item(i)->isSelected())
            Save(list().item(i));
}

void TagEditorPictures::SaveAll() {
    if (list().count() == 0)
        return;
    std::vector<int> remembered;
    for (int i = 0; i < list().count(); ++i)
        if (list().item(i)->isSelected())
            remembered.push_back(i);
    // Each picture in turn becomes the only selected one, so the list and the panel show which
    // picture the dialog is asking about.
    for (int i = 0; i < list().count(); ++i) {
        list().clearSelection();
        list().setCurrentRow(i);
        ShowSelectedInfo();
        Save(list().item(i));
    }
    // The loop leaves the last picture selected, so that is cleared before the remembered rows are
    // selected again. Their numbers still fit, as saving neither adds nor removes items.
    list().clearSelection();
    for (const int i : remembered) list().item(i)->setSelected(true);
}

void TagEditorPictures::ShowFullSize() {
    QListWidgetItem* item = list().currentItem();
    if (item == nullptr)
        return;
    const QByteArray data = ItemData(item);
    // Enabled state comes first because the next call reads it: a tick left over from an animated
    // picture has no effect on a still one.
    window_.mPicAnimate->setEnabled(IsAnimatedPicture(data));
    frmTagImg->ShowPicture(data, item->text(),
                           window_.mPicAnimate->isEnabled() && window_.mPicAnimate->isChecked());
}

void TagEditorPictures::UpdateMenu() {
    const bool selected = !list().selectedItems().isEmpty();
    const bool empty = list().count() == 0;
    window_.mPicFullSize->setEnabled(selected);
    // Of each pair exactly one item is visible: the command when a picture is selected, its twin
    // when none is.
    for (auto [command, twin] :
         {std::pair{window_.mSavePic, window_.mSavePicDiz}, std::pair{window_.mPicDel, window_.mPicDelDiz}}) {
        command->setVisible(selected);
        twin->setVisible(!selected);
    }
    // When the list holds pictures but none is selected, neither branch applies and the animation
    // item keeps its last state.
    if (selected)
        window_.mPicAnimate->setEnabled(list().currentItem() != nullptr &&
                                        IsAnimatedPicture(ItemData(list().currentItem())));
    else if (empty)
        window_.mPicAnimate->setEnabled(false);
    // Pictures in the list can always be saved or deleted together.
    window_.mSaveAllPic->setEnabled(!empty);
    // The list shows the pictures of one file, but deleting all works on the whole row selection.
    // With several rows selected the command is therefore offered even when the list is empty,
    // provided the list is enabled.
    window_.mPicDelAll->setEnabled(!empty ||
                                   (window_.ActiveGrid().selectedRows().size() > 1 && list().isEnabled()));
    window_.mOpenPic->setEnabled(commandsAvailable_ || list().isEnabled());
}

// The window's picture handlers hand over to its picture list.
void TfrmTagEdit::LoadPicturesOfSelectedFile(const std::string& file) {
    pictures_.LoadOfFile(file);
}

void TfrmTagEdit::ShowSelectedPictureInfo() {
    pictures_.ShowSelectedInfo();
}

void TfrmTagEdit::mOpenPicClick() {
    pictures_.AddFromFiles();
}

void TfrmTagEdit::mSavePicClick() {
    pictures_.SaveSelected();
}

void TfrmTagEdit::mSaveAllPicClick() {
    pictures_.SaveAll();
}

void TfrmTagEdit::mPicDelClick() {
    pictures_.DeleteSelected();
}

void TfrmTagEdit::mPicDelAllClick() {
    pictures_.DeleteAll();
}

void TfrmTagEdit::mPicFullSizeClick() {
    pictures_.ShowFullSize();
}

void TfrmTagEdit::mPicClick() {
    pictures_.UpdateMenu();
}

}  // namespace sv
