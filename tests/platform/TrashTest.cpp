#include "platform/Trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "ScopedEnv.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "platform/SafeFile.h"

using namespace sv;

namespace {

namespace fs = std::filesystem;

// The trash of a data folder of the test's own, on the same file system as
// the files it takes.
class Trash : public ::testing::Test {
  protected:
    std::string trashed(const std::string& name) const { return tree.path("data/Trash/files/" + name); }
    std::string info(const std::string& name) const {
        return platform::readWholeFile(tree.path("data/Trash/info/" + name + ".trashinfo"));
    }
    std::size_t infoFiles() const {
        std::error_code ignored;
        const fs::path folder = tree.path("data/Trash/info");
        return fs::exists(folder) ? static_cast<std::size_t>(std::distance(
                                        fs::directory_iterator(folder, ignored), fs::directory_iterator()))
                                  : 0;
    }

    TempTree tree{"trash"};
    test::ScopedEnv data{"XDG_DATA_HOME", tree.folder("data")};
};

// Any bytes fit: the info file keeps the path percent-encoded byte by byte.
TEST_F(Trash, ANameThatIsNotUtf8GoesWithItsPathRecorded) {
    const std::string name = "caf\xE9 #1.mp3";
    const std::string path = tree.file("music/" + name, "audio");
    ASSERT_TRUE(platform::MoveToTrash(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(platform::readWholeFile(trashed(name)), "audio");
    const std::regex form(
        "\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch parts;
    const std::string text = info(name);
    ASSERT_TRUE(std::regex_match(text, parts, form)) << text;
    EXPECT_EQ(parts[1].str(), tree.path("music/") + "caf%E9%20%231.mp3");

    // A second file of that name gets a name of its own; so does a dangling link.
    const std::string again = tree.file("other/" + name, "second");
    ASSERT_TRUE(platform::MoveToTrash(again));
    EXPECT_EQ(platform::readWholeFile(trashed(name + ".2")), "second");
    EXPECT_NE(info(name + ".2").find("Path=" + tree.path("other/")), std::string::npos);
    fs::create_symlink(tree.path("nowhere"), tree.path("dangling"));
    ASSERT_TRUE(platform::MoveToTrash(tree.path("dangling")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(trashed("dangling"))));
}

TEST_F(Trash, WhatCannotGoLeavesNothingInTheTrash) {
    EXPECT_FALSE(platform::MoveToTrash(tree.path("missing.mp3")));
    EXPECT_EQ(infoFiles(), 0u);

    // A file in a folder this user may not change stays where it is.
    const std::string locked = tree.file("locked/a.mp3", "kept");
    for (const char* folder : {"", "data"}) ::chmod(tree.path(folder).c_str(), 0777);
    ::chmod(tree.path("locked").c_str(), 0555);
    const std::optional<bool> refused = RunUnprivileged([&] { return !platform::MoveToTrash(locked); });
    ::chmod(tree.path("locked").c_str(), 0755);
    if (!refused)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*refused);
    EXPECT_EQ(platform::readWholeFile(locked), "kept");
    EXPECT_EQ(infoFiles(), 0u);
}

}  // namespace
