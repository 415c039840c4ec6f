/*
 * Checks the list of recently opened catalogs: how a path enters it, how an entry looks in a menu,
 * and how the list is saved and read back. The newest path stands first, and the position of an
 * entry matters both for its look and for its stored value. The storage test works on one settings
 * store from start to end, so each step builds on what the step before left there.
 */
#include "catalog/RecentCatalogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempTree.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// Both ends are included, so Paths(4, 4) gives one path. The storage test uses it for input and
// for expected results alike.
std::vector<std::string> Paths(int first, int last) {
    std::vector<std::string> paths;
    for (int i = first; i <= last; ++i) paths.push_back("/cat/" + std::to_string(i) + ".svl");
    return paths;
}

TEST(RecentCatalogs, NewPathsGoOnTopAndTheListKeepsNine) {
    std::vector<std::string> recent;
    // Ten paths go into a list of nine, so the oldest, number 1, drops off the end and number 2
    // becomes the last.
    for (const std::string& path : Paths(1, 10)) AddRecentCatalog(recent, path);
    ASSERT_EQ(recent.size(), MaxRecentCatalogs);
    EXPECT_EQ(recent.front(), "/cat/10.svl");
    EXPECT_EQ(recent.back(), "/cat/2.svl");

    // Entry 4 moves to the top without a second entry; the others keep their order.
    const std::string fourth = recent[4];
    // Index 4 of 10, 9, 8, 7, 6 is "/cat/6.svl". It is passed as a copy, so the argument does not
    // depend on an element of the vector being rearranged.
    AddRecentCatalog(recent, fourth);
    EXPECT_EQ(recent,
              (std::vector<std::string>{"/cat/6.svl", "/cat/10.svl", "/cat/9.svl", "/cat/8.svl", "/cat/7.svl",
                                        "/cat/5.svl", "/cat/4.svl", "/cat/3.svl", "/cat/2.svl"}));
    // Linux file names differ by case: both stay.
    AddRecentCatalog(recent, "/cat/6.SVL");
    EXPECT_EQ(recent[0], "/cat/6.SVL");
    EXPECT_EQ(recent[1], "/cat/6.svl");
}

TEST(RecentCatalogs, ItemsShowNameAndPathMissingFilesAndTheCurrentOne) {
    // The arguments are the path, its position, the current catalog and whether the file exists.
    // Position 2 is bold here because its path equals the current one.
    const RecentItemLook found = DescribeRecentItem("/music/rock.svl", 2, "/music/rock.svl", true);
    EXPECT_EQ(found.caption, "[rock.svl] - /music/rock.svl");
    EXPECT_TRUE(found.enabled);
    EXPECT_TRUE(found.bold);
    EXPECT_TRUE(found.setHint);

    const RecentItemLook missing = DescribeRecentItem("/music/gone.svl", 0, RecentMenusOnly, false);
    EXPECT_EQ(missing.caption, "[Not Found] - /music/gone.svl");
    EXPECT_FALSE(missing.enabled);
    EXPECT_TRUE(missing.bold);  // redrawn without a path: the top entry is the current one
    EXPECT_FALSE(missing.setHint);

    // The comparison with the current path respects case, so "Rock.svl" is not "rock.svl". With
    // RecentMenusOnly there is no path to compare, and an entry at position 1 stays plain.
    EXPECT_FALSE(DescribeRecentItem("/music/Rock.svl", 1, "/music/rock.svl", true).bold);
    EXPECT_FALSE(DescribeRecentItem("/a.svl", 1, RecentMenusOnly, true).bold);
}

TEST(RecentCatalogs, TheListIsStoredWithoutMissingFilesAndReadBackInOrder) {
    const TempTree tree("recent");
    const fs::path home = tree.dir();
    SettingsStore store((home / "settings.ini").string());
    // Replaces the look at the disk, so no catalog files are needed; just number 2 counts as
    // missing.
    const auto exists = [](const std::string& path) { return path != "/cat/2.svl"; };

    // No catalog is open here, so the last opened path is what gets stored under "Recent". In the
    // next call an open catalog takes precedence over it.
    StoreRecentCatalogs(store, Paths(1, 3), "", "/opened/last.svl", exists);
    EXPECT_EQ(ReadRecentCatalogs(store), (std::vector<std::string>{"/cat/1.svl", "/cat/3.svl"}));
    // The path is the key and its position the value. Number 3 stood at index 2 and keeps "2"
    // although number 2 was left out.
    EXPECT_EQ(store.ReadString(kRecentSection, "/cat/3.svl", ""), "2");  // positions keep their gaps
    EXPECT_EQ(store.ReadString("General", "Recent", ""), "/opened/last.svl");

    StoreRecentCatalogs(store, Paths(4, 4), "/open/now.svl", "/opened/last.svl", exists);
    // Storing a new list replaces the section; numbers 1 and 3 from the first call are gone.
    EXPECT_EQ(ReadRecentCatalogs(store), Paths(4, 4));
    EXPECT_EQ(store.ReadString("General", "Recent", ""), "/open/now.svl");

    // Nothing to reopen leaves the old value; an empty list leaves the section.
    StoreRecentCatalogs(store, {}, "", "", exists);
    EXPECT_EQ(store.ReadString("General", "Recent", ""), "/open/now.svl");
    EXPECT_EQ(ReadRecentCatalogs(store), Paths(4, 4));

    // "SaveRecent" off: the list is neither read nor written.
    store.WriteBool("General", "SaveRecent", false);
    EXPECT_TRUE(ReadRecentCatalogs(store).empty());
    StoreRecentCatalogs(store, Paths(7, 8), "", "", exists);
    // The section is read directly, because ReadRecentCatalogs returns nothing while the setting
    // is off and could not show that the old entry is still there.
    EXPECT_EQ(store.ReadSection(kRecentSection), Paths(4, 4));
    fs::remove_all(home);
}

}  // namespace
