// A save killed at any point of its writes, of every type a save writes, on a
// file with a second name (as download tools and library managers link files)
// and on a read-only file: the next read of the file through the dispatch
// finds its old or its new version whole, shows that version's values, keeps
// its mode and still opens as its own format, and nothing of the program's is
// left beside it. A save that changes nothing removes what an earlier kill
// left, as a save that writes does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EveryFormatFiles.h"
#include "KillAtRename.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "jobs/NewCatalogScan.h"
#include "platform/FileError.h"
#include "platform/FileHold.h"
#include "platform/StringGrid.h"

namespace sv::test {
namespace {

namespace fs = std::filesystem;

// Lyrics long enough that every tag grows past its padding, so that the file
// is rewritten (and copied into when it has several names).
constexpr size_t kGrowingLyrics = 6000;

// A save as a window makes it: the file's row with two fields and the lyrics edited.
void saveNewValues(const std::string& path, size_t lyrics = kGrowingLyrics) {
    StructTags tags = ReadShownFile(path).tags;
    tags.Fields.reset();
    tags.Title = "New Title";
    tags.Artist = "New Artist";
    tags.Lyrics = std::string(lyrics, 'l');
    tags.Fields.set(tfTitle).set(tfArtist).set(tfLyrics);
    WriteFileTags(path, twkID3v1v2, false, tags);
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

size_t entriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// One type's file as a save leaves it whole, before and after: its bytes,
// its tags and its stream.
struct Versions {
    std::string old;
    std::string fresh;
    StructTags before;
    StructTags after;
    StructHeaderInfo stream;
};

// How the file is laid out for one run: its mode, and whether a second name
// outside its folder links it.
struct Layout {
    const char* name;
    mode_t mode;
    bool secondName;
};

// The file's second name, outside its folder.
std::string secondName(const std::string& root, const std::string& folder, const std::string& name) {
    return root + folder + " " + name;
}

// The file `name` holding `bytes`, alone in the folder `root` + `folder`, laid out.
std::string placeFile(const std::string& root, const std::string& folder, const std::string& name,
                      const std::string& bytes, const Layout& layout) {
    fs::create_directories(root + folder);
    const std::string path = root + folder + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(::chmod(path.c_str(), layout.mode), 0);
    if (layout.secondName) {
        EXPECT_EQ(::link(path.c_str(), secondName(root, folder, name).c_str()), 0);
    }
    return path;
}

// The file after a stopped save and the read that follows it.
void expectOldOrNew(const std::string& root, const std::string& folder, const std::string& path,
                    const Versions& v, const Layout& layout) {
    const StructHeaderInfo stream = ReadShownFile(path).info;
    const StructTags tags = ReadTags(path);
    const std::string now = readFile(path);
    EXPECT_TRUE(now == v.old || now == v.fresh) << "a mix of the old file and the new one";
    const StructTags& version = now == v.fresh ? v.after : v.before;
    EXPECT_EQ(tags.Title, version.Title);
    EXPECT_EQ(tags.Artist, version.Artist);
    EXPECT_EQ(tags.Album, version.Album);
    EXPECT_NE(stream.Duration, "");
    EXPECT_EQ(stream.Duration, v.stream.Duration) << "the file still opens as its own format";
    EXPECT_EQ(modeOf(path), layout.mode);
    EXPECT_EQ(entriesIn(root + folder), 1u) << "nothing is left beside the file";
    if (layout.secondName) {
        EXPECT_TRUE(readFile(secondName(root, folder, fs::path(path).filename())) == now)
            << "both names show one file";
    }
}

// Every type's file saved whole, then saved again and stopped before each
// step of the save's writes in turn (every page, every sync of a journaled
// change); each stop is followed by a read.
void expectEveryStopReadsOldOrNew(const std::string& root, const Layout& layout,
                                  size_t lyrics = kGrowingLyrics) {
    const EveryFormatFiles files;
    for (const FormatFile& file : files.files()) {
        const std::string name = fs::path(file.path).filename().string();
        SCOPED_TRACE(name);
        Versions v{readFile(file.path), {}, {}, {}, {}};
        const std::string model = placeFile(root, name + " model", name, v.old, layout);
        v.before = ReadTags(model);
        v.stream = ReadShownFile(model).info;
        if (!WritableTagsOf(file.extension).any()) {
            EXPECT_THROW(saveNewValues(model, lyrics), platform::FileError);
            EXPECT_TRUE(readFile(model) == v.old);
            continue;
        }
        const size_t steps = StepsOf([&] { saveNewValues(model, lyrics); });
        v.fresh = readFile(model);
        v.after = ReadTags(model);
        ASSERT_EQ(v.after.Title, "New Title");
        for (size_t i = 0; i <= steps; ++i) {
            SCOPED_TRACE(i);
            const std::string folder = name + " " + std::to_string(i);
            const std::string path = placeFile(root, folder, name, v.old, layout);
            const std::optional<bool> stopped = StopBeforeStep(i, [&] { saveNewValues(path, lyrics); });
            ASSERT_EQ(stopped, i < steps) << "stopped where the model's save took a step";
            // A read-only file never loses its mode for a save, even for the
            // moment (a copy into it marks it till the next read).
            EXPECT_EQ(modeOf(path) & 0777, layout.mode);
            expectOldOrNew(root, folder, path, v, layout);
        }
    }
}

// Runs `check` in a folder of `tree` as a user without privileges (root may
// write a read-only file, so as root it proves nothing); false when
// privileges cannot be dropped here.
bool runUnprivileged(const TempTree& tree, const std::function<void(const std::string& root)>& check) {
    const std::string home = tree.folder("home");
    if (::geteuid() == 0 && !GiveToNobody(home))
        return false;
    const std::optional<bool> passed = RunUnprivileged([&] {
        check(home);
        return !testing::Test::HasFailure();
    });
    if (!passed)
        return false;
    EXPECT_TRUE(*passed) << "see the failures of the unprivileged run above";
    return true;
}

// A save of two tags (ID3v2 and ID3v1, or APE and ID3v1) is one change, whether
// its tags grow and the file is rewritten or both fit where they are: stopped
// anywhere, the file is old or new.
TEST(KilledSave, ASaveOfTwoTagsIsOneChange) {
    TempTree tree("killed-one-name");
    expectEveryStopReadsOldOrNew(tree.path("grown/"), {"one name", 0644, false});
    expectEveryStopReadsOldOrNew(tree.path("fitting/"), {"one name", 0644, false}, 10);
}

TEST(KilledSave, AFileWithASecondNameIsFinishedByTheNextRead) {
    TempTree tree("killed-linked");
    expectEveryStopReadsOldOrNew(tree.path("grown/"), {"two names", 0644, true});
    expectEveryStopReadsOldOrNew(tree.path("fitting/"), {"two names", 0644, true}, 10);
}

TEST(KilledSave, AReadOnlyFileKeepsItsModeWithOneNameOrTwo) {
    TempTree tree("killed-read-only");
    const bool ran = runUnprivileged(tree, [](const std::string& root) {
        expectEveryStopReadsOldOrNew(root + "one name/", {"read-only", 0444, false});
        expectEveryStopReadsOldOrNew(root + "two names/", {"read-only, two names", 0444, true});
    });
    if (!ran)
        GTEST_SKIP() << "privileges cannot be dropped here";
}

// Killed at the one moment a read-only file with a second name has its mode
// opened up (to open it for the copy into it): the next read puts the mode
// back, and the file is the old one.
TEST(KilledSave, AReadOnlyModeOpenedUpForACopyIsPutBackByTheNextRead) {
    TempTree tree("killed-mode");
    bool canKill = true;
    const bool ran = runUnprivileged(tree, [&canKill](const std::string& root) {
        const EveryFormatFiles files;
        const Layout layout{"read-only, two names", 0444, true};
        for (const FormatFile& file : files.files()) {
            if (!WritableTagsOf(file.extension).any())
                continue;
            const std::string name = fs::path(file.path).filename().string();
            SCOPED_TRACE(name);
            const std::string old = readFile(file.path);
            const std::string path = placeFile(root, name, name, old, layout);
            const Versions v{old, {}, ReadTags(path), {}, ReadShownFile(path).info};
            const std::optional<bool> killed = KillAtReadOnlyMode([&] { saveNewValues(path); });
            if (!killed) {
                canKill = false;
                return;
            }
            EXPECT_TRUE(*killed);
            EXPECT_EQ(modeOf(path), 0644u) << "killed while the mode was opened up";
            expectOldOrNew(root, name, path, v, layout);
        }
    });
    if (!ran || !canKill)
        GTEST_SKIP() << "privileges cannot be dropped, or a process cannot be stopped at a system call, here";
}

// A save that changes nothing removes what an earlier kill left beside the
// file, as a save that writes does; a file of the user's named alike stays.
TEST(KilledSave, EverySaveRemovesWhatAnEarlierKillLeft) {
    const EveryFormatFiles files;
    for (const FormatFile& file : files.files()) {
        // A WAVE file's ID3v1 tag is written in place, never renamed.
        if (!WritableTagsOf(file.extension).any() || file.extension == ".wav")
            continue;
        const std::string name = fs::path(file.path).filename().string();
        SCOPED_TRACE(name);
        TempTree tree("earlier-kill");
        const std::string path = tree.file(name, readFile(file.path));
        const std::string users = tree.file("." + name + ".sv-new-0123456789abcdef", "the user's own");
        for (const bool changing : {false, true}) {
            const std::optional<bool> killed = KillAtRename([&] { saveNewValues(path); });
            if (!killed)
                GTEST_SKIP() << "this system cannot stop a process at a system call";
            // Tags at the end of the file are written in place, with no
            // rename to be killed at (the journal's leftovers are tested in
            // tests/platform).
            if (!*killed)
                break;
            ASSERT_EQ(entriesIn(tree.root()), 3u);
            const uint64_t before = hashBytes(readFile(path));
            if (changing) {
                saveNewValues(path);
                EXPECT_NE(hashBytes(readFile(path)), before);
            } else {
                // As a window saves a row no edit changed: no field is marked.
                StructTags same = ReadShownFile(path).tags;
                same.Fields.reset();
                WriteFileTags(path, twkID3v1v2, false, same);
                EXPECT_EQ(hashBytes(readFile(path)), before);
            }
            EXPECT_EQ(entriesIn(tree.root()), 2u)
                << (changing ? "a save that writes" : "a save of no change");
            EXPECT_EQ(readFile(users), "the user's own");
        }
    }
}

sv::test::PausedWrite* pausedFirstSave = nullptr;

// Two saves of one file at once, in two processes and through two names in
// two folders, the first paused in the middle of its copy into the file: the
// second waits for it, then refuses the file the first one changed, and says
// it did not change it; the file is the first save's, whole, under both names.
TEST(KilledSave, ASecondSaveWaitsForAFirstInTheMiddleOfItsCopy) {
    const EveryFormatFiles files;
    TempTree tree("two-saves");
    const Layout layout{"two names", 0644, true};
    for (const FormatFile& file : files.files()) {
        if (file.extension != ".mp3" && file.extension != ".flac")
            continue;
        const std::string name = fs::path(file.path).filename().string();
        SCOPED_TRACE(name);
        const std::string model = placeFile(tree.root(), name + " model", name, readFile(file.path), layout);
        const std::vector<uint64_t> stops = StopPointsOf([&] { saveNewValues(model); });
        const std::string path = placeFile(tree.root(), name, name, readFile(file.path), layout);
        const std::string second = secondName(tree.root(), name, name);
        // The second window read the file before either save began.
        StructTags secondWindow = ReadShownFile(second).tags;
        secondWindow.Fields.reset();
        secondWindow.Album = "The Second Save's";
        secondWindow.Fields.set(tfAlbum);

        PausedWrite first(stops[stops.size() - 3], [&] { saveNewValues(path); });
        ASSERT_TRUE(first.paused);
        pausedFirstSave = &first;
        platform::setHoldWaitHookForTests([] { pausedFirstSave->resume(); });
        std::string report;
        try {
            WriteFileTags(second, twkID3v1v2, false, secondWindow);
        } catch (const platform::FileError& error) {
            report = error.reason();
        }
        platform::setHoldWaitHookForTests(nullptr);
        EXPECT_TRUE(first.resume());
        EXPECT_NE(report.find("another save changed the file while this one waited for it; this save did not "
                              "change the file, which another save or program changed"),
                  std::string::npos)
            << report;
        EXPECT_TRUE(readFile(path) == readFile(model)) << "the first save's file, whole";
        EXPECT_TRUE(readFile(second) == readFile(model));
        EXPECT_EQ(ReadTags(second).Album, ReadTags(model).Album);
        EXPECT_EQ(entriesIn(tree.path(name)), 1u);
    }
}

// The folder's import into a new catalog reads a file that a kill left half
// copied as its new version, read ahead on other threads as the scan reads.
TEST(KilledSave, ANewCatalogScanShowsAHalfCopiedFileAsItsNewVersion) {
    const EveryFormatFiles files;
    TempTree tree("killed-scan");
    const Layout layout{"two names", 0644, true};
    std::vector<std::string> paths;
    for (const FormatFile& file : files.files()) {
        if (file.extension != ".mp3" && file.extension != ".flac")
            continue;
        const std::string name = fs::path(file.path).filename().string();
        const std::string model = placeFile(tree.root(), "model", name, readFile(file.path), layout);
        const std::vector<uint64_t> stops = StopPointsOf([&] { saveNewValues(model); });
        const std::string path = placeFile(tree.root(), "library", name, readFile(file.path), layout);
        ASSERT_EQ(StopWriteAfter(stops[stops.size() - 3], [&] { saveNewValues(path); }), true);
        ASSERT_TRUE(readFile(path) != readFile(file.path) && readFile(path) != readFile(model))
            << "left half copied";
        paths.push_back(path);
    }
    EnableAllFileTypes();
    SilentScanView view;
    platform::StringGrid sg(CatalogFileColumnCount, 2);
    const NewCatalogScanOptions options{.folders = {tree.path("library/")}, .includeSubfolders = false};
    ASSERT_EQ(ScanNewCatalog(sg, options, view, CellFormat{}).rowCount, 3);
    for (int row = 1; row < 3; ++row) {
        EXPECT_EQ(sg.cell(ccTitle, row), "New Title") << sg.cell(ccFileName, row);
        EXPECT_EQ(sg.cell(ccArtist, row), "New Artist");
    }
    EXPECT_EQ(entriesIn(tree.path("library")), 2u);
}

}  // namespace
}  // namespace sv::test
