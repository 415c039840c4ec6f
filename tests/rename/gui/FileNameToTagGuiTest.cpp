/*
 * Drives the File Name to Tag window inside the running program, from listing files to the tags
 * written on disk. Files come in through the catalog or through AddFiles, a preview splits their
 * names by the template into two grids, and applying writes the cells to the files and back to the
 * catalog. Row n means the same file in sg1, the ID3v1 tab, and in sg2, the ID3v2 tab, with tag
 * columns shifted by one. Message boxes are recorded by script(), so tests compare the number of
 * dialogs before and after a step.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <filesystem>
#include <functional>

#include "FormatFixtures.h"
#include "GridColumn.h"
#include "GridPopupClick.h"
#include "JobFiles.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "TempTree.h"
#include "VorbisFixtures.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "platform/SafeFile.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "rename/FileNameParser.h"
#include "rename/FileNameToTagGrids.h"
#include "rename/FileNameToTagRows.h"
#include "rename/gui/FileNameToTag.h"

namespace sv {
namespace {

struct FileNameToTag : test::ProgramTest {
    TempTree tree{"fnametag"};
    // Not owned: it points at the program's own window, which is looked up after the base class
    // has set up.
    TfrmFNameTag* window = nullptr;

    void SetUp() override {
        ProgramTest::SetUp();
        window = frmFNameTag;
        // The options are menu marks of that window, so each test sets them instead of relying on
        // what they were before. Both tag versions are saved and the catalog is refreshed, while
        // only ID3v2 is read.
        for (const char* name : {"mSaveID3v1", "mSaveID3v2", "mRefreshInCatalog", "mReadID3v2"})
            window->Item(name)->setChecked(true);
        window->Item("mReadID3v1")->setChecked(false);
        window->Item("mReplaceEmp")->setChecked(false);
        Filtered = false;
    }

    // Copies a real audio file under the wanted name: the MP3 fixture for .mp3, the FLAC fixture
    // for any other ending. copy_file throws if the target exists, so a name can be used again
    // only after its file is removed.
    std::string MakeFile(const std::string& name) {
        const bool mp3 = name.ends_with(".mp3");
        const std::string source = mp3 ? std::string(SV_TEST_FIXTURES) + "/mp3/mpeg1-cbr128.mp3"
                                       : std::string(SV_TEST_FIXTURES) + "/vorbis/tags.flac";
        const std::string path = tree.path(name);
        std::filesystem::copy_file(source, path);
        return path;
    }

    // The files are made and listed in the order given, so the first name becomes catalog row 1.
    void ListInCatalog(const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(MakeFile(name));
        test::ListFilesInCatalog(paths);
    }

    std::string StatusText() { return window->findChild<QLabel*>("StatusBar0")->text().toStdString(); }
};

TEST_F(FileNameToTag, PreviewAndApplyFromTheCatalog) {
    EXPECT_TRUE(frmMain->Item("mFNameTag")->isEnabled());
    ListInCatalog({"01 - Band - Song.flac", "02 - Other - Tune.mp3"});
    window->OpenFromCatalog();
    // The header and two files.
    ASSERT_EQ(window->sg1.rowCount(), 3);
    EXPECT_EQ(window->sg1.cell(ftCatalogRow, 2), "2");
    EXPECT_EQ(window->sg2.cell(0, 1), "01 - Band - Song.flac");

    window->ComboBox->setEditText("%TRACK - %ARTIST - %TITLE");
    window->mPreViewClick();
    // The title is column 2 in sg2 and column 3 in sg1, because sg1 has the path in front.
    EXPECT_EQ(window->sg2.cell(2, 1), "Song");
    EXPECT_EQ(window->sg1.cell(3, 1), "Song");
    EXPECT_EQ(window->sg2.cell(1, 2), "Other");

    // Set to true, so the false expected later must come from applying.
    CatalogSaved = true;
    window->mApplyClick();
    const StructTags flac = test::ReadTags(tree.path("01 - Band - Song.flac"), irmID3v2);
    EXPECT_EQ(flac.Artist, "Band");
    EXPECT_EQ(flac.Title, "Song");
    // The text is taken from the name as it stands, with its leading zero.
    EXPECT_EQ(flac.Track, "01");
    EXPECT_EQ(test::ReadTags(tree.path("02 - Other - Tune.mp3"), irmID3v2).Title, "Tune");
    EXPECT_EQ(test::ReadTags(tree.path("02 - Other - Tune.mp3"), irmID3v1).Artist, "Other");
    EXPECT_EQ(frmMain->CatalogView().cell(ccTitle, 1), "Song");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccArtist, 2), "Other");
    // The new tags are already in the file, so the catalog row is not marked as changed.
    EXPECT_EQ(frmMain->CatalogView().cell(ccChanged, 1), "");
    EXPECT_FALSE(CatalogSaved);

    // Writing back forces the grids to be emptied at close.
    EXPECT_FALSE(window->Item("mClearGrid")->isEnabled());
    window->reject();
    EXPECT_EQ(window->sg1.rowCount(), 2);
    EXPECT_EQ(window->sg1.cell(ftCatalogRow, 1), "");
    // trigger() switches the mark off. Without writing back to the catalog the choice to clear the
    // grids is free again, and it stays checked.
    window->Item("mRefreshInCatalog")->trigger();
    EXPECT_TRUE(window->Item("mClearGrid")->isEnabled());
    EXPECT_TRUE(window->Item("mClearGrid")->isChecked());
}

// "Trim spaces automatically" trims what the template wrote, never a field
// nobody touched: the ID3v1 comment of padded numbers keeps its leading blank.
TEST_F(FileNameToTag, ApplyKeepsTheExactTextOfAnUntouchedField) {
    const std::string padded = " 00000000 00000000 00000000";
    const std::string path = tree.path("Comp - Song.mp3");
    // The zero in front of "Old" is the encoding byte of the ID3v2 text frame; the length of 4
    // keeps it in the string.
    platform::writeFileAtomically(path, test::id3v2Tag(3, {{"TIT2", std::string("\0Old", 4)}}) +
                                            test::mpegFrames(10) + test::id3v1Tag("Old", "", padded));
    // An ID3v1 tag is the last 128 bytes of a file.
    const std::string id3v1Before = test::ReadBytes(path).substr(test::ReadBytes(path).size() - 128);
    test::ListFilesInCatalog({path});
    window->Item("mDelSpacesAuto")->setChecked(true);
    window->OpenFromCatalog();
    // The template names only composer and title, so the comment is a field that applying must not
    // touch.
    window->ComboBox->setEditText("%COMPOSER - %TITLE");
    window->mPreViewClick();
    window->mApplyClick();
    const StructTags id3v2 = test::ReadTags(path, irmID3v2);
    EXPECT_EQ(id3v2.Composer, "Comp");
    EXPECT_EQ(id3v2.Title, "Song");
    std::string id3v1After = test::ReadBytes(path).substr(test::ReadBytes(path).size() - 128);
    // The comment starts at byte 97, after 3 bytes of mark, three texts of 30 and a year of 4. 28
    // bytes are compared, because ID3v1.1 may use the last two of the 30 for the track number.
    EXPECT_EQ(id3v1After.substr(97, 28), id3v1Before.substr(97, 28)) << "the comment's bytes";
    EXPECT_EQ(test::ReadTags(path, irmID3v1).Title, "Song");
}

TEST_F(FileNameToTag, AddRemoveAndTheStatus) {
    const std::string a = MakeFile("a.mp3");
    const std::string b = MakeFile("b.flac");
    window->AddFiles({a});
    window->AddFiles({b});
    ASSERT_EQ(window->sg1.rowCount(), 3);
    EXPECT_EQ(window->sg1.cell(ftName, 2), "b.flac");
    // Files added directly have no catalog row, and the cell stays empty.
    EXPECT_EQ(window->sg1.cell(ftCatalogRow, 2), "");
    // The count is taken first, so the check sees exactly one new message for the file that is
    // listed already.
    const size_t asked = script().asked().size();
    window->AddFiles({a});
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().text, "File Already Exist in List");

    window->AdvTabSet->setCurrentIndex(1);
    // The rectangle is left, top, right, bottom: columns 0 to 12 of rows 1 and 2, so both files.
    window->sg2.setSelection({0, 1, 12, 2});
    window->mDelRowClick();
    // Two rows remain even with no file listed: the header and a blank one.
    EXPECT_EQ(window->sg1.rowCount(), 2);
    EXPECT_EQ(window->sg2.rowCount(), 2);
    EXPECT_EQ(window->sg1.cell(ftName, 1), "");
    EXPECT_EQ(StatusText(), "0 of 0 Items selected");
}

TEST_F(FileNameToTag, EditingCommandsKeepTheFileCells) {
    window->AddFiles({MakeFile("my song.mp3"), MakeFile("other.mp3")});
    window->AdvTabSet->setCurrentIndex(0);
    window->sg1.setCell(2, 1, "some band");
    // The selection covers columns 0 to 8 of row 1, path and file name included, so the commands
    // themselves have to pass over those two.
    window->sg1.setSelection({0, 1, 8, 1});
    window->CaseCommandClick(CaseCommand::Upper);
    EXPECT_EQ(window->sg1.cell(2, 1), "SOME BAND");
    EXPECT_EQ(window->sg1.cell(ftName, 1), "my song.mp3");
    window->mClearClick();
    EXPECT_EQ(window->sg1.cell(2, 1), "");
    EXPECT_EQ(window->sg1.cell(ftName, 1), "my song.mp3");
    EXPECT_FALSE(window->sg1.cell(ftPath, 1).empty());

    // From the ID3v2 tab the same rows, columns shifted and cut at Comment.
    window->AdvTabSet->setCurrentIndex(1);
    window->sg2.setSelection({1, 1, 10, 2});
    window->pViewID3v1Click();
    EXPECT_EQ(window->ActiveTab(), 0);
    // Columns 1 to 10 shift right by one to 2 to 11, and the right edge is cut to 8, the last tag
    // column of sg1.
    EXPECT_EQ(window->sg1.selection(), (platform::GridRect{2, 1, 8, 2}));
    window->sg1.setSelection({0, 2, 3, 2});
    window->pViewID3v2Click();
    // Going back shifts left by one: the right edge 3 becomes 2, and the left edge 0 stays 0, as
    // there is no column before it.
    EXPECT_EQ(window->sg2.selection(), (platform::GridRect{0, 2, 2, 2}));
    EXPECT_EQ(StatusText(), "1 of 2 Items selected");
}

TEST_F(FileNameToTag, ANameThatDoesNotMatchTheTemplateIsMarkedAndNotWritten) {
    // "09 Fire song 23" has no " - ", so the template cannot split it. It goes first, which shows
    // that the good row after it is still handled.
    ListInCatalog({"09 Fire song 23.mp3", "Band - Song.mp3"});
    const std::string odd = tree.path("09 Fire song 23.mp3");
    // The whole content is kept, to prove that not a single byte of the file is rewritten.
    const std::string before = test::readFile(odd);
    window->OpenFromCatalog();
    window->ComboBox->setEditText("%ARTIST - %TITLE");
    window->mPreViewClick();
    // The mismatch is asked of sg1, while the colour shows on sg2, so both tabs know of it.
    EXPECT_TRUE(IsNameMismatchRow(window->sg1, 1));
    EXPECT_TRUE(window->sg2.rowColor(1).has_value());
    EXPECT_FALSE(window->sg2.rowColor(2).has_value());

    CatalogSaved = true;
    const size_t asked = script().asked().size();
    window->mApplyClick();
    EXPECT_EQ(test::readFile(odd), before);
    // One message names the file that was left out; the matching row is written without a
    // question.
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_TRUE(script().asked().back().text.contains(QString::fromStdString(odd) +
                                                      ": the file name does not match"));
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "");
    EXPECT_EQ(test::ReadTags(tree.path("Band - Song.mp3"), irmID3v2).Artist, "Band");
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 2), "Band");
}

// A PCM WAVE file of the catalog, whose tags the catalog does not show, is
// not listed; the window says so with the reason.
TEST_F(FileNameToTag, CatalogFilesLeftOutAreNamedWithTheReason) {
    const std::string wave = tree.path("Band - Take.wav");
    std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/list-chunk.wav", wave);
    const std::string song = MakeFile("Band - Song.mp3");
    // The WAVE file is listed first, so the song can only reach row 1 of the window if the WAVE
    // file was really left out.
    test::ListFilesInCatalog({wave, song});
    const size_t asked = script().asked().size();
    window->OpenFromCatalog();
    EXPECT_EQ(window->sg1.cell(ftName, 1), "Band - Song.mp3");
    EXPECT_EQ(window->sg1.rowCount(), 2);
    // The message, then the window itself.
    ASSERT_EQ(script().asked().size(), asked + 2);
    // asked is the count before opening, and so also the index of the first new dialog.
    const QString text = script().asked()[asked].text;
    EXPECT_TRUE(
        text.contains(QString::fromStdString(wave) + ": the catalog does not show the tags of a PCM WAVE"))
        << text.toStdString();
    EXPECT_EQ(script().asked()[asked + 1].kind, platform::DialogKind::Modal);
}

TEST_F(FileNameToTag, ThePopupsCaseItemsConvertTheTagCellsOfTheShownTab) {
    window->AddFiles({MakeFile("a.mp3"), MakeFile("b.mp3")});
    window->AdvTabSet->setCurrentIndex(1);
    // Lower case, capitals and a hyphen in one text, so the result shows that the rest of a word
    // is lowered too.
    for (int row = 1; row <= 2; ++row) window->sg2.setCell(1, row, "the BAND-live");
    // The clicks go through the real window, so it has to be shown before the popup is used.
    ASSERT_TRUE(test::ShowInFront(window));
    ASSERT_TRUE(test::ClickGridPopupItem(window->sg2View, 1, 1, 2, "pSymbCase", "pCaseEveryWordBig"));
    EXPECT_EQ(window->sg2.cell(1, 1), "The Band-Live");
    EXPECT_EQ(window->sg2.cell(1, 2), "The Band-Live");
    // The file names are never converted.
    ASSERT_TRUE(test::ClickGridPopupItem(window->sg2View, 0, 1, 2, "pSymbCase", "pCaseUpper"));
    EXPECT_EQ(window->sg2.cell(0, 1), "a.mp3");
    window->reject();
}

// Rows picked apart on either tab: every command on the selection takes those
// rows and leaves the row between them alone.
TEST_F(FileNameToTag, EveryCommandActsOnTheRowsPickedApartAlone) {
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    using Cells = std::vector<std::string>;
    // The file name and the Artist on either tab.
    const auto nameColumn = [](int tab) { return tab == 0 ? int{ftName} : 0; };
    const auto artistColumn = [](int tab) { return tab == 0 ? int{ftV1First} : 1; };
    // One command with the tab it is used on, the column in which rows are picked, the way to run
    // it and the check of its effect.
    struct Command {
        const char* name;
        int tab;
        bool artistCells;  // picked in the Artist column, else in the file name's
        std::function<testing::AssertionResult(platform::GridView* view, int col)> run;
        std::function<void(const std::vector<std::string>& files)> check;
    };
    // The popup is opened on row 3, one of the picked rows, and the pick has to survive that. A
    // null menu means that the item is in the popup itself and not in a submenu.
    const auto popup = [](const char* menu, const char* item) {
        return [menu, item](platform::GridView* view, int col) {
            return test::ClickPopupItemAt(view, col, 3, menu, item);
        };
    };
    const auto deleteKey = [](platform::GridView* view, int) {
        return test::KeyThroughWindow(view, Qt::Key_Delete);
    };
    // Rows 1 and 3 are gone from both grids, whichever tab the command came from; taking the span
    // from 1 to 3 would have removed b.mp3 as well.
    const auto removed = [&](const std::vector<std::string>&) {
        EXPECT_EQ(test::ColumnCells(window->sg1, ftName), Cells{"b.mp3"});
        EXPECT_EQ(test::ColumnCells(window->sg2, 0), Cells{"b.mp3"});
    };
    const auto cleared = [&](int tab) {
        // tab is captured by value, because the parameter ends with the call of cleared while the
        // returned check runs later.
        return [&, tab](const std::vector<std::string>&) {
            const platform::StringGrid& grid = tab == 0 ? window->sg1 : window->sg2;
            EXPECT_EQ(test::ColumnCells(grid, artistColumn(tab)), (Cells{"", "Band", ""}));
            EXPECT_EQ(test::ColumnCells(grid, artistColumn(tab) + 1), (Cells{"Song", "Song", "Song"}))
                << "the Title beside";
        };
    };
    const auto played = [&](const std::vector<std::string>& files) {
        // The playlist has to hold the first and the third file in list order, without the second.
        EXPECT_EQ(test::ColumnCells(playlist, plcFileName), (Cells{files[0], files[2]}));
    };
    const Command commands[] = {
        {"Remove Items", 0, false, popup(nullptr, "pDeleteRow"), removed},
        {"Remove Items on the ID3v2 tab", 1, false, popup(nullptr, "pDeleteRow"), removed},
        {"Clear Selected", 0, true, popup(nullptr, "pClear"), cleared(0)},
        {"Delete on the ID3v2 tab", 1, true, deleteKey, cleared(1)},
        {"Internal Player, Add to Playlist", 0, false, popup("pIntPlayer", "pAddInt"), played},
        {"Internal Player on the ID3v2 tab", 1, false, popup("pIntPlayer", "pAddInt"), played},
        {"Show ID3v2 Tags", 0, false, popup(nullptr, "pViewID3v2"),
         [&](const std::vector<std::string>&) {
             // The picked rows move to the other tab as separate rows, not as the block from 1 to
             // 3.
             EXPECT_EQ(window->sg2.selectedRows(), (std::vector<int>{1, 3}));
         }},
        {"Show ID3v1 Tags", 1, false, popup(nullptr, "pViewID3v1"),
         [&](const std::vector<std::string>&) {
             EXPECT_EQ(window->sg1.selectedRows(), (std::vector<int>{1, 3}));
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const std::vector<std::string> files = {MakeFile("a.mp3"), MakeFile("b.mp3"), MakeFile("c.mp3")};
        window->AddFiles(files);
        // The same texts go into both grids, so the check of clearing works on either tab.
        for (int row = 1; row <= 3; ++row) {
            window->sg1.setCell(artistColumn(0), row, "Band");
            window->sg2.setCell(artistColumn(1), row, "Band");
            window->sg1.setCell(artistColumn(0) + 1, row, "Song");
            window->sg2.setCell(artistColumn(1) + 1, row, "Song");
        }
        // Gives an empty playlist, so the two player commands do not add up.
        PlaylistPane->btnNewClick();
        window->AdvTabSet->setCurrentIndex(command.tab);
        ASSERT_TRUE(test::ShowInFront(window));
        platform::GridView* view = command.tab == 0 ? window->sg1View : window->sg2View;
        const int col = command.artistCells ? artistColumn(command.tab) : nameColumn(command.tab);
        ASSERT_TRUE(test::PickRowsThroughWindow(view, col, {1, 3}));
        // Confirms that the pick really is two separate rows before the command runs.
        EXPECT_EQ(StatusText(), "2 of 3 Items selected");
        ASSERT_TRUE(command.run(view, col));
        command.check(files);
        window->hide();
        // All commands share one window, so the list is emptied here for the next one.
        EmptyFNameTagGrids(window->sg1, window->sg2);
        // The next command makes files with the same names, and copying onto an existing file
        // would throw.
        for (const std::string& file : files) std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace sv
