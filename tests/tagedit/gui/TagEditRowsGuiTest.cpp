// The editor's row commands and lyrics files through its menu.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "GridPopupClick.h"
#include "ProgramHome.h"
#include "TagEditFiles.h"
#include "app/Main.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "tagedit/gui/Tagedit.h"

using namespace sv;

namespace {

// Going down to the header row first drops the old data rows; setting two rows at once could keep
// what row 1 held. The result is the header and one blank row, which is how an empty editor looks.
void EmptyEditor() {
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
}

// The reply of a file dialog closed with OK on these paths.
platform::DialogReply Files(const std::vector<std::string>& paths) {
    platform::DialogReply reply{.answer = platform::DialogAnswer::Ok};
    for (const std::string& path : paths) reply.paths << QString::fromStdString(path);
    return reply;
}

}  // namespace

class TagEditorRows : public test::ProgramTest {};

// The replies are used up in the order they are queued: a file dialog, a second file dialog, the
// OK for its warning, then a third file dialog.
TEST_F(TagEditorRows, AddFilesSkipsListedFilesAndWarnsForALoneOne) {
    EmptyEditor();
    const test::TagEditFiles files;
    platform::ScriptedDialogs dialogs;
    dialogs.reply(Files({files.v1}));
    dialogs.reply(Files({files.v1}));
    dialogs.replyAnswer(platform::DialogAnswer::Ok);
    dialogs.reply(Files({files.v1, files.v2}));
    frmTagEdit->mAddFiles->trigger();
    EXPECT_EQ(dialogs.asked()[0].kind, platform::DialogKind::OpenFiles);
    EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("All Known Formats")));
    frmTagEdit->mAddFiles->trigger();
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("File Already Exist in List"));
    // Still the header and v1, so the repeated file added nothing.
    EXPECT_EQ(frmTagEdit->sg.rowCount(), 2);
    // Of the two files chosen now, v1 is listed and v2 is new. The listed one is passed over
    // without a warning, and the count becomes header, v1 and v2.
    frmTagEdit->mAddFiles->trigger();
    ASSERT_EQ(frmTagEdit->sg.rowCount(), 3);
    EXPECT_EQ(frmTagEdit->sg.cell(teFileName, 2), "v2.mp3");
}

TEST_F(TagEditorRows, LoadedRtfLyricsReachEveryRowThatTakesThem) {
    EmptyEditor();
    const test::TagEditFiles files;
    // Each \par ends a paragraph. The grid gets CRLF between the two lines, and the closing \par
    // must not leave an empty third line.
    const std::string rtf = files.dir.write(
        "words.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First line\\par Second line\\par}");
    frmTagEdit->AddFiles({files.v1, files.v2, files.ogg}, {}, frmTagEdit);
    // A selection is left, top, right, bottom, so this covers rows 1 to 3 in column 0.
    frmTagEdit->sg.setSelection({0, 1, 0, 3});
    frmTagEdit->sgSelectionChanged();
    platform::ScriptedDialogs dialogs;
    dialogs.reply(Files({rtf}));
    frmTagEdit->mOpenText->trigger();
    EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Load Lyrics"));
    const platform::StringGrid& sg = frmTagEdit->sg;
    // ID3v1 has no place for lyrics, so row 1 must carry ID3v2 as well before it can take them.
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v1, ID3v2");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(sg.cell(teLyrics, row), "First line\r\nSecond line") << row;
}

TEST_F(TagEditorRows, LyricsAreSavedAsPlainTextOnlyFromAnEnabledMemo) {
    EmptyEditor();
    const test::TagEditFiles files;
    frmTagEdit->AddFiles({files.v2}, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    frmTagEdit->sgSelectionChanged();
    frmTagEdit->memSongText->setPlainText(QStringLiteral("la\nla"));
    // The name has no extension, and the file is looked for under ".txt", which the save command
    // has to add.
    const std::string target = (files.dir.path() / "saved").string();
    {
        // The inner block ends this script before the next one is made, so the later check sees
        // dialogs from the second command alone.
        platform::ScriptedDialogs dialogs;
        dialogs.reply(Files({target}));
        frmTagEdit->mSaveText->trigger();
        // Every line is ended with CRLF, the last one included, so two lines of "la" give two line
        // ends.
        EXPECT_EQ(platform::readWholeFile(target + ".txt"), "la\r\nla\r\n");
    }
    // With the memo disabled the command must stop before it asks for a file name; no reply is
    // queued for it.
    frmTagEdit->EnableLyricsAndPictures(false);
    platform::ScriptedDialogs dialogs;
    frmTagEdit->mSaveText->trigger();
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(TagEditorRows, RemoveItemsAndSelectAll) {
    EmptyEditor();
    const test::TagEditFiles files;
    frmTagEdit->AddFiles({files.v1, files.v2, files.both, files.none}, {}, frmTagEdit);
    // Marks the row of both.mp3. Once rows 1 and 2 are gone the mark must be found in row 1, which
    // proves that the ID3v1 grid lost the same rows as the other grid.
    frmTagEdit->sgid3v1.setCell(v1CatalogRow, 3, "7");
    frmTagEdit->sg.setSelection({0, 1, 0, 2});
    frmTagEdit->mDelRow->trigger();
    ASSERT_EQ(frmTagEdit->sg.rowCount(), 3);
    EXPECT_EQ(frmTagEdit->sg.cell(teFileName, 1), "both.mp3");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 1), "7");

    // With tab 0 in front, the row commands work on the selection of the ID3v1 grid.
    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    frmTagEdit->AdvTabSetChange(0);
    frmTagEdit->mSelAll->trigger();
    EXPECT_EQ(frmTagEdit->sgid3v1.selectedRows(), (std::vector<int>{1, 2}));
    frmTagEdit->mDelRow->trigger();
    EXPECT_TRUE(frmTagEdit->IsEmptyEditor());
}

TEST_F(TagEditorRows, GridPopupsSelectAllAndRemoveItems) {
    EmptyEditor();
    const test::TagEditFiles files;
    frmTagEdit->AddFiles({files.v1, files.v2, files.both}, {}, frmTagEdit);
    // The popup is reached by clicks on the real view, so the window has to be on screen first.
    ASSERT_TRUE(test::ShowInFront(frmTagEdit));
    ASSERT_TRUE(test::ClickGridPopupItem(frmTagEdit->sgView, 0, 2, 2, nullptr, "pDelRow"));
    ASSERT_EQ(frmTagEdit->sg.rowCount(), 3);
    // The item was used in the extended grid, yet v2 has left the ID3v1 grid too and both.mp3 has
    // moved up to row 2.
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1FileName, 2), "both.mp3");

    frmTagEdit->mID3v1TagsTab->trigger();
    ASSERT_TRUE(test::ClickGridPopupItem(frmTagEdit->sgid3v1View, 0, 1, 1, nullptr, "pSelAllSg1"));
    EXPECT_EQ(frmTagEdit->sgid3v1.selectedRows(), (std::vector<int>{1, 2}));
    // Selecting both rows also refreshed the fields, which show the marker for a selection of
    // several rows.
    EXPECT_EQ(frmTagEdit->edArtist1->text(), QStringLiteral("<No Changes>"));
    ASSERT_TRUE(test::ClickGridPopupItem(frmTagEdit->sgid3v1View, 0, 1, 2, nullptr, "pDelRowsSg1"));
    EXPECT_TRUE(frmTagEdit->IsEmptyEditor());
}
