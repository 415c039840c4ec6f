// The editor's row commands and lyrics files through its menu.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "GridColumn.h"
#include "GridPopupClick.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ReadTags.h"
#include "TagEditorFiles.h"
#include "app/Main.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// Runs the tag editor's row commands (add, remove, select all, load and save lyrics) and checks
// the grid cells, the files on disk and the playlist afterwards. The tests work on the one global
// editor, so they empty both grids before they list their files. A command that opens a file
// dialog takes its answer from a scripted reply, which has to be queued before the command runs.
// Row n of the extended grid and row n of the ID3v1 grid belong to the same file, so a removal has
// to reach both.
void ClearEditorRows() {
    // One row is the header alone, so the old file rows go. Growing back to two leaves a single
    // blank row, which the first added file takes: one listed file also makes a row count of 2.
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    // Tab 1 shows the extended grid and tab 0 the ID3v1 grid. The menu commands act on the grid of
    // the current tab.
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
}

// Builds the answer of a confirmed file dialog. The paths keep their order, and the same reply
// serves for opening and for saving.
platform::DialogReply Files(const std::vector<std::string>& paths) {
    platform::DialogReply reply{.answer = platform::DialogAnswer::Ok};
    for (const std::string& path : paths) reply.paths << QString::fromStdString(path);
    return reply;
}

}  // namespace

class TagEditorRows : public test::ProgramTest {};

TEST_F(TagEditorRows, AddFilesSkipsListedFilesAndWarnsForALoneOne) {
    ClearEditorRows();
    const test::TagEditorFiles files;
    platform::ScriptedDialogs dialogs;
    // Replies are used up in the order they are queued. The second choice holds only a listed
    // file, so its warning takes the plain Ok, and the last reply is left for the third choice.
    dialogs.reply(Files({files.v1}));
    dialogs.reply(Files({files.v1}));
    dialogs.replyAnswer(platform::DialogAnswer::Ok);
    dialogs.reply(Files({files.v1, files.v2}));
    frmTagEdit->mAddFiles->trigger();
    EXPECT_EQ(dialogs.asked()[0].kind, platform::DialogKind::OpenFiles);
    EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("All Known Formats")));
    frmTagEdit->mAddFiles->trigger();
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("File Already Exist in List"));
    EXPECT_EQ(frmTagEdit->sg.rowCount(), 2);
    frmTagEdit->mAddFiles->trigger();
    // Of v1 and v2 only v2 is new: the header, v1 and v2 make 3 rows, and v2 lands in row 2.
    ASSERT_EQ(frmTagEdit->sg.rowCount(), 3);
    EXPECT_EQ(frmTagEdit->sg.cell(teFileName, 2), "v2.mp3");
}

TEST_F(TagEditorRows, LoadedRtfLyricsReachEveryRowThatTakesThem) {
    ClearEditorRows();
    const test::TagEditorFiles files;
    // The \par between the lines becomes a line break, while the one before the closing brace must
    // not leave an empty line at the end of the lyrics.
    const std::string rtf = files.dir.write(
        "words.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First line\\par Second line\\par}");
    frmTagEdit->AddFiles({files.v1, files.v2, files.ogg}, {}, frmTagEdit);
    // The rectangle is left column, top row, right column, bottom row: column 0, rows 1 to 3.
    frmTagEdit->sg.setSelection({0, 1, 0, 3});
    frmTagEdit->sgSelectionChanged();
    platform::ScriptedDialogs dialogs;
    dialogs.reply(Files({rtf}));
    frmTagEdit->mOpenText->trigger();
    EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Load Lyrics"));
    const platform::StringGrid& sg = frmTagEdit->sg;
    // ID3v1 has no place for lyrics, so the row of the ID3v1 file gets the ID3v2 tag switched on
    // as well.
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v1, ID3v2");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(sg.cell(teLyrics, row), "First line\r\nSecond line") << row;
}

TEST_F(TagEditorRows, LyricsAreSavedAsPlainTextOnlyFromAnEnabledMemo) {
    ClearEditorRows();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.v2}, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    frmTagEdit->sgSelectionChanged();
    frmTagEdit->memSongText->setPlainText(QStringLiteral("la\nla"));
    // The name is given without an extension. The command adds ".txt", which is why the file is
    // read back under that name.
    const std::string target = (files.dir.path() / "saved").string();
    {
        platform::ScriptedDialogs dialogs;
        dialogs.reply(Files({target}));
        frmTagEdit->mSaveText->trigger();
        // Each memo line is written with CR LF, the last one too, so two lines give two line ends.
        EXPECT_EQ(platform::readWholeFile(target + ".txt"), "la\r\nla\r\n");
    }
    frmTagEdit->EnableLyricsAndPictures(false);
    // No reply is queued: with the memo disabled the command has to stop before it asks for a file
    // name.
    platform::ScriptedDialogs dialogs;
    frmTagEdit->mSaveText->trigger();
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(TagEditorRows, RemoveItemsAndSelectAll) {
    ClearEditorRows();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.v1, files.v2, files.both, files.none}, {}, frmTagEdit);
    // Marks the row of both.mp3 in the ID3v1 grid. After rows 1 and 2 are removed the mark must
    // turn up in row 1, which shows that the two grids moved together.
    frmTagEdit->sgid3v1.setCell(v1CatalogRow, 3, "7");
    frmTagEdit->sg.setSelection({0, 1, 0, 2});
    frmTagEdit->mDelRow->trigger();
    ASSERT_EQ(frmTagEdit->sg.rowCount(), 3);
    EXPECT_EQ(frmTagEdit->sg.cell(teFileName, 1), "both.mp3");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 1), "7");

    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    // The change handler is called directly after the index is set, so that Select All and Remove
    // Items then work on the ID3v1 grid.
    frmTagEdit->AdvTabSetChange(0);
    frmTagEdit->mSelAll->trigger();
    EXPECT_EQ(frmTagEdit->sgid3v1.selectedRows(), (std::vector<int>{1, 2}));
    frmTagEdit->mDelRow->trigger();
    EXPECT_TRUE(frmTagEdit->IsEmptyEditor());
}

TEST_F(TagEditorRows, GridPopupsSelectAllAndRemoveItems) {
    ClearEditorRows();
    const test::TagEditorFiles files;
    frmTagEdit->AddFiles({files.v1, files.v2, files.both}, {}, frmTagEdit);
    ASSERT_TRUE(test::ShowInFront(frmTagEdit));
    ASSERT_TRUE(test::ClickGridPopupItem(frmTagEdit->sgView, 0, 2, 2, nullptr, "pDelRow"));
    ASSERT_EQ(frmTagEdit->sg.rowCount(), 3);
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1FileName, 2), "both.mp3");

    frmTagEdit->mID3v1TagsTab->trigger();
    ASSERT_TRUE(test::ClickGridPopupItem(frmTagEdit->sgid3v1View, 0, 1, 1, nullptr, "pSelAllSg1"));
    EXPECT_EQ(frmTagEdit->sgid3v1.selectedRows(), (std::vector<int>{1, 2}));
    // Two rows are selected, so the field shows the placeholder instead of the artist of one of
    // them.
    EXPECT_EQ(frmTagEdit->edArtist1->text(), QStringLiteral("<No Changes>"));
    ASSERT_TRUE(test::ClickGridPopupItem(frmTagEdit->sgid3v1View, 0, 1, 2, nullptr, "pDelRowsSg1"));
    EXPECT_TRUE(frmTagEdit->IsEmptyEditor());
}

// Rows picked apart in the extended grid: every command on the selection
// takes those rows and leaves the row between them, and its file, alone.
TEST_F(TagEditorRows, EveryCommandActsOnTheRowsPickedApartAlone) {
    const test::TagEditorFiles files;
    // Four signature bytes and one more make the 5 bytes that the image cell reports after Load
    // Image.
    const std::string jpeg = files.dir.write("front.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "x");
    // These bytes are the content of all three listed files and also the measure for the middle
    // file after each command.
    const std::string audio = platform::readWholeFile(files.v2);
    platform::StringGrid& sg = frmTagEdit->sg;
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    // Both helpers return a callable, so building the table runs nothing. A command starts only
    // when its turn calls run, after the rows are picked.
    const auto menu = [](QAction* item) { return [item] { return test::ChooseFromMenu(item); }; };
    const auto popup = [](const char* sub, const char* item) {
        // The popup opens on row 3, one of the picked rows. A right click outside the selection
        // would replace it with the clicked cell.
        return [sub, item] { return test::ClickPopupItemAt(frmTagEdit->sgView, teTitle, 3, sub, item); };
    };
    using Listed = std::vector<std::string>;
    struct Command {
        const char* name;
        std::function<testing::AssertionResult()> run;
        std::function<void(const Listed& listed)> check;
    };
    // Each row holds an unsaved Artist "Edited" and an ID3v1 artist "From v1".
    const Command commands[] = {
        {"typed into the Artist field",
         [] { return test::TypeThroughWindow(frmTagEdit->edArtist2, "Typed"); },
         [&](const Listed&) {
             EXPECT_EQ(test::ColumnCells(sg, teArtist), (Listed{"Typed", "Edited", "Typed"}));
         }},
        {"ID3v1 => ID3v2", menu(frmTagEdit->mCopyToID2),
         [&](const Listed&) {
             EXPECT_EQ(test::ColumnCells(sg, teArtist), (Listed{"From v1", "Edited", "From v1"}));
         }},
        {"Load Image", menu(frmTagEdit->mOpenPic),
         [&](const Listed&) {
             EXPECT_EQ(test::ColumnCells(sg, teImage), (Listed{"jpeg, 5 bytes", "", "jpeg, 5 bytes"}));
         }},
        {"Save Tags", menu(frmTagEdit->mTagsRefresh),
         [&](const Listed& listed) {
             // Paths count from 0 and grid rows from 1, so paths 0 and 2 are rows 1 and 3. Row 2
             // keeps its unsaved edit.
             for (const size_t picked : {0u, 2u})
                 EXPECT_EQ(test::ReadTags(listed[picked], irmID3v2).Artist, "Edited");
             EXPECT_TRUE(IsEditorRowUnsaved(sg, 2));
         }},
        {"Internal Player, Add to Playlist", popup("pIntPlayer", "pAddInt"),
         [&](const Listed& listed) {
             ASSERT_EQ(playlist.rowCount(), 3);
             EXPECT_EQ(playlist.cell(plcFileName, 1), listed[0]);
             EXPECT_EQ(playlist.cell(plcFileName, 2), listed[2]);
         }},
        {"Remove Items", popup(nullptr, "pDelRow"),
         [&](const Listed&) {
             ASSERT_EQ(sg.rowCount(), 2);
             EXPECT_EQ(sg.cell(teFileName, 1), "two.mp3");
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // Every turn starts from fresh rows and rewritten files, since the commands before it may
        // have saved tags or removed rows.
        ClearEditorRows();
        const Listed listed = {files.dir.write("one.mp3", audio), files.dir.write("two.mp3", audio),
                               files.dir.write("three.mp3", audio)};
        frmTagEdit->AddFiles(listed, {}, frmTagEdit);
        // The middle row gets the same edits as its neighbours. A command that strayed onto it
        // would therefore have something to copy or save, and the check would show it.
        for (int row = 1; row <= 3; ++row) {
            sg.setCell(teArtist, row, "Edited");
            frmTagEdit->sgid3v1.setCell(v1Artist, row, "From v1");
        }
        // The playlist check expects the header and exactly two files, so nothing from an earlier
        // turn may remain in the list.
        PlaylistPane->btnNewClick();
        ASSERT_TRUE(test::ShowInFront(frmTagEdit));
        ASSERT_TRUE(test::PickRowsThroughWindow(frmTagEdit->sgView, teTitle, {1, 3}));
        EXPECT_EQ(frmTagEdit->findChild<QLabel*>(QStringLiteral("StatusPanel0"))->text(),
                  QStringLiteral("2 of 3 Items selected"));
        platform::ScriptedDialogs dialogs;
        // Queued on every turn, though it is there for Load Image, which asks for the picture
        // file.
        dialogs.reply(Files({jpeg}));
        ASSERT_TRUE(command.run());
        command.check(listed);
        // The file of the row between is never written.
        EXPECT_EQ(platform::readWholeFile(listed[1]), audio);
        frmTagEdit->hide();
    }
}
