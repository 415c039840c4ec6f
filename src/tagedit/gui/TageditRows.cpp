// The editor's File and Edit commands for its rows and lyrics files.
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/gui/Additems.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/ProductTitle.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/LyricsFiles.h"
#include "tagedit/gui/Tagedit.h"
#include "texttools/gui/Tagtracknum.h"

namespace sv {

namespace {

constexpr const char* LyricsFileFilter =
    "Text Files [*.txt]|*.txt|Formatted Text [*.rtf]|*.rtf|All Known [*.txt,*.rtf]|*.txt;*.rtf|All Files|*.*";
// The third entry of the filter, counted from 1. A translated filter must keep the entries in this
// order, or another one is preselected.
constexpr int AllKnownLyricsFilter = 3;

// The built-in filter is handed over as the fallback for the translated one. The three dialogs on
// the comment and lyrics memos that need a filter text share it.
QString LyricsFilter() {
    return platform::toQString(TextOr(texts::TagEditLyricsFilter, LyricsFileFilter));
}

}  // namespace

// Cancelling leaves the editor as it is. The list of catalog rows is passed empty, so AddFiles
// links none of the new rows to the catalog.
void TfrmTagEdit::mAddFilesClick() {
    const std::optional<platform::FileChoice> choice = platform::ChooseOpenFiles(
        this, {.title = QStringLiteral("Open Files"),
               .filter = platform::toQString(AudioFileOpenFilter(AudioFilterUse::TagWindows).text),
               .startPath = {}});
    if (!choice)
        return;
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    AddFiles(files, {}, this);
}

void TfrmTagEdit::mAddFolderClick() {
    // An empty editor counts as one row whatever the grid's own row count is, so 2 is passed on
    // below; with row 0 and three files the count is 4 and 5 is passed.
    const int rows = IsEmptyEditor() ? 1 : sg.rowCount();
    // The files found go in as chosen files do; the editor knows which it lists.
    const auto addFiles = [this](const std::vector<std::string>& files, const std::vector<std::string>&,
                                 int) { AddFiles(files, {}, this); };
    // The callback holds a pointer to this window, so the window must still exist whenever files
    // are delivered through it.
    frmAddItems->OpenForWindow(
        AddItemsWindow{AddItemsTarget::TagEditor, &sg, teFilePath, teFileName, addFiles}, rows + 1,
        QString());
}

void TfrmTagEdit::mDelRowClick() {
    // Both grids are handed over together because a row number stands for the same file in each;
    // removing rows from one alone would shift the pairing.
    RemoveEditorRows(sg, sgid3v1, ActiveGrid().selectedRows());
    // The old selection may name rows that are gone, so it goes back to the first cell of row 1
    // before the status bar and the fields are brought up to date.
    ActiveGrid().setSelection({0, 1, 0, 1});
    UpdateTagEditStatusBar();
    FillFieldsFromSelection();
}

void TfrmTagEdit::mSelAllClick() {
    platform::StringGrid& grid = ActiveGrid();
    // The rectangle runs from column 0 of row 1 to the last cell, leaving out row 0. With 5
    // columns and 4 rows it is 0, 1, 4, 3.
    grid.setSelection({0, 1, grid.colCount() - 1, grid.rowCount() - 1});
    // Each grid has its own selection handler, and the one belonging to the active grid is called
    // directly.
    if (&grid == &sg)
        sgSelectionChanged();
    else
        sgid3v1SelectionChanged();
}

void TfrmTagEdit::mTagTrackClick() {
    frmTagTrackNum->ShowForTagEditor();
    // Numbering works on the grid's cells, so the fields are filled again afterwards to match
    // them.
    RefillFields();
}

// Puts a text file into the lyrics memo. The file is read and converted before any control is
// touched, so cancelling or a read error leaves the switch and the memo as they were.
void TfrmTagEdit::mOpenTextClick() {
    const std::optional<platform::FileChoice> choice = platform::ChooseOpenFile(
        this,
        {.title = WindowText(this, "OpenText.Title", platform::toQString(Text(texts::TagEdit_OpenTextTitle))),
         .filter = WindowText(this, "OpenText.Filter", LyricsFilter()),
         .startPath = {},
         .filterIndex = AllKnownLyricsFilter});
    if (!choice || choice->paths.isEmpty())
        return;
    const std::string path = platform::toStdString(choice->paths.front());
    std::string text;
    try {
        // The extension alone decides whether the text is taken as RTF, in either case of letters:
        // "SONG.RTF" counts, while every other extension passes false.
        text = LyricsFileText(platform::readWholeFile(path), LowerCaseExtension(path) == ".rtf");
    } catch (const std::exception& error) {
        platform::ShowError(this, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
        return;
    }
    // The lyrics go into extended tags: the switch goes on first, as a click
    // would, also when it shows checked for a selection of mixed kinds.
    cbID3v2->setChecked(true);
    // Setting a check box from code does not send Qt's clicked signal, so the handler is called by
    // hand, and before the memo's change reaches the rows.
    cbID3v2Click();
    // The user's own command: the memo's change writes the rows.
    memSongText->setPlainText(platform::toQString(text));
}

// Works as the lyrics command does, but fills the comment memo and leaves the ID3v2 switch alone.
void TfrmTagEdit::pCommentLoadFileClick() {
    const std::optional<platform::FileChoice> choice =
        platform::ChooseOpenFile(this, {.title = platform::toQString(Text(texts::TagEdit_OpenTextTitle)),
                                        .filter = LyricsFilter(),
                                        .startPath = {},
                                        .filterIndex = AllKnownLyricsFilter});
    if (!choice || choice->paths.isEmpty())
        return;
    const std::string path = platform::toStdString(choice->paths.front());
    std::string text;
    try {
        text = LyricsFileText(platform::readWholeFile(path), LowerCaseExtension(path) == ".rtf");
    } catch (const std::exception& error) {
        // The memo still has its old text here, since it is set only after the whole file was read
        // and converted.
        platform::ShowError(this, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
        return;
    }
    // The user's own command: the memo's change writes the rows.
    memComment->setPlainText(platform::toQString(text));
}

// Plain text whatever the extension chosen.
void TfrmTagEdit::pCommentSaveFileClick() {
    const std::optional<platform::FileChoice> choice =
        platform::ChooseSaveFile(this, {.title = platform::toQString(Text(texts::TagEdit_SaveTextTitle)),
                                        .filter = LyricsFilter(),
                                        .startPath = {},
                                        .filterIndex = AllKnownLyricsFilter});
    if (!choice || choice->paths.isEmpty())
        return;
    // The file is written under the name LyricsSaveName makes of the choice, which need not be the
    // chosen path itself.
    const std::string path = LyricsSaveName(platform::toStdString(choice->paths.front()));
    try {
        // Converting the memo's text happens inside the try block too, so an error there is
        // reported like a failed write.
        platform::writeFileAtomically(path,
                                      LyricsFileBytes(platform::toStdString(memComment->toPlainText())));
    } catch (const std::exception& error) {
        platform::ShowError(this, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
    }
}

void TfrmTagEdit::mSaveTextClick() {
    // A disabled lyrics memo ends the command before any dialog opens.
    if (!memSongText->isEnabled())
        return;
    const std::optional<platform::FileChoice> choice = platform::ChooseSaveFile(
        this,
        {.title = WindowText(this, "SaveText.Title", platform::toQString(Text(texts::TagEdit_SaveTextTitle))),
         .filter = WindowText(this, "SaveText.Filter", LyricsFilter()),
         .startPath = {},
         .filterIndex = AllKnownLyricsFilter});
    if (!choice || choice->paths.isEmpty())
        return;
    const std::string path = LyricsSaveName(platform::toStdString(choice->paths.front()));
    try {
        platform::writeFileAtomically(path,
                                      LyricsFileBytes(platform::toStdString(memSongText->toPlainText())));
    } catch (const std::exception& error) {
        platform::ShowError(this, platform::toQString(ProductTitle), QString::fromUtf8(error.what()));
    }
}

}  // namespace sv
