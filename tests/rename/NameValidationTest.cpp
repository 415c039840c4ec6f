/*
 * Runs the name checks of the renaming grid against real files in a temporary folder and compares
 * the status left on the rows. A test puts files on disk, lists old and new names as grid rows,
 * calls ValidateNewNames on a range of rows or CheckHandEditedName on a single one, and compares
 * the RenameStatus that results. Row 0 is the header, so data rows start at 1. The last tests
 * cover how statuses turn into row colours and displayed texts; the language file set there is
 * program-wide state and has to be put back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempTree.h"
#include "Unprivileged.h"
#include "lang/Lang.h"
#include "platform/SafeFile.h"
#include "platform/StringGrid.h"
#include "rename/NameValidation.h"

namespace sv {
namespace {

using platform::StringGrid;

struct NamesFixture : ::testing::Test {
    TempTree tree{"names"};
    StringGrid names{RenameColumnCount, 1};

    // The row count before the first setCell is the index of the new row, and writing a cell there
    // makes the grid grow: with the header alone the first call gives row 1, the next one row 2.
    // An empty folder stands for the root of the temporary tree.
    int addRow(std::string_view oldName, std::string_view newName, std::string folder = {}) {
        const int row = names.rowCount();
        names.setCell(rcFilePath, row, folder.empty() ? tree.root() : folder);
        names.setCell(rcOldName, row, oldName);
        names.setCell(rcNewName, row, newName);
        return row;
    }
    RenameStatus status(int row) const { return RenameStatusOf(names, row); }
};

TEST_F(NamesFixture, EveryStatusOfTheChecks) {
    // Every old name in the table except missing.mp3 gets a file, so the other refusals come from
    // the new name and not from a missing source.
    for (const char* file : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3", "g.mp3", "h.mp3", "i.mp3",
                             "taken.mp3", "j.mp3", "k.mp3", "l.mp3", "m.mp3"})
        tree.file(file, "x");
    tree.folder("folder.mp3");
    // 252 letters and the 4 characters of the extension make 256 bytes, one more than the 255 that
    // common Linux file systems allow for a name.
    const std::string longName = std::string(252, 'n') + ".mp3";
    const struct {
        const char* oldName;
        // A std::string, because one new name holds a zero byte: its length of 8 is given, as a
        // plain C string would end after "nul". The pair same.mp3 and SAME.mp3 shows that new
        // names are compared without regard to case.
        std::string newName;
        RenameStatus expected;
    } cases[] = {
        {"missing.mp3", "new.mp3", RenameStatus::FileNotFound},
        {"a.mp3", "a.mp3", RenameStatus::FileAlreadyExist},
        {"b.mp3", "taken.mp3", RenameStatus::FileAlreadyExist},
        {"c.mp3", "folder.mp3", RenameStatus::FileAlreadyExist},
        {"d.mp3", "same.mp3", RenameStatus::Repeating},
        {"e.mp3", "SAME.mp3", RenameStatus::OK},  // the last of a repeated name goes on
        {"f.mp3", "what?.mp3", RenameStatus::IllegalCharacter},
        {"g.mp3", "sub/dir.mp3", RenameStatus::IllegalCharacter},
        {"h.mp3", std::string("nul\0.mp3", 8), RenameStatus::IllegalCharacter},
        {"i.mp3", "bad\xFF.mp3", RenameStatus::IllegalCharacter},
        {"j.mp3", ".mp3", RenameStatus::InvalidName},
        {"k.mp3", "", RenameStatus::InvalidName},
        {"l.mp3", longName, RenameStatus::NameTooLong},
        {"m.mp3", "pipe|ok.mp3", RenameStatus::OK},
    };
    for (const auto& c : cases) addRow(c.oldName, c.newName);
    // The end of the range is exclusive, so 1 to rowCount() covers the data rows.
    ValidateNewNames(names, 1, names.rowCount());
    // Case i sits on row i + 1, below the header, so row 2 is a.mp3 and row 6 is e.mp3 in the text
    // checks that follow.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(status(static_cast<int>(i) + 1), cases[i].expected) << cases[i].oldName;
    EXPECT_EQ(names.cell(rcStatus, 2), "File Already Exist");
    EXPECT_EQ(names.cell(rcStatus, 6), "OK");
    // Two OK rows out of fourteen are enough; the refused ones do not block the command.
    EXPECT_TRUE(RenameCommandAvailable(names));
}

TEST_F(NamesFixture, CaseChangesPassOnlyForTheFileItself) {
    // The test needs a case-sensitive file system, as Other.mp3 and other.mp3 have to be two
    // separate files.
    tree.file("Song.mp3", "x");
    tree.file("Other.mp3", "y");
    tree.file("other.mp3", "z");
    const int caseOnly = addRow("Song.mp3", "song.mp3");
    const int otherFile = addRow("Other.mp3", "other.mp3");
    ValidateNewNames(names, 1, names.rowCount());
    EXPECT_EQ(status(caseOnly), RenameStatus::OK);
    EXPECT_EQ(status(otherFile), RenameStatus::FileAlreadyExist);
}

TEST_F(NamesFixture, AHardLinkOfTheFileIsAnotherName) {
    const std::string file = tree.file("one.mp3", "x");
    // Both names now lead to one inode, so file identity alone would take two.mp3 for the row's
    // own file. POSIX rename() does nothing for two links of one file and still reports success,
    // so the name has to count as taken.
    ASSERT_EQ(::link(file.c_str(), tree.path("two.mp3").c_str()), 0);
    const int row = addRow("one.mp3", "two.mp3");
    ValidateNewNames(names, 1, names.rowCount());
    EXPECT_EQ(status(row), RenameStatus::FileAlreadyExist);
}

TEST_F(NamesFixture, RowsOutsideTheRangeKeepTheirStatus) {
    tree.file("a.mp3");
    addRow("a.mp3", "x.mp3");
    addRow("a.mp3", "x.mp3");
    ValidateNewNames(names, 2, 3);
    EXPECT_EQ(status(1), RenameStatus::None);
    EXPECT_EQ(status(2), RenameStatus::OK);  // the earlier row is not among the checked ones
    EXPECT_FALSE(RenameCommandAvailable(names) && status(1) != RenameStatus::None);
}

TEST_F(NamesFixture, AFolderThatCannotBeListedIsAskedNameByName) {
    const std::string locked = tree.folder("locked");
    tree.file("locked/in.mp3");
    using std::filesystem::perms;
    // Execute permission alone lets a known name be looked up in the folder, while reading its
    // list of entries fails. The file is made before this, as adding one needs write permission.
    std::filesystem::permissions(locked, perms::owner_exec | perms::group_exec | perms::others_exec);
    const int row = addRow("in.mp3", "out.mp3", locked);
    // Without read permission the folder cannot be listed; its names are still found.
    const std::optional<bool> found = RunUnprivileged([&] {
        // The statuses land in the child's copy of the grid, so the verdict has to leave as the
        // return value.
        ValidateNewNames(names, 1, names.rowCount());
        return status(row) == RenameStatus::OK;
    });
    if (!found)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_TRUE(*found);
}

TEST_F(NamesFixture, HandEditCheck) {
    tree.file("a.mp3");
    tree.file("b.mp3");
    const int edited = addRow("a.mp3", "b.mp3");
    const int other = addRow("b.mp3", "c.mp3");
    // The last argument is the text before the edit; the grid already holds the new one. b.mp3
    // counts as taken although the other row is going to rename that file to c.mp3.
    EXPECT_EQ(CheckHandEditedName(names, edited, "x.mp3"), RenameStatus::FileAlreadyExist);
    EXPECT_EQ(CheckHandEditedName(names, edited, "b.mp3"), RenameStatus::None);  // unchanged
    // Meets the c.mp3 of the other row, differing only in case.
    names.setCell(rcNewName, edited, "C.mp3");
    EXPECT_EQ(CheckHandEditedName(names, edited, "b.mp3"), RenameStatus::Repeating);
    names.setCell(rcNewName, edited, "a<b.mp3");
    EXPECT_EQ(CheckHandEditedName(names, edited, "b.mp3"), RenameStatus::IllegalCharacter);
    for (const char* invalid : {"", ".mp3"}) {
        names.setCell(rcNewName, edited, invalid);
        EXPECT_EQ(CheckHandEditedName(names, edited, "b.mp3"), RenameStatus::InvalidName) << invalid;
    }
    names.setCell(rcNewName, edited, "fine.mp3");
    EXPECT_EQ(CheckHandEditedName(names, edited, "b.mp3"), RenameStatus::ByHand);
    // A row whose file was not found gets None even for a usable new name, so an edit by hand does
    // not turn it into ByHand.
    SetRenameStatus(names, other, RenameStatus::FileNotFound);
    names.setCell(rcNewName, other, "zzz.mp3");
    EXPECT_EQ(CheckHandEditedName(names, other, "c.mp3"), RenameStatus::None);
}

TEST_F(NamesFixture, ColoursFollowTheCodesNotTheTexts) {
    const RenameColors colors{0x00FF00, 0x0000FF};
    for (RenameStatus s :
         {RenameStatus::OK, RenameStatus::ByHand, RenameStatus::Renamed, RenameStatus::None}) {
        const int row = addRow("a", "b");
        if (s != RenameStatus::None)
            SetRenameStatus(names, row, s);
    }
    // Blanking the text leaves the status code in place, and the colour goes by the code.
    names.setCell(rcStatus, 1, "");  // a translation that shows no text
    ColorRenameStatus(names, colors);
    EXPECT_EQ(names.rowColor(1), colors.success);
    EXPECT_EQ(names.rowColor(2), colors.success);
    // Renamed takes the error colour here, although RenameListedFiles leaves a row it has just
    // renamed in the success colour.
    EXPECT_EQ(names.rowColor(3), colors.error);
    EXPECT_EQ(names.rowColor(4), std::nullopt);
    ClearRenameColors(names);
    EXPECT_EQ(names.rowColor(1), std::nullopt);
}

// Every status shows the text of its own key, so each can be translated.
TEST_F(NamesFixture, EveryStatusTextComesFromTheLanguageFile) {
    const RenameStatus statuses[] = {RenameStatus::FileNotFound, RenameStatus::FileAlreadyExist,
                                     RenameStatus::Repeating,    RenameStatus::IllegalCharacter,
                                     RenameStatus::OK,           RenameStatus::ByHand,
                                     RenameStatus::Renamed,      RenameStatus::InvalidName,
                                     RenameStatus::Fail,         RenameStatus::NameTooLong};
    // A status with code n gets the line n=Ln, so the text shown tells which key it was read from.
    std::string language = "[Strings]\n";
    for (RenameStatus status : statuses)
        language +=
            std::to_string(static_cast<int>(status)) + "=L" + std::to_string(static_cast<int>(status)) + "\n";
    setLangIni(tree.file("Test.lng", language));
    const std::string english =
        platform::readWholeFile(std::string(SV_SOURCE_DIR) + "/Languages/English.lng");
    for (RenameStatus status : statuses) {
        const std::string key = std::to_string(static_cast<int>(status));
        EXPECT_EQ(RenameStatusText(status), "L" + key);
        // The line break in front ties the search to the start of a line; without it key 1 would
        // also be found inside 11=.
        EXPECT_NE(english.find("\n" + key + "="), std::string::npos) << "no key " << key << " in English.lng";
    }
    // The setting outlives the test, so it is put back. With no language file the text comes from
    // the built-in English.
    setLangIni(std::string(NoLanguageFile));
    EXPECT_EQ(RenameStatusText(RenameStatus::NameTooLong), "Name Too Long");
}

}  // namespace
}  // namespace sv
