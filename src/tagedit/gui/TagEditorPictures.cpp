// The picture list of the tag editor: loading a file's pictures, the info
// panel, adding, deleting and saving pictures, the viewer and the menu states.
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
constexpr int AllKnownPictures = 4;

std::vector<std::string> CellLines(std::string_view cell) {
    return cell.empty() ? std::vector<std::string>{} : TagTextLines(std::string(cell));
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

QByteArray ItemData(const QListWidgetItem* item) {
    return item->data(TfrmTagEdit::PictureDataRole).toByteArray();
}

}  // namespace

QListWidgetItem* TfrmTagEdit::NewPictureItem(const std::string& type, const std::string& caption,
                                             const std::string& data) {
    const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    QPixmap pixmap;
    pixmap.loadFromData(bytes);
    auto* item = new QListWidgetItem(QIcon(pixmap), platform::toQString(caption));
    item->setData(PictureSizeRole, static_cast<qulonglong>(data.size()));
    item->setData(PictureTypeRole, platform::toQString(type));
    item->setData(PictureDataRole, bytes);
    item->setData(PicturePixelsRole, pixmap.size());
    return item;
}

void TfrmTagEdit::LoadPicturesOfSelectedFile(const std::string& file) {
    const int row = ActiveGrid().selection().top;
    const std::vector<std::string> descriptions = row > 0 && row < sg.rowCount()
                                                      ? CellLines(sg.cellView(teImageComment, row))
                                                      : std::vector<std::string>{};
    ThList->clear();
    const std::vector<TagPicture> pictures = ReadTagPictures(file);
    for (size_t i = 0; i < pictures.size(); ++i)
        ThList->addItem(NewPictureItem(PictureTypeText(pictures[i].mime),
                                       i < descriptions.size() ? descriptions[i] : std::string(),
                                       pictures[i].data));
    ShowSelectedPictureInfo();
}

void TfrmTagEdit::ShowSelectedPictureInfo() {
    const auto quiet = Flags.HoldSuppressFieldWrites();
    const std::string word = Text(texts::TagEdit_lblSongImg);
    const std::array<QLabel*, 6> labels = {lblPicTypeCapt, lblPicType,        lblPicSizeCapt,
                                           lblPicSize,     lblPicSizePixCapt, lblPicSizePix};
    if (ThList->count() == 0) {
        lblSongImg->setText(platform::toQString(word));
        edPicComment->setText(QString());
        for (QLabel* label : labels) label->hide();
        return;
    }
    const QList<QListWidgetItem*> selected = ThList->selectedItems();
    if (selected.isEmpty()) {
        ThList->setCurrentRow(0);
        ThList->item(0)->setSelected(true);
    }
    QListWidgetItem* current = ThList->currentItem() != nullptr ? ThList->currentItem() : ThList->item(0);
    const int index = ThList->row(current);
    if (ThList->selectedItems().size() > 1) {
        edPicComment->setText(platform::toQString(NoChangesMarker()));
        mixed_[pfPicComment] = true;
    } else {
        edPicComment->setText(current->text());
        mixed_[pfPicComment] = false;
    }
    lblSongImg->setText(platform::toQString(PictureCounterText(word, index, ThList->count())));
    const QSize pixels = current->data(PicturePixelsRole).toSize();
    lblPicSizePix->setText(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()));
    lblPicType->setText(current->data(PictureTypeRole).toString());
    lblPicSize->setText(
        platform::toQString(FormatPictureSize(std::to_string(current->data(PictureSizeRole).toULongLong()))));
    for (QLabel* label : labels) label->show();
}

void TfrmTagEdit::mOpenPicClick() {
    const std::optional<platform::FileChoice> choice = platform::ChooseOpenFiles(
        this, {.title = WindowText(this, "OpenPic.Title"),
               .filter = WindowText(this, "OpenPic.Filter", QString::fromLatin1(PictureFilter)),
               .startPath = {},
               .filterIndex = AllKnownPictures});
    if (!choice)
        return;
    {
        const auto filling = Flags.HoldFieldsFilling();
        cbID3v2->setChecked(true);
    }
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    RunPictureJob([&](ProgressPos& worker) { AddPicturesToSelection(worker, *this, files); },
                  Text(texts::AddingImage));
    ColorRowsByTagKind(mColorHighlight->isChecked());
    EnableExtendedFields(true);
    EnableLyricsAndPictures(true);
    ShowSelectedPictureInfo();
}

void TfrmTagEdit::mPicDelAllClick() {
    RunPictureJob([this](ProgressPos& worker) { DeletePicturesOfSelection(worker, *this); },
                  Text(texts::DeletingImage));
    ShowSelectedPictureInfo();
}

void TfrmTagEdit::RunPictureJob(const std::function<void(ProgressPos&)>& body, const std::string& caption) {
    if (ProgressJobRunning())
        return;
    // The job writes the pictures (and a new kind) into the files of the
    // selected rows itself: a row that held no unsaved edit before holds none
    // afterwards, and one that did still waits with it, for the file as it is now.
    std::vector<int> clean;
    for (int row = 1; row < sg.rowCount(); ++row)
        if (!IsEditorRowUnsaved(sg, row) && !IsEditorRowUnsaved(sgid3v1, row))
            clean.push_back(row);
    const std::vector<int> job = ActiveGrid().selectedRows();
    RunThreadedJob(caption, "", this, body);
    for (const int row : clean)
        if (row < sg.rowCount()) {
            const std::optional<platform::FileIdentity> file =
                platform::identityOfFile(EditorRowPath(sg, row));
            MarkEditorRowSaved(sg, row, file);
            MarkEditorRowSaved(sgid3v1, row, file);
        }
    for (const int row : job)
        if (row < sg.rowCount() && std::find(clean.begin(), clean.end(), row) == clean.end()) {
            KeepEditorFile(sg, row, {teImage, teImageComment, teTagsVersion});
            KeepEditorFile(sgid3v1, row, {v1TagsVersion});
        }
}

void TfrmTagEdit::mPicDelClick() {
    if (ThList->count() == 0)
        return;
    std::vector<size_t> positions;
    for (int i = 0; i < ThList->count(); ++i)
        if (ThList->item(i)->isSelected())
            positions.push_back(static_cast<size_t>(i));
    if (positions.empty())
        return;
    const int row = ActiveGrid().selection().top;
    if (row < 1 || row >= sg.rowCount())
        return;
    const std::string file = EditorRowPath(sg, row);
    // Only the pictures reach the file: an edit of the row waiting to be saved still waits.
    const bool heldEdits = IsEditorRowUnsaved(sg, row);
    try {
        // The ID3v2 tag alone: the ID3v1 tag keeps its own values.
        DeleteTagPicturesAt(file, positions);
    } catch (const std::exception& error) {
        // The reason names the file, why its tag could not be written and that it was left unchanged.
        platform::ShowError(this, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
        return;
    }
    std::vector<std::string> images = CellLines(sg.cellView(teImage, row));
    std::vector<std::string> descriptions = CellLines(sg.cellView(teImageComment, row));
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        delete ThList->takeItem(static_cast<int>(*position));
        if (*position < images.size())
            images.erase(images.begin() + static_cast<std::ptrdiff_t>(*position));
        if (*position < descriptions.size())
            descriptions.erase(descriptions.begin() + static_cast<std::ptrdiff_t>(*position));
    }
    const std::string imageCell = JoinLines(images);
    const std::string descriptionCell = JoinLines(descriptions);
    sg.setCell(teImage, row, imageCell);
    sg.setCell(teImageComment, row, descriptionCell);
    if (!heldEdits)
        MarkEditorRowSaved(sg, row, platform::identityOfFile(file));
    else
        KeepEditorFile(sg, row, {teImage, teImageComment});
    KeepEditorFile(sgid3v1, row, {});
    const std::optional<int> catalogRow =
        LinkedCatalogRow(sgid3v1.cellView(v1CatalogRow, row), MainWindow().CatalogView(), file);
    if (catalogRow) {
        CatalogSaved = false;
        if (mRefreshInCatalog->isChecked()) {
            SetLinkedCatalogCell(MainWindow().CatalogView(), MainWindow().CatalogMaster(), *catalogRow,
                                 ccImage, imageCell, Filtered);
            SetLinkedCatalogCell(MainWindow().CatalogView(), MainWindow().CatalogMaster(), *catalogRow,
                                 ccImageComment, descriptionCell, Filtered);
        }
    }
    ShowSelectedPictureInfo();
}

void TfrmTagEdit::SavePicture(QListWidgetItem* item) {
    const std::string type = platform::toStdString(item->data(PictureTypeRole).toString());
    if (const int filter = PictureFilterForType(type); filter != 0)
        pictureFilter_ = filter;
    const std::optional<platform::FileChoice> choice = platform::ChooseSaveFile(
        this, {.title = WindowText(this, "SavePic.Title"),
               .filter = WindowText(this, "SavePic.Filter", QString::fromLatin1(PictureFilter)),
               .startPath = platform::toQString(PictureProposedName(platform::toStdString(item->text()))),
               .filterIndex = pictureFilter_});
    if (!choice || choice->paths.isEmpty())
        return;
    pictureFilter_ = choice->filterIndex;
    const std::string path =
        PictureSaveName(platform::toStdString(choice->paths.front()), choice->filterIndex);
    const QByteArray data = ItemData(item);
    try {
        platform::writeFileAtomically(path,
                                      std::string_view(data.constData(), static_cast<size_t>(data.size())));
    } catch (const std::exception& error) {
        platform::ShowError(this, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
    }
}

void TfrmTagEdit::mSavePicClick() {
    for (int i = 0; i < ThList->count(); ++i)
        if (ThList->item(i)->isSelected())
            SavePicture(ThList->item(i));
}

void TfrmTagEdit::mSaveAllPicClick() {
    if (ThList->count() == 0)
        return;
    std::vector<int> remembered;
    for (int i = 0; i < ThList->count(); ++i)
        if (ThList->item(i)->isSelected())
            remembered.push_back(i);
    for (int i = 0; i < ThList->count(); ++i) {
        ThList->clearSelection();
        ThList->setCurrentRow(i);
        ShowSelectedPictureInfo();
        SavePicture(ThList->item(i));
    }
    ThList->clearSelection();
    for (const int i : remembered) ThList->item(i)->setSelected(true);
}

void TfrmTagEdit::mPicFullSizeClick() {
    QListWidgetItem* item = ThList->currentItem();
    if (item == nullptr)
        return;
    const QByteArray data = ItemData(item);
    mPicAnimate->setEnabled(IsAnimatedPicture(data));
    frmTagImg->ShowPicture(data, item->text(), mPicAnimate->isEnabled() && mPicAnimate->isChecked());
}

void TfrmTagEdit::mPicClick() {
    const bool selected = !ThList->selectedItems().isEmpty();
    const bool empty = ThList->count() == 0;
    mPicFullSize->setEnabled(selected);
    for (auto [command, twin] : {std::pair{mSavePic, mSavePicDiz}, std::pair{mPicDel, mPicDelDiz}}) {
        command->setVisible(selected);
        twin->setVisible(!selected);
    }
    if (selected)
        mPicAnimate->setEnabled(ThList->currentItem() != nullptr &&
                                IsAnimatedPicture(ItemData(ThList->currentItem())));
    else if (empty)
        mPicAnimate->setEnabled(false);
    // Pictures in the list can always be saved or deleted together.
    mSaveAllPic->setEnabled(!empty);
    mPicDelAll->setEnabled(!empty || (ActiveGrid().selectedRows().size() > 1 && ThList->isEnabled()));
    mOpenPic->setEnabled(PictureCommandsAvailable() || ThList->isEnabled());
}

}  // namespace sv
