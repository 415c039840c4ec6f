// The tag editor filled by the worker and edited through its fields.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>

#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/ProgressPos.h"
#include "lang/TextKeys.h"
#include "platform/gui/GridView.h"
#include "settings/SettingsStore.h"
#include "settings/gui/Options.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// Besides emptying both grids, this sets the options that the tests switch, so that no test
// depends on how another left them.
void EmptyEditor() {
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    frmTagEdit->mColorHighlight->setChecked(true);
    frmTagEdit->mSynchGridPos->setChecked(false);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
}

// Returns the kind of each data row and checks on the way that both grids agree on kind and file
// name, since a row number has to mean the same file in both.
std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (int row = 1; row < frmTagEdit->sg.rowCount(); ++row) {
        kinds.push_back(frmTagEdit->sg.cell(teTagsVersion, row));
        EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1TagsVersion, row), kinds.back());
        EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1FileName, row), frmTagEdit->sg.cell(teFileName, row));
    }
    return kinds;
}

// The field takes the focus as a click would.
void Focus(QWidget* field) {
    // Setting the focus on a window that is not shown may raise no focus event, so sgEnter is
    // called directly. It lets field edits through to the grid, which a selection change holds
    // back.
    field->setFocus();
    frmTagEdit->sgEnter();
}

// Typed as a person does: the editor shown, a click into the field, the keys through the window.
void TypeInto(QLineEdit* edit, const std::string& text) {
    // A failed ASSERT leaves this helper alone; the calling test goes on with its next line.
    frmTagEdit->show();
    ASSERT_TRUE(test::WaitForExposed(frmTagEdit));
    frmTagEdit->sgEnter();
    ASSERT_TRUE(test::TypeThroughWindow(edit, text));
}

}  // namespace

class TagEditor : public test::ProgramTest {};

TEST_F(TagEditor, FilledByTheWorkerWithKindsColoursAndValues) {
    EmptyEditor();
    const test::TagEditorFiles files;
    // The order matters below: the files become rows 1 to 8, so row 4 is the file without tags,
    // row 5 the Ogg file and row 8 the APE file.
    frmTagEdit->AddFiles(
        {files.both, files.v1, files.v2, files.none, files.ogg, files.flac, files.wma, files.ape}, {},
        frmTagEdit);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"ID3v1, ID3v2", "ID3v1", "ID3v2", "No Tags", "OGG", "FLAC",
                                                 "WMA", "APE"}));
    platform::StringGrid& sg = frmTagEdit->sg;
    platform::StringGrid& v1 = frmTagEdit->sgid3v1;
    EXPECT_EQ(sg.cell(teArtist, 1), "Artist Two");
    EXPECT_EQ(v1.cell(v1Artist, 1), "Artist One");
    EXPECT_EQ(v1.cell(v1Title, 2), "Only One");
    EXPECT_EQ(sg.cell(teArtist, 8), "Ape Artist");
    // The folder is kept with its trailing slash, apart from the file name, so the two cells can
    // be joined as they are.
    EXPECT_EQ(sg.cell(teFilePath, 1), files.dir.path().string() + "/");

    // Each kind its colour option, both grids alike; the colour follows the option.
    EXPECT_TRUE(sg.rowColor(1).has_value());
    EXPECT_NE(sg.rowColor(1), sg.rowColor(2));
    for (int row = 1; row < sg.rowCount(); ++row) EXPECT_EQ(sg.rowColor(row), v1.rowColor(row)) << row;
    // EmptyEditor left the option checked, so triggering it turns it off and the rows lose their
    // colours at once.
    frmTagEdit->mColorHighlight->trigger();
    for (int row = 1; row < sg.rowCount(); ++row) EXPECT_FALSE(sg.rowColor(row).has_value()) << row;

    // The first new row is selected and the fields show it.
    EXPECT_EQ(sg.selection().top, 1);
    // Fields ending in 2 show the extended tag and those ending in 1 the ID3v1 tag. This file
    // holds a different artist in each, so a mix-up would be seen.
    EXPECT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("Artist Two"));
    EXPECT_EQ(frmTagEdit->edArtist1->text(), QStringLiteral("Artist One"));
    EXPECT_TRUE(frmTagEdit->cbID3v1->isChecked());
    EXPECT_TRUE(frmTagEdit->cbID3v2->isChecked());

    // An Ogg row: its own tag in place of ID3v2, no ID3v1.
    sg.setSelection({0, 5, 0, 5});
    EXPECT_EQ(frmTagEdit->cbID3v2->text(), QStringLiteral("OGG Tags"));
    EXPECT_FALSE(frmTagEdit->cbID3v1->isEnabled());
    EXPECT_FALSE(frmTagEdit->edArtist1->isEnabled());
    EXPECT_TRUE(frmTagEdit->edArtist2->isEnabled());
    EXPECT_EQ(frmTagEdit->mID3v2TagsTab->text(), QStringLiteral("OGG Tags Tab"));
    EXPECT_FALSE(frmTagEdit->PictureCommandsAvailable());
    // A command the row cannot use is greyed in the menu and its speed button hidden.
    const auto shown = [](QWidget* button) { return button->isVisibleTo(frmTagEdit); };
    // An Ogg row still takes lyrics, so the text commands stay while the picture buttons go.
    EXPECT_TRUE(frmTagEdit->mOpenText->isEnabled());
    EXPECT_TRUE(shown(frmTagEdit->sbtnSaveText));
    EXPECT_FALSE(shown(frmTagEdit->sbtnLoadImg));
    EXPECT_FALSE(shown(frmTagEdit->sbtnDelPic));
    // The kind is written straight into the cell, which spares a file that is really missing;
    // selecting the row then works out again which commands it allows.
    sg.setCell(teTagsVersion, 4, "Not Found");
    sg.setSelection({0, 4, 0, 4});
    EXPECT_FALSE(frmTagEdit->mOpenText->isEnabled());
    EXPECT_FALSE(frmTagEdit->mSaveText->isEnabled());
    EXPECT_FALSE(shown(frmTagEdit->sbtnLoadText));
    // Back on a row with ID3v2 the commands must return, which shows that they were not switched
    // off for good.
    sg.setSelection({0, 1, 0, 1});
    EXPECT_TRUE(frmTagEdit->mSaveText->isEnabled());
    EXPECT_TRUE(shown(frmTagEdit->sbtnLoadText));
    EXPECT_TRUE(shown(frmTagEdit->sbtnSaveImg));
    // Gives row 4 its real kind back before more files are added.
    sg.setCell(teTagsVersion, 4, "No Tags");

    // Adding files already listed adds no row; one alone is reported.
    const size_t asked = script().asked().size();
    frmTagEdit->AddFiles({files.v1}, {}, frmTagEdit);
    // The header and the eight files, as before.
    EXPECT_EQ(sg.rowCount(), 9);
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().text, QStringLiteral("File Already Exist in List"));
    EXPECT_EQ(script().asked().back().caption, QStringLiteral("Sonvela"));
    // Two of the three paths are listed, so one row is added, making ten with the header. The
    // count of messages stays put, because listed files are reported only when one was added
    // alone.
    frmTagEdit->AddFiles({files.v1, files.both, files.dir.write("new.mp3", test::mpegFrames(4))}, {},
                         frmTagEdit);
    EXPECT_EQ(sg.rowCount(), 10);
    EXPECT_EQ(script().asked().size(), asked + 1);
}

TEST_F(TagEditor, StatusBarAndUndoMenu) {
    EmptyEditor();
    // The blank row of an empty editor counts neither as an item nor as selected, although it is a
    // row of the grid.
    frmTagEdit->UpdateTagEditStatusBar();
    EXPECT_EQ(frmTagEdit->StatusPanels[0]->text(), QStringLiteral("0 of 0 Items selected"));
    EXPECT_TRUE(frmTagEdit->StatusPanels[2]->text().isEmpty());
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.both, files.v1, files.v2, files.none, files.ogg}, {}, frmTagEdit);
    // Rows 2 to 4 are three of the five files, and the path panel shows the topmost of them,
    // files.v1.
    frmTagEdit->sg.setSelection({0, 2, 0, 4});
    EXPECT_EQ(frmTagEdit->StatusPanels[0]->text(), QStringLiteral("3 of 5 Items selected"));
    EXPECT_EQ(frmTagEdit->StatusPanels[2]->text().toStdString(), files.v1);

    // Forgets the steps recorded so far, so that the menu starts with nothing to undo and mUndoDiz
    // stands in for mUndo.
    frmTagEdit->sg.resetUndoHistory();
    frmTagEdit->UpdateUndoRedoMenu();
    EXPECT_FALSE(frmTagEdit->mUndo->isVisible());
    EXPECT_TRUE(frmTagEdit->mUndoDiz->isVisible());
    // Cleared by hand so that the flag checked below can come only from the edit. The edit goes
    // through editCell, which records an undo step.
    frmTagEdit->TagGrids().sgModified = false;
    frmTagEdit->sg.editCell(teTitle, 2, "typed");
    EXPECT_TRUE(frmTagEdit->TagGrids().sgModified);
    EXPECT_TRUE(frmTagEdit->mUndo->isVisible());
    EXPECT_FALSE(frmTagEdit->mRedo->isVisible());
    // The one recorded step moves from undo to redo, so the two menu items swap.
    frmTagEdit->mUndo->trigger();
    EXPECT_FALSE(frmTagEdit->mUndo->isVisible());
    EXPECT_TRUE(frmTagEdit->mRedo->isVisible());
}

TEST_F(TagEditor, CancelKeepsTheRowsFilledSoFar) {
    EmptyEditor();
    const test::TagEditorFiles files;
    std::vector<std::string> many;
    // Enough files that the job is still running when the cancel click arrives.
    for (int i = 0; i < 200; ++i)
        many.push_back(files.dir.write("f" + std::to_string(i) + ".mp3", test::mpegFrames(2)));
    // Queues a click on Cancel once progress reaches 20 percent. The object is named so that it
    // lives through the AddFiles call; a temporary would be gone before the job starts.
    const test::AtPercent cancel(20, [] { test::QueueCancelClick(); });
    frmTagEdit->AddFiles(many, {}, frmTagEdit);
    // The header is taken off. Where the job stops depends on timing, so the test asks for at
    // least one row and fewer than 200, not for an exact count.
    const int rows = frmTagEdit->sg.rowCount() - 1;
    EXPECT_GE(rows, 1);
    EXPECT_LT(rows, 200);
    // Both grids must end at the same length, with no row filled in one and absent from the other.
    EXPECT_EQ(frmTagEdit->sgid3v1.rowCount(), rows + 1);
    for (int row = 1; row <= rows; ++row) {
        EXPECT_EQ(frmTagEdit->sg.cell(teTagsVersion, row), "No Tags") << row;
        // Row 1 holds f0.mp3, row 2 holds f1.mp3 and so on: the rows kept are an unbroken run from
        // the start of the list.
        EXPECT_EQ(frmTagEdit->sg.cell(teFileName, row), "f" + std::to_string(row - 1) + ".mp3");
    }
}

TEST_F(TagEditor, AddFolderReadsTheTreeAfterTheListedRowsOnce) {
    EmptyEditor();
    const test::TagEditorFiles files;
    // Lies in a subfolder, so it can turn up only if the folder is read with what is below it.
    const std::string deeper = files.dir.write("cd2/deeper.mp3", test::mpegFrames(2));
    frmTagEdit->AddFiles({files.v1}, {}, frmTagEdit);
    // Every file type is ticked; with one left out, the row count below would not hold.
    for (QCheckBox* box : frmAddItems->typeBoxes) box->setChecked(true);

    script().reply({.modalResult = QDialog::Accepted});
    // The scripted reply closes the window without running it, so the test carries out its show
    // and OK steps itself.
    frmTagEdit->mAddFolderClick();
    script().reply({.paths = {QString::fromStdString(files.dir.path().string())}});
    frmAddItems->FormShow();
    frmAddItems->btnOKClick();

    // The listed file keeps its row and is not read again; the kinds are coloured.
    const platform::StringGrid& sg = frmTagEdit->sg;
    // The listed file, the seven others in the folder and deeper.mp3 make nine rows, and the
    // header makes ten.
    ASSERT_EQ(sg.rowCount(), 10);
    EXPECT_EQ(EditorRowPath(sg, 1), files.v1);
    std::vector<std::string> paths;
    // Collects the full paths so that a file added twice is noticed even if the total happened to
    // be right.
    for (int row = 1; row < sg.rowCount(); ++row) {
        paths.push_back(EditorRowPath(sg, row));
        EXPECT_TRUE(sg.rowColor(row).has_value()) << row;
    }
    EXPECT_EQ(std::count(paths.begin(), paths.end(), files.v1), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), deeper), 1);
    EXPECT_EQ(frmTagEdit->sgid3v1.rowCount(), 10);
}

TEST_F(TagEditor, MainWindowCommandSkipsListedRefusedAndMissingFiles) {
    EmptyEditor();
    const test::TagEditorFiles files;
    // Catalog rows 1, 3 and 5 are files the editor takes. Row 2 names a file that does not exist
    // and row 4 is a text file.
    const std::vector<std::string> paths = {files.both, files.dir.path().string() + "/gone.mp3", files.ogg,
                                            files.dir.write("notes.txt", "x"), files.flac};
    test::SetCatalog(test::FileRows(paths), test::CatalogMaster::Untouched);
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    frmMain->CatalogView().setSelection({0, 1, 0, 5});
    frmMain->mID3EditClick();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"ID3v1, ID3v2", "OGG", "FLAC"}));
    // Each editor row remembers its catalog row, not its place in the editor: ogg is editor row 2
    // but catalog row 3.
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 1), "1");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 2), "3");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 3), "5");
    // The last dialog asked for is the modal one, so skipping two files raised no message after
    // it.
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Modal);

    // Files already in the editor are not added twice.
    frmMain->mID3EditClick();
    // The header and the same three files.
    EXPECT_EQ(frmTagEdit->sg.rowCount(), 4);
}

TEST_F(TagEditor, FieldWritesReachOnlyTheRowsTheirKindAdmits) {
    EmptyEditor();
    const test::TagEditorFiles files;
    // Row 1 carries ID3v1 alone, row 2 ID3v2 alone and row 3 both, so each kind of write has one
    // row that must stay untouched.
    frmTagEdit->AddFiles({files.v1, files.v2, files.both}, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 3});
    EXPECT_EQ(frmTagEdit->edArtist1->text(), QStringLiteral("<No Changes>"));
    // Both flags are cleared so that the typing below has to set them.
    frmTagEdit->TagGrids().sgModified = frmTagEdit->TagGrids().sgid3v1Modified = false;

    TypeInto(frmTagEdit->edArtist1, "New One");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1Artist, 1), "New One");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1Artist, 2), "");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1Artist, 3), "New One");
    EXPECT_TRUE(frmTagEdit->TagGrids().sgid3v1Modified);
    TypeInto(frmTagEdit->edArtist2, "New Two");
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 1), "");
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 2), "New Two");
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 3), "New Two");

    // Pasting the marker itself writes nothing.
    Focus(frmTagEdit->edName2);
    // A real value goes in first. If the marker were then written to the cells, "x" would be gone.
    frmTagEdit->edName2->selectAll();
    frmTagEdit->edName2->insert(QStringLiteral("x"));
    frmTagEdit->edName2->selectAll();
    frmTagEdit->edName2->insert(QStringLiteral("<No Changes>"));
    EXPECT_EQ(frmTagEdit->sg.cell(teTitle, 2), "x");
    EXPECT_EQ(frmTagEdit->sg.cell(teTitle, 3), "x");

    // The empty genre entry empties the genre of every row that carries ID3v1.
    frmTagEdit->sgid3v1.setCell(v1Genre, 3, "Rock");
    Focus(frmTagEdit->cbGenre1);
    // Setting the index from code does not emit activated, so the signal is sent by hand as a
    // user's choice would send it.
    frmTagEdit->cbGenre1->setCurrentIndex(0);
    emit frmTagEdit->cbGenre1->activated(0);
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1Genre, 3), "");

    // One row: an edit box writes whatever the row's kind, even into an "ID3v1" row.
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    Focus(frmTagEdit->edComposer);
    // Row 1 is the "ID3v1" row that the extended artist passed over when several rows were
    // selected.
    frmTagEdit->edComposer->setText(QStringLiteral("Composer"));
    EXPECT_EQ(frmTagEdit->sg.cell(teComposer, 1), "Composer");
}

TEST_F(TagEditor, ID3v1CellEditsFollowTheFormatsLimits) {
    EmptyEditor();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.both}, {}, frmTagEdit);
    // The checks at the end of an edit belong to the ID3v1 grid, so its tab has to be in front.
    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    platform::StringGrid& v1 = frmTagEdit->sgid3v1;
    // Runs one whole cell edit: select the cell, change it, call the handler for the end of the
    // edit, and return what the cell holds after the handler's corrections.
    const auto endEdit = [&](int col, const std::string& text) {
        v1.setSelection({col, 1, col, 1});
        v1.editCell(col, 1, text);
        frmTagEdit->sgEditingDone(v1);
        return v1.cell(col, 1);
    };
    // A genre is matched without regard to case and stored in the spelling of the list.
    EXPECT_EQ(endEdit(v1Genre, "rock"), "Rock");
    // The count before the edit is the index of the next message, and at() throws if no message
    // came.
    const size_t asked = script().asked().size();
    EXPECT_EQ(endEdit(v1Genre, "Nonsense"), "");
    EXPECT_EQ(script().asked().at(asked).text, QStringLiteral("Wrong Genre"));
    // ID3v1 has four characters for the year and thirty for the title, so longer text is cut; a
    // track that is not a number is emptied instead.
    EXPECT_EQ(endEdit(v1Year, "20245"), "2024");
    EXPECT_EQ(endEdit(v1Track, "1a"), "");
    EXPECT_EQ(endEdit(v1Title, std::string(40, 't')), std::string(30, 't'));
    // Ending an edit in the extended grid checks nothing there.
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    // Put in with setCell, past the checks. It has to survive the end of an edit in the other
    // grid.
    v1.setCell(v1Genre, 1, "Nonsense");
    frmTagEdit->sgEditingDone(frmTagEdit->sg);
    EXPECT_EQ(v1.cell(v1Genre, 1), "Nonsense");
}

TEST_F(TagEditor, InCellEditsMirrorIntoTheFieldsWithoutWritingBack) {
    EmptyEditor();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.v2, files.both}, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    // Lets field edits through to the grid. Without this, a mirrored text that wrongly wrote back
    // would be held anyway and the test would prove nothing.
    frmTagEdit->sgEnter();
    // Stands for typing in an open cell editor: the field follows, while the cell keeps "Artist
    // Two" because the edit has not ended.
    frmTagEdit->sgEditChange(teArtist, 1, "Typed");
    EXPECT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("Typed"));
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 1), "Artist Two");
    // An "ID3v2" row mirrors no lyrics; an "ID3v1, ID3v2" row does.
    frmTagEdit->sgEditChange(teLyrics, 1, "words");
    EXPECT_TRUE(frmTagEdit->memSongText->toPlainText().isEmpty());
    // The cell text has CRLF and the memo a single line feed, so the text is converted on its way
    // to the field.
    frmTagEdit->sgEditChange(teLyrics, 2, "one\r\ntwo");
    EXPECT_EQ(frmTagEdit->memSongText->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(frmTagEdit->sg.cell(teLyrics, 2), "");
    // The ID3v1 grid mirrors only rows that carry ID3v1.
    frmTagEdit->sgid3v1EditChange(v1Title, 1, "nothing");
    // Row 1 is the "ID3v2" row, so its ID3v1 title must not reach the field.
    EXPECT_NE(frmTagEdit->edName1->text(), QStringLiteral("nothing"));
    frmTagEdit->sgid3v1EditChange(v1Genre, 2, "rock");
    EXPECT_EQ(frmTagEdit->cbGenre1->currentText(), QStringLiteral("Rock"));
}

TEST_F(TagEditor, LyricsLabelCountsLineBreaksAsTwo) {
    EmptyEditor();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.wma}, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    // The selection change above holds field edits back; this releases them, so the text set next
    // reaches the cell.
    frmTagEdit->sgEnter();
    frmTagEdit->memSongText->setPlainText(QStringLiteral("ab\ncd"));
    EXPECT_EQ(frmTagEdit->sg.cell(teLyrics, 1), "ab\r\ncd");
    // Two letters, CRLF and two letters make 6, the length of the cell text; the memo itself
    // counts 5.
    EXPECT_EQ(frmTagEdit->lblSongText->text(), QStringLiteral("Lyrics [6]"));
    EXPECT_TRUE(frmTagEdit->TagGrids().sgModified);
    // At length zero the label drops the brackets instead of showing [0].
    frmTagEdit->memSongText->clear();
    EXPECT_EQ(frmTagEdit->lblSongText->text(), QStringLiteral("Lyrics"));
}

TEST_F(TagEditor, UnknownKindIsReportedOncePerFileAndSelectionsCanFollowEachOther) {
    EmptyEditor();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.v1, files.v2, files.both}, {}, frmTagEdit);
    // Makes row 2 a kind the editor does not know, which is noticed when the row is selected.
    frmTagEdit->sg.setCell(teTagsVersion, 2, "CDA");
    const size_t asked = script().asked().size();
    // Row 1 is selected in between so that each pass is a new selection of row 2. Three visits
    // must add a single message.
    for (int pass = 0; pass < 3; ++pass) {
        frmTagEdit->sg.setSelection({0, 2, 0, 2});
        frmTagEdit->sg.setSelection({0, 1, 0, 1});
    }
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().text, QStringLiteral("Unknown Tag Version"));

    frmTagEdit->mSynchGridPos->setChecked(true);
    // Takes columns 0 to 3 of rows 1 to 3, so the comparison covers columns as well as rows.
    frmTagEdit->sg.setSelection({0, 1, 3, 3});
    EXPECT_EQ(frmTagEdit->sgid3v1.selection(), frmTagEdit->sg.selection());
    frmTagEdit->mSynchGridPos->setChecked(false);
    frmTagEdit->sg.setSelection({0, 2, 0, 2});
    EXPECT_NE(frmTagEdit->sgid3v1.selection(), frmTagEdit->sg.selection());
}

TEST_F(TagEditor, SettingsRoundTripAndTabCaptions) {
    EmptyEditor();
    // A settings file in the temporary folder, so the program's own settings are not written.
    SettingsStore store((std::filesystem::temp_directory_path() / "sv-tagedit-settings.ini").string());
    frmTagEdit->mSynchGridPos->setChecked(true);
    frmTagEdit->mTextPicEdit->setChecked(false);
    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    // A width the user set.
    test::Child<platform::GridView>(frmTagEdit, "sg")->horizontalHeader()->resizeSection(teFilePath, 321);
    frmTagEdit->WriteSettings(store);
    // Everything saved is changed to another value before reading, so a check below can pass only
    // if ReadSettings restores it.
    frmTagEdit->mSynchGridPos->setChecked(false);
    frmTagEdit->mTextPicEdit->setChecked(true);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    frmTagEdit->sg.setColumnWidth(teFilePath, 50);
    frmTagEdit->ReadSettings(store);
    EXPECT_TRUE(frmTagEdit->mSynchGridPos->isChecked());
    EXPECT_FALSE(frmTagEdit->mTextPicEdit->isChecked());
    // Asks isHidden because isVisible would also be false for a panel in a window not yet shown.
    EXPECT_TRUE(frmTagEdit->PanelTextPic->isHidden());
    EXPECT_EQ(frmTagEdit->AdvTabSet->currentIndex(), 0);
    EXPECT_EQ(frmTagEdit->sg.columnWidth(teFilePath), 321);
    // Restoring the column widths must not bring this internal column into view.
    EXPECT_TRUE(frmTagEdit->sgid3v1.isColumnHidden(v1CatalogRow));

    // With tab 0 selected, a new caption leaves tab 1 as it was.
    frmTagEdit->SetTagSwitchState(true, true, texts::TagKindId3v2);
    // Read after the first caption was set, so the comparison shows whether the second one changed
    // the tab.
    const QString tab1 = frmTagEdit->AdvTabSet->tabText(1);
    frmTagEdit->SetTagSwitchState(true, true, texts::TagEdit_OtherTags);
    EXPECT_EQ(frmTagEdit->mID3v2TagsTab->text(), QStringLiteral("Other Tags Tab"));
    EXPECT_EQ(frmTagEdit->cbID3v2->text(), QStringLiteral("Other Tags"));
    EXPECT_EQ(frmTagEdit->AdvTabSet->tabText(1), tab1);
    // Puts the panel and the synchronised selection back. setChecked does not emit triggered, so
    // the click handler is called directly to show the panel again.
    frmTagEdit->mTextPicEdit->setChecked(true);
    frmTagEdit->mTextPicEditClick();
    frmTagEdit->mSynchGridPos->setChecked(false);
}

TEST_F(TagEditor, WithoutRowColoursTheOptionsPictureFillsTheGridAtItsShownSize) {
    const std::string picture = home().tree().path("picture.png");
    // Far smaller than the grid, so a canvas of the picture's own size would fail the size checks
    // below.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    // Drawn once, not tiled: the picture lies on a canvas the size of the grid.
    frmOptions->cbDisplay->setCurrentIndex(0);
    // Changing the index from code does not emit activated, so it is sent by hand for the option
    // to take effect.
    emit frmOptions->cbDisplay->activated(0);
    frmOptions->edBitmap->setText(QString::fromStdString(picture));
    frmOptions->chGridPicBackground->setChecked(true);

    EmptyEditor();
    frmTagEdit->resize(900, 700);
    // Shown before the sizes are compared, since the viewport gets its real size from the layout.
    frmTagEdit->show();
    // EmptyEditor checked the option, so this turns the row colours off, the state in which the
    // picture is used.
    frmTagEdit->mColorHighlight->trigger();
    ASSERT_FALSE(frmTagEdit->mColorHighlight->isChecked());
    const QWidget* viewport = frmTagEdit->sgView->viewport();
    // The picture reaches the grid as the texture of the view's base brush. Qt repeats a texture
    // smaller than the area, so one at least as large as the viewport is drawn once.
    const QPixmap canvas = frmTagEdit->sgView->palette().brush(QPalette::Base).texture();
    EXPECT_GE(canvas.width(), viewport->width());
    EXPECT_GE(canvas.height(), viewport->height());
    frmTagEdit->reject();
}
