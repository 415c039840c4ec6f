/*
 * Exercises a disc database kept as category folders of entry text, in two layouts: one file per
 * disc named by its id, or range files that hold many entries behind #FILENAME= markers. Discs are
 * built from a table of contents, written, indexed and then looked up by id or by similar track
 * lengths. Lookup depends on the index files, so IndexDatabase has to run first; later writes keep
 * them up to date. The tests work in temporary trees except the tolerance test, which compares
 * tables of contents only.
 */
#include "cddb/LocalDiscDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FakeCdDrives.h"
#include "TempTree.h"
#include "TocBuilder.h"
#include "cddb/BlockFile.h"
#include "cddb/Cddb.h"
#include "cddb/DiscId.h"
#include "platform/SafeFile.h"

using namespace sv;
using namespace sv::testing;

namespace {

namespace fs = std::filesystem;

// The id comes from the table of contents, which must have 1 to 99 tracks and a lead-out not
// before track 1; otherwise ComputeDiscID gives nothing and the dereference is invalid. Titles are
// numbered from 1, so index 2 reads "First 3".
TCDInfo makeDisc(const TCdToc& toc, const std::string& category, const std::string& title) {
    TCDInfo info;
    info.Toc = toc;
    info.DiscID = DiscIdText(*ComputeDiscID(toc));
    info.Category = category;
    info.DiscArtist = "Artist";
    info.DiscTitle = title;
    for (int i = 0; i < toc.TrackCount; ++i) info.TrackTitles[i] = title + " " + std::to_string(i + 1);
    return info;
}

// Three tracks of 20000 frames after the first at 0:02:00.
const TCdToc kDisc = makeToc({{0, 2}, {4, 28, 50}, {8, 55, 25}}, {13, 22});

std::string readFile(const std::string& path) {
    return platform::readWholeFile(path);
}

// The parameter picks the layout: true for range files, false for one file per disc.
struct LocalCddbLayout : ::testing::TestWithParam<bool> {
    TempTree tree{"localcddb"};

    TLocalCDDB open() {
        TLocalCDDB database(tree.root());
        database.SetTolerance(0.65, 2.05, 0.85);
        database.WindowsFormat = GetParam();
        database.SetVersion("test 1");
        return database;
    }
};

}  // namespace

TEST_P(LocalCddbLayout, WritesReadsIndexesAndMatches) {
    TLocalCDDB database = open();
    const TCDInfo rock = makeDisc(kDisc, "rock", "First");
    EXPECT_GT(database.WriteCDData(rock), 0);
    EXPECT_GT(database.WriteCDData(makeDisc(kDisc, "jazz", "Same disc")), 0);
    // Another disc in the same range file or folder.
    const TCDInfo other = makeDisc(makeToc({{0, 2}, {3, 0}}, {6, 0}), "rock", "Other");
    EXPECT_GT(database.WriteCDData(other), 0);
    if (GetParam())
        EXPECT_TRUE(fs::exists(tree.path("rock/00toFF")));
    else
        EXPECT_TRUE(fs::exists(tree.path("rock/" + rock.DiscID)));

    TCDInfo read;
    read.Category = "rock";
    read.DiscID = rock.DiscID;
    read.Toc = makeToc({{0, 2}}, {1, 0});  // the caller's drive TOC stays
    ASSERT_EQ(database.ReadCDData(read), 0);
    EXPECT_EQ(read.DiscTitle, "First");
    EXPECT_EQ(read.TrackTitles[2], "First 3");
    EXPECT_EQ(read.Toc.TrackCount, 1);
    EXPECT_EQ(read.DiscID, rock.DiscID);

    TLocalMatchArray matches;
    EXPECT_EQ(database.FindMatches(rock, matches), -2);  // not indexed yet
    database.IndexDatabase();
    // The list is sorted when indexing, so jazz gets letter a and rock letter b although rock was
    // written first.
    EXPECT_EQ(readFile(tree.path("cat.idx")), "jazz\nrock\n");
    // The index file is named by track count. kDisc has digit sums 2, 16 and 13, together 31 or
    // 0x1f, and 800 seconds or 0x0320, so its id is 1f032003 and the line reads L0320 followed by
    // 1fa and 1fb.
    const std::string key = rock.DiscID.substr(0, 2);
    EXPECT_EQ(readFile(tree.path("03.idx")), "L" + rock.DiscID.substr(2, 4) + key + "a" + key + "b\n");

    // The same id in two categories, both exact.
    TCDInfo anyCategory = rock;
    anyCategory.Category.clear();
    matches[5].Category = "kept";
    // The result is neither a count nor a last index: 1 stands for several matches or an
    // approximate one, 0 for a single exact match, -1 for none and -2 for a missing index.
    EXPECT_EQ(database.FindMatches(anyCategory, matches), 1);
    EXPECT_EQ(matches[0].Category, "jazz");
    EXPECT_EQ(matches[1].Category, "rock");
    EXPECT_EQ(matches[1].DiscID, rock.DiscID);
    EXPECT_EQ(matches[5].Category, "kept");
    EXPECT_EQ(database.FindMatches(rock, matches), 0);

    // Within the tolerances: the last track 300 frames later gives another id.
    const TCDInfo near = makeDisc(makeToc({{0, 2}, {4, 28, 50}, {8, 59, 25}}, {13, 26}), "", "Near");
    // The digit sums now add up to 35 and the length is 804 seconds, giving 23032403, so a lookup
    // of the exact id or length alone would find nothing.
    ASSERT_NE(near.DiscID, rock.DiscID);
    matches = {};
    EXPECT_EQ(database.FindMatches(near, matches), 1);
    EXPECT_EQ(matches[0].DiscID, rock.DiscID);
    EXPECT_EQ(matches[1].DiscID, rock.DiscID);
    EXPECT_TRUE(matches[2].DiscID.empty());
    // The third track starts 725 frames later, beyond the 410 allowed for a track of 20000 frames.
    const TCDInfo far = makeDisc(makeToc({{0, 2}, {4, 28, 50}, {9, 5}}, {13, 40}), "", "Far");
    EXPECT_EQ(database.FindMatches(far, matches), -1);

    // Writing after indexing keeps the indexes current: a rewrite adds no
    // second key, a new category is appended to the list.
    EXPECT_GT(database.WriteCDData(rock), 0);
    EXPECT_GT(database.WriteCDData(makeDisc(kDisc, "blues", "Third")), 0);
    // blues goes to the end instead of its sorted place, because the letters already in the keys
    // count positions in this list; sorting would turn 1fa from jazz into blues.
    EXPECT_EQ(readFile(tree.path("cat.idx")), "jazz\nrock\nblues\n");
    EXPECT_EQ(readFile(tree.path("03.idx")),
              "L" + rock.DiscID.substr(2, 4) + key + "a" + key + "b" + key + "c\n");
    EXPECT_EQ(database.FindMatches(anyCategory, matches), 1);
    EXPECT_EQ(matches[2].Category, "blues");
    if (GetParam()) {
        // The rewritten entry replaced the old one.
        const std::string range = readFile(tree.path("rock/00toFF"));
        EXPECT_EQ(range.find("#FILENAME=" + rock.DiscID), range.rfind("#FILENAME=" + rock.DiscID));
    }
}

TEST_P(LocalCddbLayout, RefusesNamesThatLeaveTheDatabase) {
    TLocalCDDB database = open();
    // "../../x1" would land two folders up; whatever another program keeps there is not ours.
    const fs::path escaped = fs::path(tree.root()).parent_path().parent_path() / "x";
    const bool escapedExistedBefore = fs::exists(escaped);
    for (const char* category : {"", "../x", "..", ".", "a/b", "a\nb"}) {
        TCDInfo info = makeDisc(kDisc, category, "Bad");
        EXPECT_EQ(database.WriteCDData(info), -1) << category;
        EXPECT_EQ(database.ReadCDData(info), -1) << category;
    }
    // "../../x1" has eight characters like a real id, so the length alone does not refuse it;
    // "zz00aa11" fails on its digits.
    for (const char* id : {"../../x1", "1234567", "123456789", "zz00aa11"}) {
        TCDInfo info = makeDisc(kDisc, "misc", "Bad");
        info.DiscID = id;
        EXPECT_EQ(database.WriteCDData(info), -1) << id;
    }
    if (!escapedExistedBefore) {
        EXPECT_FALSE(fs::exists(escaped));
    }
    // Only the log of the missing category list.
    EXPECT_EQ(std::distance(fs::directory_iterator(tree.root()), {}), 1);
    EXPECT_TRUE(fs::exists(tree.path("index.log")));
}

TEST_P(LocalCddbLayout, MissingEntryAndCorruptEntry) {
    TLocalCDDB database = open();
    TCDInfo info = makeDisc(kDisc, "misc", "Title");
    // The range layout reports a missing range file with -2; once that file exists, a missing
    // entry in it is -3, as is a missing file in the other layout.
    EXPECT_EQ(database.ReadCDData(info), GetParam() ? -2 : -3);
    ASSERT_GT(database.WriteCDData(makeDisc(makeToc({{0, 2}}, {2, 0}), "misc", "Other")), 0);
    EXPECT_EQ(database.ReadCDData(info), -3);
    // Only in this layout is the file name the disc id, so a broken entry can be planted directly.
    // It is found but lacks required lines, hence a code of its own.
    if (!GetParam()) {
        tree.file("misc/" + info.DiscID, "# xmcd\nDTITLE=only this\n");
        EXPECT_EQ(database.ReadCDData(info), kEntryCorrupt);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LocalCddbLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Windows" : "Unix"; });

TEST(LocalCddb, RangeFileEntryAcrossABlockBoundary) {
    TempTree tree{"localcddb"};
    TLocalCDDB database(tree.root());
    database.WindowsFormat = true;
    TCDInfo target = makeDisc(kDisc, "misc", "Target");
    TEntryArray lines;
    CreateCDDBString(target, lines, "test");
    std::string entry;
    for (const auto& line : lines) {
        if (line.empty())
            break;
        entry += line + "\n";
    }
    // A filler entry puts the target's marker 4 bytes before the first block's end.
    const std::string head = "#FILENAME=00000000\n";
    // Head, filler and newline add up to the block size minus 4, so "#FIL" ends one block and
    // "ENAME=" opens the next. A search within single blocks would miss the marker.
    std::string filler = head + std::string(kSearchBlockSize - 4 - head.size() - 1, 'x') + "\n";
    tree.file("misc/00to7f", filler + "#FILENAME=" + target.DiscID + "\n" + entry);
    tree.file("misc/80toff", "");
    // The range comes from the file names in the folder: id 1f032003 lies between 00 and 7f.
    ASSERT_EQ(database.FindFileName(target), target.DiscID < "80" ? "00to7f" : "80toff");
    if (target.DiscID >= "80")
        fs::rename(tree.path("misc/00to7f"), tree.path("misc/80toff"));
    ASSERT_EQ(database.ReadCDData(target), 0);
    EXPECT_EQ(target.DiscTitle, "Target");
    EXPECT_EQ(target.TrackTitles[2], "Target 3");
}

TEST(LocalCddb, IndexingSkipsWhatItCannotIndex) {
    TempTree tree{"localcddb"};
    // The name alone is indexed, so the files can be empty: two hex digits of digit sum, four of
    // length, two of track count. 0x1511 is 5393 seconds.
    tree.file("misc/0a151103", "");  // 5393 seconds
    tree.file("misc/0b151a03", "");  // 5402 seconds: too long
    tree.file("misc/0c001000", "");  // no tracks
    tree.file("misc/notanid!", "");
    tree.file("misc/0d00100", "");
    for (int c = 10; c < 35; ++c) tree.folder("c" + std::to_string(c));
    tree.folder("zz-extra");
    TLocalCDDB database(tree.root());
    database.IndexDatabase();
    EXPECT_TRUE(database.CategoriesFound);
    // Sorted: "c10" .. "c34" and "misc" take the 26 letters, the rest is logged.
    EXPECT_EQ(database.Categories[0], "c10");
    EXPECT_EQ(database.Categories[25], "misc");
    const std::string log = readFile(tree.path("index.log"));
    EXPECT_NE(log.find("not indexed: zz-extra\n"), std::string::npos) << log;
    // The whole log is compared, so the names without tracks, with a wrong length or without hex
    // digits are passed over silently.
    EXPECT_EQ(readFile(tree.path("misc/index.log")),
              "ERROR assigning into info string: Couldn't add entry 0b151a03 into the index. Error message: "
              "'Disc too long to fit any CD specifications'. Disc length = 5402 seconds\n");
    EXPECT_EQ(readFile(tree.path("03.idx")), "L15110az\n");
    for (int tracks = 1; tracks <= 99; ++tracks) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.idx", tracks);
        EXPECT_TRUE(fs::exists(tree.path(name))) << name;
    }
}

TEST(LocalCddb, IsMatchTolerances) {
    TLocalCDDB database(std::string("/nonexistent-sonvela"));
    database.SetTolerance(0.65, 2.05, 0.85);
    // Lengths between track starts are compared, so moving the second start by 300 frames makes
    // one track longer and the next shorter. The result is 1 for equal, 2 for within the limits
    // and 0 for no match.
    const TCdToc disc = kDisc;  // frames 150, 20000, 20000
    struct Case {
        TCdToc candidate;
        int expected;
    } cases[] = {
        {kDisc, 1},
        {makeToc({{0, 2, 40}, {4, 28, 50}, {8, 55, 25}}, {13, 22}), 2},       // first track 40 frames off
        {makeToc({{0, 2, 41}, {4, 28, 50}, {8, 55, 25}}, {13, 22}), 0},       // 41 frames
        {makeToc({{0, 2}, {4, 28, 50}, {8, 59, 25}}, {13, 22}), 2},           // 300 of 410 allowed
        {makeToc({{0, 2}, {4, 28, 50}, {8, 60, 36}}, {13, 22}), 0},           // 411
        {makeToc({{0, 2}, {4, 32, 50}, {8, 55, 25}}, {13, 22}), 0},           // two tracks 300 off: total
        {makeToc({{0, 2}, {4, 28, 50}}, {13, 22}), 0},                        // fewer tracks
        {makeToc({{0, 2}, {4, 28, 50}, {8, 55, 25}, {10, 0}}, {13, 22}), 0},  // more tracks
    };
    for (const auto& c : cases) EXPECT_EQ(database.IsMatch(c.candidate, disc), c.expected);

    // Limits are rounded half to even: 42500 frames at 0.1 % allow 42, not 43.
    database.SetTolerance(0.65, 0.1, 100);
    // 9:28:50 is frame 42650, 42500 after the first track. 0.1 percent of that is 42.5 and rounds
    // to 42, so 9:29:17, 42 frames later, passes and 9:29:18 does not.
    const TCdToc long2 = makeToc({{0, 2}, {9, 28, 50}}, {20, 0});
    EXPECT_EQ(database.IsMatch(makeToc({{0, 2}, {9, 29, 17}}, {20, 0}), long2), 2);
    EXPECT_EQ(database.IsMatch(makeToc({{0, 2}, {9, 29, 18}}, {20, 0}), long2), 0);
}

TEST(LocalCddb, ClientSavesIntoMiscAndReportsResults) {
    TempTree tree{"localcddb"};
    FakeCdDrives drives;
    TCddb cddb(drives);
    std::vector<std::string> reports;
    cddb.OnStatusMessage = [&](TCddb&, const std::string& text) { reports.push_back(text); };
    cddb.LocalCDDBPath = tree.root();
    cddb.SetLocalCDDBType(TLocalCDDBType::lctUNIX);
    // An empty category is replaced by misc, and saving raises the revision, here from 0 to 1.
    cddb.CDInfo = makeDisc(kDisc, "", "Saved");
    EXPECT_GT(cddb.SaveInfoToLocalCDDB(), 0);
    EXPECT_EQ(cddb.CDInfo.Category, "misc");
    EXPECT_EQ(cddb.CDInfo.Revision, 1);
    EXPECT_TRUE(fs::exists(tree.path("misc/" + cddb.CDInfo.DiscID)));

    cddb.IndexLocalCDDB();
    TLocalMatchArray matches;
    matches[0].Category = "stale";
    EXPECT_EQ(cddb.FindMatchesFromLocalCDDB(matches), 0);
    EXPECT_EQ(matches[0].Category, "misc");
    EXPECT_EQ(reports.back(), "Match(es) found from local CD database");
    // The client looks a disc up with the database's own tolerances: one whose
    // last track starts 300 frames later finds the saved entry.
    const TCDInfo saved = cddb.CDInfo;
    cddb.CDInfo = makeDisc(makeToc({{0, 2}, {4, 28, 50}, {8, 59, 25}}, {13, 26}), "", "Near");
    EXPECT_EQ(cddb.FindMatchesFromLocalCDDB(matches), 1);
    EXPECT_EQ(matches[0].DiscID, saved.DiscID);
    cddb.CDInfo = saved;

    // Cleared so that the title can only come from the file. The read also leaves the raw lines in
    // Entry.
    cddb.CDInfo.DiscTitle.clear();
    EXPECT_EQ(cddb.ReadInfoFromLocalCDDB(), 0);
    EXPECT_EQ(cddb.CDInfo.DiscTitle, "Saved");
    EXPECT_EQ(cddb.Entry[0], "# xmcd");

    // A failed save still raises the revision.
    cddb.CDInfo.Category = "../escape";
    EXPECT_EQ(cddb.SaveInfoToLocalCDDB(), -1);
    EXPECT_EQ(cddb.CDInfo.Revision, 2);
    EXPECT_EQ(reports.back(), "Invalid arguments");
}
