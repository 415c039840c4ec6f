// The copy/move window with its job under the progress dialog: the files of
// the catalog's selection or of the duplicate finder, the destination question,
// the overwrite question and what a move does to the catalog.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogFileNames.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "exchange/DuplicateChecks.h"
#include "exchange/gui/CopyMove.h"
#include "exchange/gui/DuplicateFinder.h"
#include "platform/gui/QtText.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// Each row's folder and name, top to bottom.
std::vector<std::string> CatalogPaths(const platform::StringGrid& grid) {
    // The loop starts at 1 because row 0 is the header. The folder column ends with its separator,
    // so joining the two cells gives a full path such as "/music/A/" + "1.mp3".
    std::vector<std::string> paths;
    for (int row = 1; row < grid.rowCount(); ++row)
        paths.push_back(grid.cell(ccFilePath, row) + grid.cell(ccFileName, row));
    return paths;
}

// Rows count as in the grid, with 1 as the first file, so {2} picks the second file handed to
// SetCatalog.
void SelectCatalogRows(std::vector<int> rows) {
    frmMain->CatalogView().setSelectedRows(std::move(rows));
}

// A file that cannot be opened gives an empty string, the same as an empty file. The tests
// therefore compare with non-empty text, and a missing target fails the comparison.
std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets the widgets directly, for tests that call the click handlers themselves. The values stay in
// the window, so a second click without another Prepare uses the same destination and hierarchy
// choice.
void Prepare(const std::string& destination, bool keepHierarchy) {
    frmCopyMove->edDest->setText(platform::toQString(destination));
    frmCopyMove->cbFolderHierarchy->setChecked(keepHierarchy);
}

}  // namespace

// Replies queued with script().replyAnswer are taken in order by the dialogs that follow, and
// script().asked() records each dialog. Tests note the size of that record before acting and check
// only the growth.
class CopyMoveWindow : public test::ProgramTest {};

TEST_F(CopyMoveWindow, TheCommandShowsTheSourceAndAnEmptyDestinationDisablesCopyAndMove) {
    // These paths need not exist on disk: the test only opens the window and looks at its fields,
    // and neither button is clicked.
    test::SetCatalog(test::FileRows({"/music/A/1.mp3", "/music/B/2.mp3"}, {{ccFileSize, "1"}}));
    SelectCatalogRows({2});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mCopyMove")));
    EXPECT_EQ(frmCopyMove->edSource->text(), QStringLiteral("/music/B/2.mp3"));
    // Calling back() on an empty record would be undefined, so the test stops here if no dialog
    // was shown.
    ASSERT_FALSE(script().asked().empty());
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Modal);
    SelectCatalogRows({1, 2});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mCopyMove")));
    EXPECT_EQ(frmCopyMove->edSource->text(), QStringLiteral("<Multiple files>"));

    // The destination emptied and typed again as a person does.
    frmCopyMove->show();
    ASSERT_TRUE(test::TypeThroughWindow(frmCopyMove->edDest, ""));
    ASSERT_TRUE(test::KeyThroughWindow(frmCopyMove->edDest, Qt::Key_Delete));
    // Both buttons depend on the destination text alone here: empty disables them, "/tmp/x"
    // enables them again, though nothing has been created there.
    EXPECT_FALSE(frmCopyMove->btnCopy->isEnabled());
    EXPECT_FALSE(frmCopyMove->btnMove->isEnabled());
    ASSERT_TRUE(test::TypeThroughWindow(frmCopyMove->edDest, "/tmp/x"));
    EXPECT_TRUE(frmCopyMove->btnCopy->isEnabled());
    EXPECT_TRUE(frmCopyMove->btnMove->isEnabled());
}

TEST_F(CopyMoveWindow, CopyKeepsTheHierarchyAndMakesTheMissingDestination) {
    TempTree tree("copygui");
    const std::string a = tree.file("music/A/1.mp3", "one");
    const std::string b = tree.file("music/B/2.mp3", "two");
    // File a stands in rows 1 and 3, and all three rows are selected. Copied twice, it would meet
    // its own first copy and raise an overwrite question.
    test::SetCatalog(test::FileRows({a, b, a}, {{ccFileSize, "1"}}));
    SelectCatalogRows({1, 2, 3});
    const size_t askedBefore = script().asked().size();
    // No leaves the window open with nothing done; Yes makes the folder.
    script().replyAnswer(platform::DialogAnswer::No);
    // The folder does not exist yet, so each of the two clicks below asks whether to make it. The
    // second click relies on the fields set here.
    Prepare(tree.path("backup"), true);
    frmCopyMove->btnCopyClick();
    EXPECT_FALSE(fs::exists(tree.path("backup")));

    script().replyAnswer(platform::DialogAnswer::Yes);
    frmCopyMove->btnCopyClick();
    // The folder that both sources share falls away: music/A/1.mp3 and music/B/2.mp3 arrive as
    // A/1.mp3 and B/2.mp3 below the destination.
    EXPECT_EQ(Content(tree.path("backup/A/1.mp3")), "one");
    EXPECT_EQ(Content(tree.path("backup/B/2.mp3")), "two");
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(script().asked().size(), askedBefore + 2) << "a repeated row is copied once, unasked";
    EXPECT_EQ(CatalogNames().size(), 3u) << "a copy never changes the catalog";
}

TEST_F(CopyMoveWindow, OverwriteQuestionYesNoCancelInTheJob) {
    TempTree tree("overwritegui");
    std::vector<std::string> sources;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3"}) {
        // Old and new contents differ for each name, so reading a target afterwards tells whether
        // it was replaced. Writing the old files also creates dest, which keeps the question about
        // a missing folder out of the count.
        sources.push_back(tree.file(std::string("src/") + name, std::string("new") + name));
        tree.file(std::string("dest/") + name, "old");
    }
    test::SetCatalog(test::FileRows(sources, {{ccFileSize, "1"}}));
    SelectCatalogRows({1, 2, 3, 4});
    const size_t askedBefore = script().asked().size();
    // One reply per conflict: Yes replaces 1.mp3, No keeps 2.mp3 and Cancel ends the job at 3.mp3.
    // The fourth file gets no question, which makes three in all.
    script().replyAnswer(platform::DialogAnswer::Yes);
    script().replyAnswer(platform::DialogAnswer::No);
    script().replyAnswer(platform::DialogAnswer::Cancel);
    Prepare(tree.path("dest/"), false);
    frmCopyMove->btnCopyClick();

    EXPECT_EQ(Content(tree.path("dest/1.mp3")), "new1.mp3");
    EXPECT_EQ(Content(tree.path("dest/2.mp3")), "old");
    EXPECT_EQ(Content(tree.path("dest/3.mp3")), "old");
    EXPECT_EQ(Content(tree.path("dest/4.mp3")), "old") << "Cancel stops before the next file";
    const auto& asked = script().asked();
    // Must hold before the indexing below: asked[askedBefore] is the first question of this job,
    // the one about 1.mp3. Its text also shows that the trailing slash of "dest/" is not doubled.
    ASSERT_EQ(asked.size(), askedBefore + 3);
    EXPECT_EQ(asked[askedBefore].kind, platform::DialogKind::YesNoCancel);
    EXPECT_EQ(asked[askedBefore].caption, QStringLiteral("Overwrite file?"));
    EXPECT_EQ(asked[askedBefore].text, QStringLiteral("File already exist:\n") +
                                           QString::fromStdString(tree.path("dest/1.mp3")) +
                                           QStringLiteral("\nOverwrite it?"));
    // A cancelled job must take its progress dialog down as well.
    EXPECT_FALSE(frmProgress->isVisible());
}

TEST_F(CopyMoveWindow, TheRowsOfMovedFilesFollowThemAndTheOthersStayAsTheyWere) {
    TempTree tree("movegui");
    const std::string moved = tree.file("music/A/1.mp3", "one");
    const std::string blocked = tree.file("music/B/2.mp3", "two");
    const std::string unselected = tree.file("music/C/3.mp3", "three");
    // Gives blocked a conflict in the flat move, where its target is dest/2.mp3, and makes the
    // destination exist beforehand.
    tree.file("dest/2.mp3", "old");
    // The moved file has rows 1 and 4 but only row 1 gets selected. Row 4 must follow the file
    // too, or the catalog would name a path that no longer exists.
    test::SetCatalog(test::FileRows({moved, blocked, unselected, moved}, {{ccFileSize, "1"}}));
    SelectCatalogRows({1, 2});
    // Both flags start opposite to the values expected after the move, so the checks below prove
    // that the move itself set them.
    CatalogSaved = true;
    ExplorerOutdated = false;
    const size_t askedBefore = script().asked().size();
    script().replyAnswer(platform::DialogAnswer::No);  // keep dest/2.mp3
    // Typed and clicked as a person does: the destination, the hierarchy off, Move.
    frmCopyMove->show();
    ASSERT_TRUE(test::TypeThroughWindow(frmCopyMove->edDest, tree.path("dest")));
    // The toggle only flips the box, so its starting state is asserted first; from an unchecked
    // box the same click would turn the hierarchy on.
    ASSERT_TRUE(frmCopyMove->cbFolderHierarchy->isChecked());
    ASSERT_TRUE(test::ToggleThroughWindow(frmCopyMove->cbFolderHierarchy));
    ASSERT_TRUE(test::ClickThroughWindow(frmCopyMove->btnMove));

    EXPECT_FALSE(fs::exists(moved));
    EXPECT_EQ(Content(tree.path("dest/1.mp3")), "one");
    EXPECT_EQ(Content(blocked), "two");
    // The one dialog is the overwrite question for 2.mp3. A list of failures would have made it
    // two.
    EXPECT_EQ(script().asked().size(), askedBefore + 1) << "a file the user kept is no failure";
    // Both rows of the moved file name its new place; the kept and the unselected file keep theirs.
    const std::vector<std::string> afterFlatMove = {tree.path("dest/1.mp3"), blocked, unselected,
                                                    tree.path("dest/1.mp3")};
    EXPECT_EQ(CatalogPaths(frmMain->CatalogView()), afterFlatMove);
    // The view and the master grid are compared separately, since a move that updated only one
    // would leave them with different paths.
    EXPECT_EQ(CatalogPaths(frmMain->CatalogMaster()), afterFlatMove);
    EXPECT_FALSE(CatalogSaved);
    EXPECT_TRUE(ExplorerOutdated);

    // With the hierarchy kept the row follows its file into the rebuilt folders.
    SelectCatalogRows({3});
    script().replyAnswer(platform::DialogAnswer::Yes);  // make the destination
    frmCopyMove->show();
    ASSERT_TRUE(test::TypeThroughWindow(frmCopyMove->edDest, tree.path("tree")));
    // The window keeps the unchecked box from the first move, so this toggle switches the
    // hierarchy on.
    ASSERT_FALSE(frmCopyMove->cbFolderHierarchy->isChecked());
    ASSERT_TRUE(test::ToggleThroughWindow(frmCopyMove->cbFolderHierarchy));
    ASSERT_TRUE(frmCopyMove->cbFolderHierarchy->isChecked());
    ASSERT_TRUE(test::ClickThroughWindow(frmCopyMove->btnMove));
    // With a single source no folder is dropped: the absolute path, starting with its slash, is
    // appended whole to the destination. The copy test above, with two sources, loses the shared
    // part instead.
    const std::string kept = tree.path("tree") + unselected;
    EXPECT_EQ(Content(kept), "three");
    const std::vector<std::string> afterTreeMove = {tree.path("dest/1.mp3"), blocked, kept,
                                                    tree.path("dest/1.mp3")};
    EXPECT_EQ(CatalogPaths(frmMain->CatalogView()), afterTreeMove);
    EXPECT_EQ(CatalogPaths(frmMain->CatalogMaster()), afterTreeMove);
}

TEST_F(CopyMoveWindow, TheDuplicateFinderHandsOverItsCheckedFilesAndFailuresAreListed) {
    TempTree tree("dupmove");
    const std::string first = tree.file("a/s.mp3", "1");
    const std::string second = tree.file("b/s.mp3", "2");
    // Only the path is formed and no file is written, so moving this one has to fail.
    const std::string missing = tree.path("c/s.mp3");
    test::SetCatalog(test::FileRows({first, second, missing}, {{ccFileSize, "1"}}));
    for (size_t i = 0; i < frmDupFinder->criterionBoxes.size(); ++i)
        frmDupFinder->criterionBoxes[i]->setChecked(i == dcFileName);
    frmDupFinder->btnSearchClick();
    // The header plus three files named s.mp3, which form one group because only the file name is
    // compared.
    ASSERT_EQ(frmDupFinder->sg.rowCount(), 4);
    SetDuplicateChecked(frmDupFinder->sg, 2, true, 0);
    SetDuplicateChecked(frmDupFinder->sg, 3, true, 0);
    // The finder is open while Move runs, and the job takes its checked rows, the second and the
    // missing file. No catalog row is selected in this test.
    frmDupFinder->show();
    const size_t askedBefore = script().asked().size();
    Prepare(tree.path("out"), true);
    script().replyAnswer(platform::DialogAnswer::Yes);  // make the destination
    frmCopyMove->btnMoveClick();
    frmDupFinder->hide();

    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(Content(tree.path("out/b/s.mp3")), "2");
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(CatalogPaths(frmMain->CatalogView()),
              (std::vector<std::string>{first, tree.path("out/b/s.mp3"), missing}))
        << "the row of the moved duplicate follows it";
    const auto& asked = script().asked();
    // The first dialog asks about making the folder and the second lists the failure. The missing
    // file keeps its old row, as the catalog check above shows.
    ASSERT_EQ(asked.size(), askedBefore + 2);
    EXPECT_EQ(asked.back().kind, platform::DialogKind::Error);
    EXPECT_TRUE(asked.back().text.contains(QString::fromStdString(missing)));
}

TEST_F(CopyMoveWindow, TwoFilesOfOneNameMovedFlatAskNothingAndLoseNothing) {
    TempTree tree("samename");
    const std::string first = tree.file("music/A/01 Track 1.flac", "first");
    const std::string second = tree.file("music/B/01 Track 1.flac", "second");
    // Without the hierarchy both files aim at dest/01 Track 1.flac. The first in catalog order
    // gets the name and the second must stay where it is, since replacing would destroy a file
    // moved moments before.
    test::SetCatalog(test::FileRows({first, second}, {{ccFileSize, "1"}}));
    SelectCatalogRows({1, 2});
    const size_t askedBefore = script().asked().size();
    script().replyAnswer(platform::DialogAnswer::Yes);  // a stray overwrite question would take it
    Prepare(tree.folder("dest"), false);
    frmCopyMove->btnMoveClick();

    EXPECT_EQ(Content(tree.path("dest/01 Track 1.flac")), "first");
    EXPECT_EQ(Content(second), "second");
    const auto& asked = script().asked();
    // Guards the back() below and shows that the clash was reported without asking, although a Yes
    // was waiting.
    ASSERT_EQ(asked.size(), askedBefore + 1) << "no overwrite question, only the list afterwards";
    EXPECT_EQ(asked.back().kind, platform::DialogKind::Error);
    EXPECT_TRUE(
        asked.back().text.contains(QString::fromStdString(second + ": goes to the same target as " + first)));
    // Only the first row changes; the second still names the file that was left behind.
    EXPECT_EQ(CatalogPaths(frmMain->CatalogView()),
              (std::vector<std::string>{tree.path("dest/01 Track 1.flac"), second}));
}
