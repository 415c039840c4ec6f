/*
 * Pins down how paths are split and joined and where the program's folders lie. The splitting and
 * delimiter tests work on plain strings. The folder tests set environment variables through
 * ScopedEnv, and the last test compares the reported executable folder with the disk.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ScopedEnv.h"

using namespace sv::platform;
using sv::test::ScopedEnv;

namespace {

// One path and the parts expected of it: the folder keeps its trailing slash and the extension its
// dot.
struct PathCase {
    std::string path;
    std::string name;
    std::string folder;
    std::string extension;
};

TEST(Paths, SplitsPathsIntoFolderNameAndExtension) {
    // Only the last dot of the file name starts the extension, so the dot in a.dir is ignored and
    // song.tar.gz gives .gz. A name that begins with its only dot, such as .hidden, is all
    // extension.
    const PathCase cases[] = {
        {"/music/a/song.mp3", "song.mp3", "/music/a/", ".mp3"},
        {"song.tar.gz", "song.tar.gz", "", ".gz"},
        {"/music/a.dir/noext", "noext", "/music/a.dir/", ""},
        {"/music/a/", "", "/music/a/", ""},
        {"/", "", "/", ""},
        {"", "", "", ""},
        {"trailingdot.", "trailingdot.", "", "."},
        {"/x/.hidden", ".hidden", "/x/", ".hidden"},
        {"/ä/Ünïcode.FLAC", "Ünïcode.FLAC", "/ä/", ".FLAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(extractFileName(c.path), c.name);
        EXPECT_EQ(extractFilePath(c.path), c.folder);
        EXPECT_EQ(extractFileExt(c.path), c.extension);
    }
}

TEST(Paths, TrailingDelimiter) {
    EXPECT_EQ(includeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(includeTrailingPathDelimiter("/a/"), "/a/");
    // An empty path becomes the root when a delimiter is added, but stays empty when one is
    // removed; the root itself keeps its slash.
    EXPECT_EQ(includeTrailingPathDelimiter(""), "/");
    EXPECT_EQ(excludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(excludeTrailingPathDelimiter("/a"), "/a");
    EXPECT_EQ(excludeTrailingPathDelimiter("/"), "/");
    EXPECT_EQ(excludeTrailingPathDelimiter(""), "");
    EXPECT_TRUE(isAbsolutePath("/a"));
    EXPECT_FALSE(isAbsolutePath("a/b"));
    EXPECT_FALSE(isAbsolutePath(""));
}

TEST(Paths, XdgFoldersHonourVariablesAndIgnoreRelativeOnes) {
    // Stays set for both halves of the test, because the fallback folders are built from it.
    ScopedEnv home("HOME", "/home/tester");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg/");
        ScopedEnv data("XDG_DATA_HOME", "/data");
        ScopedEnv state("XDG_STATE_HOME", "/state");
        // The trailing slash of "/cfg/" is dropped here, so adding the program's folder doesn't
        // double it.
        EXPECT_EQ(xdgConfigHome(), "/cfg");
        EXPECT_EQ(programConfigFolder(), "/cfg/Sonvela/");
        EXPECT_EQ(programDataFolder(), "/data/Sonvela/");
        EXPECT_EQ(programStateFolder(), "/state/Sonvela/");
    }
    // Each of these values must lead to the defaults below HOME; a relative folder would otherwise
    // depend on the working directory.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        ScopedEnv config("XDG_CONFIG_HOME", ignored);
        ScopedEnv data("XDG_DATA_HOME", ignored);
        ScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(programConfigFolder(), "/home/tester/.config/Sonvela/");
        EXPECT_EQ(programDataFolder(), "/home/tester/.local/share/Sonvela/");
        EXPECT_EQ(programStateFolder(), "/home/tester/.local/state/Sonvela/");
    }
}

TEST(Paths, ExecutableFolderHoldsThisTest) {
    const std::string folder = executableFolder();
    // Stops the test on an empty result, which is not absolute, before back() is called on it.
    ASSERT_TRUE(isAbsolutePath(folder));
    EXPECT_EQ(folder.back(), PathDelim);
    // Ties the test to the name of its executable: renaming the platform_test target means
    // changing this too.
    EXPECT_TRUE(std::filesystem::exists(folder + "platform_test"));
}

}  // namespace
