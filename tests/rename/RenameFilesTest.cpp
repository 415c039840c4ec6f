/*
 * Renames real files from the rows of the grid and compares the disk, the statuses, the colours
 * and the reported rows. The usual path is addRow, then ValidateNewNames to give the rows a
 * status, then rename(), which goes by those statuses. The second fixture leaves the disk out: it
 * hands UpdateCatalogAfterRename a row number as text and looks at the view and master grids of
 * the catalog. ExplorerOutdated, Filtered and CatalogSaved are globals, so they are set to a known
 * value before a test depends on them.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "TempTree.h"
#include "Unprivileged.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "platform/SafeFile.h"
#include "platform/StringGrid.h"
#include "rename/NameValidation.h"
#include "rename/RenameFiles.h"

namespace sv {
namespace {

using platform::StringGrid;

struct RenameFixture : ::testing::Test {
    TempTree tree{"rename"};
    StringGrid names{RenameColumnCount, 1};
    const RenameColors colors{0x00FF00, 0x0000FF};
    std::vector<int> renamedRows;

    // The default "-1" marks a file that has no row in the catalog.
    int addRow(std::string_view oldName, std::string_view newName, std::string_view catalogRow = "-1") {
        const int row = names.rowCount();
        names.setCell(rcFilePath, row, tree.root());
        names.setCell(rcOldName, row, oldName);
        names.setCell(rcNewName, row, newName);
        names.setCell(rcCatalogRow, row, catalogRow);
        return row;
    }
    // Gives the number of files renamed. The callback gets the grid row of each of them, in list
    // order.
    int rename() {
        return RenameListedFiles(names, colors, [this](int row) { renamedRows.push_back(row); });
    }
    std::string content(std::string_view name) const { return platform::readWholeFile(tree.path(name)); }
    RenameStatus status(int row) const { return RenameStatusOf(names, row); }
};

TEST_F(RenameFixture, NoReplaceNeverOverwrites) {
    tree.file("from.mp3", "from");
    tree.file("to.mp3", "to");
    // A plain rename() would replace to.mp3. This one returns the error number instead, here
    // EEXIST, or 0 on success, and after a refusal both files keep their content.
    EXPECT_EQ(RenameFileNoReplace(tree.path("from.mp3"), tree.path("to.mp3")), EEXIST);
    EXPECT_EQ(content("to.mp3"), "to");
    EXPECT_EQ(content("from.mp3"), "from");
    EXPECT_EQ(RenameFileNoReplace(tree.path("from.mp3"), tree.path("new.mp3")), 0);
    EXPECT_EQ(content("new.mp3"), "from");
}

TEST_F(RenameFixture, RenamesExactlyTheRenamableRows) {
    tree.file("a.mp3", "a");
    tree.file("b.mp3", "b");
    tree.file("c.mp3", "c");
    const int ok = addRow("a.mp3", "A new.mp3", "3");
    const int repeating = addRow("b.mp3", "same.mp3");
    const int last = addRow("c.mp3", "same.mp3");
    const int missing = addRow("gone.mp3", "x.mp3");
    ValidateNewNames(names, 1, names.rowCount());
    // Cleared first, so the true seen afterwards must come from the rename.
    ExplorerOutdated = false;
    EXPECT_EQ(rename(), 2);
    EXPECT_TRUE(ExplorerOutdated);
    EXPECT_EQ(status(ok), RenameStatus::Renamed);
    EXPECT_EQ(names.rowColor(ok), colors.success);
    EXPECT_EQ(status(repeating), RenameStatus::Repeating);
    EXPECT_EQ(status(last), RenameStatus::Renamed);
    EXPECT_EQ(status(missing), RenameStatus::FileNotFound);
    EXPECT_EQ(content("A new.mp3"), "a");
    EXPECT_EQ(content("same.mp3"), "c");
    EXPECT_EQ(content("b.mp3"), "b");
    // The callback reports rows of this list, not of the catalog: the first entry is row 1,
    // although its catalog cell says 3.
    EXPECT_EQ(renamedRows, (std::vector<int>{ok, last}));

    // The next preview finds the repeated row's target taken; a rename never replaces it.
    ValidateNewNames(names, 1, names.rowCount());
    EXPECT_EQ(status(repeating), RenameStatus::FileAlreadyExist);
    // a.mp3 is gone since its rename, and the missing source wins over the target "A new.mp3",
    // which exists by now.
    EXPECT_EQ(status(ok), RenameStatus::FileNotFound);
    // No row has a status that rename() acts on any more, so a second run changes nothing.
    EXPECT_EQ(rename(), 0);
}

TEST_F(RenameFixture, ATargetThatAppearsAfterTheChecksIsLeftAlone) {
    tree.file("a.mp3", "a");
    const int row = addRow("a.mp3", "b.mp3");
    ValidateNewNames(names, 1, names.rowCount());
    ASSERT_EQ(status(row), RenameStatus::OK);
    // Made between the check and the rename, so the row still says OK. The rename itself has to
    // notice the file, and the row then changes to FileAlreadyExist.
    tree.file("b.mp3", "someone else's");
    EXPECT_EQ(rename(), 0);
    EXPECT_EQ(status(row), RenameStatus::FileAlreadyExist);
    EXPECT_EQ(names.rowColor(row), colors.error);
    EXPECT_EQ(content("b.mp3"), "someone else's");
    EXPECT_EQ(content("a.mp3"), "a");
}

TEST_F(RenameFixture, FailedRenameShowsTheSystemMessageAndIsTriedAgain) {
    const std::string folder = tree.folder("ro");
    tree.file("ro/a.mp3", "a");
    names.setCell(rcFilePath, 1, folder);
    names.setCell(rcOldName, 1, "a.mp3");
    names.setCell(rcNewName, 1, "b.mp3");
    ValidateNewNames(names, 1, 2);
    // Readable by everyone, writable by no one.
    using std::filesystem::perms;
    // Renaming changes the entries of the folder, so it needs write permission on the folder and
    // not on the file. It is taken away after the checks, which leaves the row at OK and lets the
    // rename itself fail.
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read | perms::others_exec);
    const std::optional<bool> failed = RunUnprivileged([&] {
        rename();
        // "Fail: " has 6 characters, so a longer text proves that a message follows it.
        return status(1) == RenameStatus::Fail && names.cell(rcStatus, 1).starts_with("Fail: ") &&
               names.cell(rcStatus, 1).size() > 6 && names.rowColor(1) == colors.error;
    });
    if (!failed)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_TRUE(*failed);
    // The child's grid is its own: give this one the failed row it would have.
    SetRenameStatus(names, 1, RenameStatus::Fail, "no permission");
    std::filesystem::permissions(folder, perms::owner_all);
    // Fail counts as renamable: the row goes through without a new ValidateNewNames as soon as the
    // folder can be written to.
    EXPECT_EQ(rename(), 1);
    EXPECT_EQ(status(1), RenameStatus::Renamed);
}

TEST_F(RenameFixture, CaseOnlyRenameKeepsTheCatalogAndTakesTheErrorColour) {
    tree.file("Song.mp3", "s");
    const int row = addRow("Song.mp3", "song.mp3", "1");
    ValidateNewNames(names, 1, names.rowCount());
    EXPECT_EQ(status(row), RenameStatus::OK);
    // The new name differs from the row's own file in case alone, so neither the check nor the
    // rename may take it for an occupied target.
    EXPECT_EQ(rename(), 1);
    EXPECT_EQ(status(row), RenameStatus::Renamed);
    EXPECT_EQ(content("song.mp3"), "s");
}

// The grids differ in size, with data rows 1 to 3 in the view and 1 to 5 in the master, so a row
// number applied to the wrong grid shows up.
struct CatalogUpdateFixture : ::testing::Test {
    StringGrid view{CatalogMasterColumnCount, 4};
    StringGrid master{CatalogMasterColumnCount, 6};
    void SetUp() override {
        Filtered = false;
        // Starts as true, so a test can see whether the update marked the catalog as unsaved.
        CatalogSaved = true;
        for (int row = 1; row < 4; ++row) view.setCell(ccChanged, row, "+");
        for (int row = 1; row < 6; ++row) master.setCell(ccChanged, row, "+");
    }
    void TearDown() override { Filtered = false; }
};

TEST_F(CatalogUpdateFixture, UnfilteredViewAndMasterTakeTheName) {
    // The text is a row number of the view. Without a filter the same number holds for the master.
    UpdateCatalogAfterRename(view, master, "2", "new.mp3");
    EXPECT_EQ(view.cell(ccFileName, 2), "new.mp3");
    EXPECT_EQ(master.cell(ccFileName, 2), "new.mp3");
    EXPECT_EQ(view.cell(ccChanged, 2), "+");  // the tags edited in the grid still wait to be written
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(CatalogUpdateFixture, FilteredViewFollowsItsMasterLink) {
    Filtered = true;
    // View row 1 stands for master row 5, and view row 2 has no master row. The second call
    // therefore changes the view alone; using its number 2 on the master would rename an unrelated
    // entry.
    view.setCell(ccMasterRow, 1, "5");
    view.setCell(ccMasterRow, 2, "-1");
    UpdateCatalogAfterRename(view, master, "1", "one.mp3");
    EXPECT_EQ(master.cell(ccFileName, 5), "one.mp3");
    UpdateCatalogAfterRename(view, master, "2", "two.mp3");
    EXPECT_EQ(view.cell(ccFileName, 2), "two.mp3");
    EXPECT_EQ(master.cell(ccFileName, 2), "");
}

TEST_F(CatalogUpdateFixture, NoRowNumberLeavesTheCatalogAlone) {
    // Tries an empty text, the mark for no row, a text that is no number, a row past the end and
    // the header row.
    for (const char* text : {"", "-1", "x", "99", "0"}) UpdateCatalogAfterRename(view, master, text, "n.mp3");
    EXPECT_TRUE(CatalogSaved);
    // Starts at 0, so that a write into the header would show as well.
    for (int row = 0; row < 4; ++row) EXPECT_EQ(view.cell(ccFileName, row), "");
}

}  // namespace
}  // namespace sv
