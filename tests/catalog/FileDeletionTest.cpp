/*
 * Checks the two steps of deleting catalog files: FilesOfRows turns grid rows into paths with
 * their row numbers, and TrashCatalogFiles hands the paths to a callback and sorts out which rows
 * may go. The callback stands in for the system's trash, and its result decides whether a row is
 * removed or the file is reported as failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "catalog/FileDeletion.h"
#include "platform/StringGrid.h"

using namespace sv;

TEST(FileDeletion, RowsOfTrashedAndMissingFilesGoAndRowsOfRefusedFilesStay) {
    TempTree tree("filedeletion");
    const std::string kept = tree.file("a/kept.mp3", "x");
    const std::string gone = tree.file("a/gone.mp3", "x");
    const std::string refused = tree.file("a/refused.mp3", "x");
    const std::string missing = tree.path("a/missing.mp3");

    std::vector<std::string> handed;
    const FileDeletion result =
        TrashCatalogFiles({{gone, 2}, {missing, 5}, {refused, 7}}, [&](const std::string& path) {
            handed.push_back(path);
            // Returning false means the file is still there, so its row 7 must stay.
            if (path == refused)
                return false;
            std::filesystem::remove(path);
            return true;
        });

    // The trash never sees a file that is not there.
    EXPECT_EQ(handed, (std::vector<std::string>{gone, refused}));
    EXPECT_EQ(result.rowsToRemove, (std::vector<int>{2, 5}));
    EXPECT_EQ(result.failed, (std::vector<std::string>{refused}));
    // Row 5 is removed although its file was missing, but it does not count as trashed.
    EXPECT_EQ(result.trashed, 1);
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST(FileDeletion, FilesOfRowsSkipsRowsOutsideTheGridAndRowsWithoutAFile) {
    platform::StringGrid sg(CatalogMasterColumnCount, 4);
    sg.setCell(ccFilePath, 1, "/m/");
    sg.setCell(ccFileName, 1, "1.mp3");
    sg.setCell(ccFilePath, 3, "/m/b/");
    sg.setCell(ccFileName, 3, "3.mp3");
    // Row 2 is blank, row 0 is the header and row 9 lies outside the four rows. The two files left
    // keep the order asked for.
    const std::vector<FileToDelete> files = FilesOfRows(sg, {3, 2, 0, 9, 1});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "/m/b/3.mp3");
    EXPECT_EQ(files[0].viewRow, 3);
    EXPECT_EQ(files[1].path, "/m/1.mp3");
}
