// The editor's File and Edit commands for its rows and lyrics files.
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/gui/AddItemsWindow.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/ProductTitle.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/LyricsFiles.h"
#include "tagedit/gui/TagEditor.h"
#include "texttools/gui/TrackNumberingWindow.h"

namespace sv {

namespace {

constexpr const char* LyricsFileFilter =
    "Text Files [*.txt]|*.txt|Formatted Text [*.rtf]|*.rtf|All Known [*.txt,*.rtf]|*.txt;*.rtf|All Files|*.*";
constexpr int AllKnownLyricsFilter = 3;

QString LyricsFilter() {
    return platform::toQString(TextOr(texts::TagEditLyricsFilter, LyricsFileFilter));
}

// The text of a file the user chooses; nothing when they cancel or the file
// cannot be read (then the error is shown).
std::optional<std::string> ReadChosenTextFile(QWidget* owner, const QString& title, const QString& filter) {
    const std::optional<platform::FileChoice> choice = platform::ChooseOpenFile(
        owner, {.title = title, .filter = filter, .startPath = {}, .filterIndex = AllKnownLyricsFilter});
    if (!choice || choice->paths.isEmpty())
        return std::nullopt;
    const std::string path = platform::toStdString(choice->paths.front());
    try {
        return LyricsFileText(platform::readWholeFile(path), LowerCaseExtension(path) == ".rtf");
    } catch (const std::exception& error) {
        platform::ShowError(owner, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// Writes `text` as plain text, whatever the extension chosen, to a file the
// user chooses; a failure is shown.
void SaveTextToChosenFile(QWidget* owner, const QString& title, const QString& filter, const QString& text) {
    const std::optional<platform::FileChoice> choice = platform::ChooseSaveFile(
        owner, {.title = title, .filter = filter, .startPath = {}, .filterIndex = AllKnownLyricsFilter});
    if (!choice || choice->paths.isEmpty())
        return;
    const std::string path = LyricsSaveName(platform::toStdString(choice->paths.front()));
    try {
        platform::writeFileAtomically(path, LyricsFileBytes(platform::toStdString(text)));
    } catch (const std::exception& error) {
        platform::ShowError(owner, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
    }
}

}  // namespace

void TfrmTagEdit::mAddFilesClick() {
    const std::optional<platform::FileChoice> choice = platform::ChooseOpenFiles(
        this, {.title = Translated(texts::TagEdit_OpenFilesTitle),
               .filter = platform::toQString(AudioFileOpenFilter(AudioFilterUse::TagWindows).text),
               .startPath = {}});
    if (!choice)
        return;
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    AddFiles(files, {}, this);
}

void TfrmTagEdit::mAddFolderClick() {
    const int rows = IsEmptyEditor() ? 1 : sg.rowCount();
    // The files found go in as chosen files do; the editor knows which it lists.
    const auto addFiles = [this](const std::vector<std::string>& files, const std::vector<std::string>&,
                                 int) { AddFiles(files, {}, this); };
    frmAddItems->OpenForWindow(
        AddItemsWindow{AddItemsTarget::TagEditor, &sg, teFilePath, teFileName, addFiles}, rows + 1,
        QString());
}

void TfrmTagEdit::mDelRowClick() {
    RemoveEditorRows(sg, sgid3v1, ActiveGrid().selectedRows());
    ActiveGrid().setSelection({0, 1, 0, 1});
    UpdateTagEditStatusBar();
    FillFieldsFromSelection();
}

void TfrmTagEdit::mSelAllClick() {
    platform::StringGrid& grid = ActiveGrid();
    grid.setSelection({0, 1, grid.colCount() - 1, grid.rowCount() - 1});
    if (&grid == &sg)
        sgSelectionChanged();
    else
        sgid3v1SelectionChanged();
}

void TfrmTagEdit::mTagTrackClick() {
    frmTagTrackNum->ShowForTagEditor();
    RefillFields();
}

void TfrmTagEdit::mOpenTextClick() {
    const std::optional<std::string> text = ReadChosenTextFile(
        this, WindowText(this, "OpenText.Title", platform::toQString(Text(texts::TagEdit_OpenTextTitle))),
        WindowText(this, "OpenText.Filter", LyricsFilter()));
    if (!text)
        return;
    // The lyrics go into extended tags: the switch goes on first, as a click
    // would, also when it shows checked for a selection of mixed kinds.
    cbID3v2->setChecked(true);
    cbID3v2Click();
    // The user's own command: the memo's change writes the rows.
    memSongText->setPlainText(platform::toQString(*text));
}

void TfrmTagEdit::pCommentLoadFileClick() {
    const std::optional<std::string> text =
        ReadChosenTextFile(this, platform::toQString(Text(texts::TagEdit_OpenTextTitle)), LyricsFilter());
    if (!text)
        return;
    // The user's own command: the memo's change writes the rows.
    memComment->setPlainText(platform::toQString(*text));
}

void TfrmTagEdit::pCommentSaveFileClick() {
    SaveTextToChosenFile(this, platform::toQString(Text(texts::TagEdit_SaveTextTitle)), LyricsFilter(),
                         memComment->toPlainText());
}

void TfrmTagEdit::mSaveTextClick() {
    if (!memSongText->isEnabled())
        return;
    SaveTextToChosenFile(
        this, WindowText(this, "SaveText.Title", platform::toQString(Text(texts::TagEdit_SaveTextTitle))),
        WindowText(this, "SaveText.Filter", LyricsFilter()), memSongText->toPlainText());
}

}  // namespace sv
