// The duplicate finder on the main window's catalog: the default search, the
// check boxes, Remove from Catalog and Delete File on exactly the checked rows.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "CatalogFileNames.h"
#include "JobFiles.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "exchange/DuplicateChecks.h"
#include "exchange/gui/DuplicateFinder.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// Reads the finder's list from row 1, below the header, in the order shown. Comparing whole paths
// matters because the files of a group can share one name.
std::vector<std::string> ListedPaths() {
    std::vector<std::string> paths;
    for (int r = 1; r < frmDupFinder->sg.rowCount(); ++r)
        paths.push_back(DuplicateRowPath(frmDupFinder->sg, r));
    return paths;
}

// The user's click on a row's check box, through the grid view.
void ClickCheckBox(int row) {
    // Grid rows count the header and model rows are converted by modelRow, so callers pass the
    // same row numbers as for sg. A failed ASSERT leaves only this helper, and the calling test
    // runs on.
    auto& model = frmDupFinder->sgView->gridModel();
    const QModelIndex index = model.index(platform::GridTableModel::modelRow(row), drcFilePath);
    ASSERT_TRUE(model.flags(index) & Qt::ItemIsUserCheckable);
    // Reads the present state and sets the opposite, so a second call on the same row takes the
    // check away again.
    const bool checked = model.data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    ASSERT_TRUE(model.setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
}

// The position of a box in criterionBoxes is its criterion's number. Each box is set, not just the
// two wanted ones, so choices left by an earlier search cannot leak in.
void UseDefaultCriteria() {
    for (size_t i = 0; i < frmDupFinder->criterionBoxes.size(); ++i)
        frmDupFinder->criterionBoxes[i]->setChecked(i == dcFileName || i == dcFileSize);
    frmDupFinder->cbCaseSensitive->setChecked(true);
}

}  // namespace

class DupFinderWindow : public test::ProgramTest {};

TEST_F(DupFinderWindow, DefaultSearchListsTheGroupsAndCountsTheExtraFiles) {
    TempTree tree("dupgui");
    // Three files share both a.mp3 and 3.00 MB. b.mp3 has no partner, and A.mp3 differs in case,
    // which counts because the search is case sensitive.
    test::SetCatalog({{tree.file("x/a.mp3"), {{ccFileSize, "3.00 MB"}}},
                      {tree.file("x/b.mp3"), {{ccFileSize, "1.00 MB"}}},
                      {tree.file("y/a.mp3"), {{ccFileSize, "3.00 MB"}}},
                      {tree.file("z/a.mp3"), {{ccFileSize, "3.00 MB"}}},
                      {tree.file("z/A.mp3"), {{ccFileSize, "3.00 MB"}}}});
    UseDefaultCriteria();
    frmDupFinder->btnSearchClick();

    EXPECT_EQ(ListedPaths(),
              (std::vector<std::string>{tree.path("x/a.mp3"), tree.path("y/a.mp3"), tree.path("z/a.mp3")}));
    // Counts the files beyond the first of a group: three listed files in one group give 2.
    EXPECT_EQ(frmDupFinder->statusPanels[0]->text(), QStringLiteral("Found: 2"));
    EXPECT_TRUE(frmDupFinder->sg.rowColor(1).has_value()) << "the first group has the band colour";
    EXPECT_NE(frmDupFinder->sg.object(drcFileName, 1), platform::kNoGridObject) << "a file icon";

    ClickCheckBox(2);
    EXPECT_EQ(frmDupFinder->sg.rowColor(2), DupCheckedColor);
    // The status now counts checked rows against all listed files, 1 of 3, instead of the extra
    // files found.
    EXPECT_EQ(frmDupFinder->statusPanels[0]->text(), QStringLiteral("1 of 3 Items selected"));
    ClickCheckBox(2);
    EXPECT_EQ(frmDupFinder->CountCheckedDuplicates(), 0);

    // The criterion boxes go into the settings when the window closes.
    frmDupFinder->criterionBoxes[dcArtist]->setChecked(true);
    frmDupFinder->show();
    frmDupFinder->btnCloseClick();
    EXPECT_TRUE(readSettingBool(*RegIni, Setting::DupFinderArtist));
    // Unchecks the box and writes the settings again, because closing the window stored Artist as
    // chosen.
    frmDupFinder->criterionBoxes[dcArtist]->setChecked(false);
    frmDupFinder->WriteSettings(*RegIni);
}

// Untagged files searched by Artist and Title are nobody's duplicates; with no
// result the status counts no row.
TEST_F(DupFinderWindow, UntaggedFilesAreNobodysDuplicates) {
    TempTree tree("dupempty");
    // a.wav, b.spx and d.wav all have empty Artist and Title. If empty fields counted as equal,
    // these three would form a group beside c.mp3 and e.mp3.
    test::SetCatalog({{tree.file("a.wav"), {}},
                      {tree.file("b.spx"), {}},
                      {tree.file("c.mp3"), {{ccArtist, "Band"}, {ccTitle, "Song"}}},
                      {tree.file("d.wav"), {}},
                      {tree.file("e.mp3"), {{ccArtist, "Band"}, {ccTitle, "Song"}}}});
    for (size_t i = 0; i < frmDupFinder->criterionBoxes.size(); ++i)
        frmDupFinder->criterionBoxes[i]->setChecked(i == dcArtist || i == dcTitle);
    // The window is shown first because the search is started by a click on the button in it.
    frmDupFinder->show();
    ASSERT_TRUE(test::ClickThroughWindow(frmDupFinder->btnSearch));
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{tree.path("c.mp3"), tree.path("e.mp3")}));
    EXPECT_EQ(frmDupFinder->statusPanels[0]->text(), QStringLiteral("Found: 1"));

    test::SetCatalog({{tree.file("a.wav"), {}}, {tree.file("b.spx"), {}}});
    ASSERT_TRUE(test::ClickThroughWindow(frmDupFinder->btnSearch));
    EXPECT_EQ(frmDupFinder->statusPanels[0]->text(), QStringLiteral("Found: 0"));
    // Called directly, as no row exists whose check box could trigger it. The header must not be
    // counted, hence 0 of 0.
    frmDupFinder->UpdateDuplicateSelectionStatus();
    EXPECT_EQ(frmDupFinder->statusPanels[0]->text(), QStringLiteral("0 of 0 Items selected"));
    frmDupFinder->btnCloseClick();
    // Comes after the close, which stores the boxes as they stand, Artist and Title. Written
    // earlier, the defaults would be overwritten by it.
    UseDefaultCriteria();
    frmDupFinder->WriteSettings(*RegIni);
}

TEST_F(DupFinderWindow, RemoveFromCatalogTakesExactlyTheCheckedRows) {
    TempTree tree("dupremove");
    // None of these files is created: removing from the catalog works on rows alone and needs
    // nothing on disk.
    test::SetCatalog(test::FileRows({tree.path("1/s.mp3"), tree.path("2/s.mp3"), tree.path("3/s.mp3"),
                                     tree.path("4/t.mp3"), tree.path("5/t.mp3")},
                                    {{ccFileSize, "1"}}));
    UseDefaultCriteria();
    frmDupFinder->btnSearchClick();
    // The header, three rows for s.mp3 and two for t.mp3. The whole catalog is listed, so list
    // rows and catalog rows have the same numbers at first.
    ASSERT_EQ(frmDupFinder->sg.rowCount(), 6);
    // Rows 2 and 4 of the list: catalog rows 2 and 4.
    ClickCheckBox(2);
    ClickCheckBox(4);
    frmDupFinder->pRemovefromCatalogClick();
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"s.mp3", "s.mp3", "t.mp3"}));
    // The names alone cannot tell which s.mp3 went; the folder shows that 2/ was taken and 3/
    // moved up to row 2.
    EXPECT_EQ(frmMain->CatalogView().cell(ccFilePath, 2), tree.path("3/"));
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), 4);
    EXPECT_FALSE(CatalogSaved);

    // The rows left still name their catalog rows: a second removal is exact.
    ClickCheckBox(2);  // 3/s.mp3
    frmDupFinder->pRemovefromCatalogClick();
    // The file 3/s.mp3 was catalog row 3 and is now row 2. With its old number the removal would
    // hit 5/t.mp3 and leave two s.mp3 rows.
    EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"s.mp3", "t.mp3"}));
    EXPECT_EQ(frmMain->CatalogView().cell(ccFilePath, 2), tree.path("5/"));
}

TEST_F(DupFinderWindow, DeleteFileTrashesTheCheckedFilesAndKeepsTheRowsOfFailures) {
    TempTree tree("duptrash");
    const std::string kept = tree.file("a/song.mp3", "1");
    const std::string trashed = tree.file("b/song.mp3", "2");
    const std::string locked = tree.file("c/song.mp3", "3");
    const std::string gone = tree.path("d/song.mp3");
    // One group of four with three different fates: trashed can be deleted, locked refuses and
    // gone is not on disk. Row 1 stays unchecked, so a copy remains.
    test::SetCatalog(test::FileRows({kept, trashed, locked, gone}, {{ccFileSize, "1"}}));
    UseDefaultCriteria();
    frmDupFinder->btnSearchClick();
    for (int row : {2, 3, 4}) ClickCheckBox(row);
    // A named object, so that it still exists while the delete runs; ok() tells whether the file
    // could be made unwritable at all.
    const test::UnwritableFile lock(locked);

    const size_t askedBefore = script().asked().size();
    script().replyAnswer(platform::DialogAnswer::Yes);
    frmDupFinder->pDeleteFileClick();

    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(trashed));
    // Something must have arrived in the trash folder, which tells a move to the trash from a
    // plain deletion.
    EXPECT_FALSE(fs::is_empty(platform::xdgDataHome() + "/Trash/files"));
    const auto& asked = script().asked();
    // Where the lock has no effect, the third file is deleted like the second and only the kept
    // row remains. The checks on failures below would not apply, so the test ends here.
    if (!lock.ok()) {
        EXPECT_EQ(CatalogNames(), (std::vector<std::string>{"song.mp3"}));
        GTEST_SKIP() << "this file system cannot make a file unwritable";
    }
    EXPECT_TRUE(fs::exists(locked));
    // The untouched file and the one that failed keep their rows; the missing one goes.
    EXPECT_EQ(CatalogNames().size(), 2u);
    EXPECT_EQ(frmMain->CatalogView().cell(ccFilePath, 2), tree.path("c/"));
    // The confirmation and one error list. The list names the locked file but not the missing one,
    // whose absence is no failure.
    ASSERT_EQ(asked.size(), askedBefore + 2);
    EXPECT_EQ(asked.back().kind, platform::DialogKind::Error);
    EXPECT_TRUE(asked.back().text.contains(QString::fromStdString(locked)));
    EXPECT_FALSE(asked.back().text.contains(QString::fromStdString(gone)));
}

// Rows naming one file are not offered; the last copy of a group stays, and
// a name of any bytes goes to the trash.
TEST_F(DupFinderWindow, DeleteFileKeepsTheLastCopyAndTrashesNamesOfAnyBytes) {
    TempTree tree("duplast");
    // The byte E9 on its own is not valid UTF-8, so the name survives only if the path is passed
    // on as raw bytes.
    const std::string first = tree.file("a/caf\xE9.mp3", "1");
    const std::string second = tree.file("b/caf\xE9.mp3", "2");
    // linked/ leads to a/, so the third catalog row reaches the first file under another path.
    // Comparing path text would catch only the repeated second row.
    tree.link("linked", tree.path("a"));
    test::SetCatalog(
        test::FileRows({first, first, tree.path("linked/caf\xE9.mp3"), second}, {{ccFileSize, "1"}}));
    UseDefaultCriteria();
    frmDupFinder->btnSearchClick();
    EXPECT_EQ(ListedPaths(), (std::vector<std::string>{first, second}));

    ClickCheckBox(1);
    ClickCheckBox(2);
    const size_t askedBefore = script().asked().size();
    // Both files of the group are checked, so deleting would leave no copy. A warning names the
    // first file, nothing is deleted and no reply is needed.
    frmDupFinder->pDeleteFileClick();
    ASSERT_EQ(script().asked().size(), askedBefore + 1);
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Warning);
    EXPECT_TRUE(script().asked().back().text.contains(platform::toQString(first)));
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));

    // Unchecks the first file; the second is still checked from before and is now the only one to
    // go.
    ClickCheckBox(1);
    script().replyAnswer(platform::DialogAnswer::Yes);
    frmDupFinder->pDeleteFileClick();
    EXPECT_TRUE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    // The trashed file keeps its exact bytes as its name, and the content "2" proves that it is
    // the second file.
    EXPECT_EQ(platform::readWholeFile(platform::xdgDataHome() + "/Trash/files/caf\xE9.mp3"), "2");
}
