// A change in place of a file, however many regions it changes and whether
// the file grows or shrinks at its end, is one step a kill cannot split: the
// old bytes are journaled beside the file first, and the next touch of the
// file, under any of its names, puts them back or finishes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DiskWithoutMarks.h"
#include "JournalTestSupport.h"
#include "SmallDisk.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "platform/FileJournal.h"

namespace fs = std::filesystem;
using namespace sv::platform;
using namespace sv::test::journal;

namespace {

// What touches a file first after a kill: a read under the name it was saved
// under (its only name), a read under the other name it has in another
// folder, or a whole save of the same new bytes under that other name.
enum class Touch { ReadItsOnlyName, ReadTheOtherName, SaveUnderTheOtherName };
constexpr std::initializer_list<Touch> kEveryTouch = {Touch::ReadItsOnlyName, Touch::ReadTheOtherName,
                                                      Touch::SaveUnderTheOtherName};

// "x/a.mp3" below `folder`, and "y/b.mp3" as its second name where the touch takes one.
struct Placed {
    std::string first;
    std::string other;
    std::string folderOfFirst;
    mode_t mode = 0;  // as it was made
};

Placed placeFile(const std::string& folder, const std::string& bytes, Touch touch) {
    Placed file{folder + "/x/a.mp3", folder + "/y/b.mp3", folder + "/x"};
    fs::create_directories(folder + "/x");
    fs::create_directories(folder + "/y");
    std::ofstream(file.first, std::ios::binary) << bytes;
    if (touch != Touch::ReadItsOnlyName) {
        EXPECT_EQ(::link(file.first.c_str(), file.other.c_str()), 0);
    }
    file.mode = modeOf(file.first);
    return file;
}

// Touches the file that a kill left as `touch` says, then reads it under its
// first name: it is `settled` (the old file or the new one, whole; after the
// save under the other name, that save's), with no mark and nothing beside
// either name, already after the first touch.
void expectSettled(const Placed& file, Touch touch, const std::string& settled,
                   const std::vector<Region>& regions) {
    if (touch == Touch::SaveUnderTheOtherName) {
        EXPECT_NO_THROW(saveRegions(file.other, regions));
    } else {
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(touch == Touch::ReadTheOtherName ? file.other : file.first),
                  settled)
            << "the old file or the new one, whole";
    }
    EXPECT_EQ(entriesIn(file.folderOfFirst), 1u) << "nothing is left beside the first name";
    EXPECT_EQ(sv::test::ReadAsAReaderDoes(file.first), settled);
    EXPECT_EQ(modeOf(file.first), file.mode) << "the mark went";
    EXPECT_EQ(entriesIn(file.folderOfFirst), 1u);
}

// Every stop of a save of each case, and every stop of the put back of a save
// stopped before it was done, below `root`, touched as each of `touches` says.
void expectEveryStopSettled(const std::string& root, const std::vector<ChangeCase>& cases,
                            std::initializer_list<Touch> touches = kEveryTouch) {
    const std::string old = patterned(kFileSize, 0);
    fs::create_directories(root);
    for (size_t n = 0; n < cases.size(); ++n) {
        const ChangeCase& c = cases[n];
        SCOPED_TRACE(c.name);
        const std::string fresh = applied(old, c.regions);
        const std::string model = root + "/model" + std::to_string(n) + ".mp3";
        writeFileAtomically(model, old);
        const size_t done = doneStepOf(model, c.regions);
        const size_t steps = sv::test::StepsOf([&] { saveRegions(model, c.regions); });
        writeFileAtomically(model, old);
        stopBeforeItIsDone(model, c.regions);
        const size_t putBackSteps = sv::test::StepsOf([&] { sv::test::ReadAsAReaderDoes(model); });
        ASSERT_EQ(readWholeFile(model), old);
        for (const Touch touch : touches) {
            SCOPED_TRACE(static_cast<int>(touch));
            const std::string folder =
                root + "/" + std::to_string(n) + "-" + std::to_string(static_cast<int>(touch));
            for (size_t step = 0; step <= steps; ++step) {
                SCOPED_TRACE("the save stopped before step " + std::to_string(step));
                const Placed file = placeFile(folder + "save" + std::to_string(step), old, touch);
                ASSERT_EQ(sv::test::StopBeforeStep(step, [&] { saveRegions(file.first, c.regions); }),
                          step < steps);
                expectSettled(file, touch, touch == Touch::SaveUnderTheOtherName || step > done ? fresh : old,
                              c.regions);
                fs::remove_all(folder + "save" + std::to_string(step));
            }
            for (size_t step = 0; step < putBackSteps; ++step) {
                SCOPED_TRACE("the put back stopped before step " + std::to_string(step));
                const Placed file = placeFile(folder + "back" + std::to_string(step), old, touch);
                stopBeforeItIsDone(file.first, c.regions, done);
                ASSERT_EQ(sv::test::StopBeforeStep(step, [&] { sv::test::ReadAsAReaderDoes(file.first); }),
                          true);
                expectSettled(file, touch, touch == Touch::SaveUnderTheOtherName ? fresh : old, c.regions);
                fs::remove_all(folder + "back" + std::to_string(step));
            }
        }
    }
}

}  // namespace

// Stopped before each of its steps (every page written, every sync, every
// record on the file and change of its mode, the naming and removal of the
// journal), and with the put back of its old bytes stopped before each of its
// steps, a save leaves what the next touch of the file, under any of its
// names, settles at once: a read finds the old file or the new one, whole, a
// save under another name stays, and nothing is left beside the file. Two
// changes at the two ends and one that grows the file, touched every way, on
// the build's own disk; on tmpfs the other changes too, read under the other
// name.
TEST(JournaledChange, EveryStopIsSettledByTheNextTouchUnderAnyNameOnTheBuildDisk) {
    TempTree tree("journal-stops");
    expectEveryStopSettled(tree.dir().string(), {changeCases()[0], changeCases()[1]});
}

// On a disk that keeps no record and gives a file one name (exFAT through
// FUSE), the next read of the file settles every stop alike.
TEST(JournaledChange, EveryStopIsSettledByTheNextReadOnADiskWithoutRecords) {
    const std::optional<bool> passed = sv::test::OnDiskWithoutMarks([](const std::string& disk) {
        expectEveryStopSettled(disk, {changeCases()[0], changeCases()[1]}, {Touch::ReadItsOnlyName});
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no exFAT disk can be mounted here (it takes root, a loop device, /dev/fuse, "
                        "exfat-fuse and exfatprogs)";
    EXPECT_TRUE(*passed);
}

TEST(JournaledChange, EveryStopIsSettledByTheNextTouchUnderAnyNameOnTmpfs) {
    const std::optional<bool> passed = sv::test::OnSmallDisk(64 << 20, [](const std::string& disk) {
        const std::vector<ChangeCase> cases = changeCases();
        expectEveryStopSettled(disk + "/every-touch", {cases[0], cases[1]});
        expectEveryStopSettled(disk + "/other-name", {cases.begin() + 2, cases.end()},
                               {Touch::ReadTheOtherName});
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_TRUE(*passed);
}

// A save of two ends of a large file with a second name writes about twice
// the bytes that change, keeps the file and its names, and leaves nothing.
TEST(JournaledChange, ASaveWritesAboutTwiceWhatChangesAndKeepsEveryName) {
    TempTree tree("journal-cost");
    const std::string old = patterned(4 << 20, 0);
    const std::string path = tree.file("a/song.mp3", old);
    const std::string other = tree.path("other.mp3");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const uint64_t inode = identityOfFile(path)->inode;
    const std::vector<Region> regions = {{100, patterned(5000, 3), {}},
                                         {old.size() - 128, patterned(128, 4), {}}};
    const uint64_t written = sv::test::BytesWrittenBy([&] { saveRegions(path, regions); });
    EXPECT_EQ(readWholeFile(other), applied(old, regions));
    EXPECT_EQ(identityOfFile(path)->inode, inode);
    EXPECT_GE(written, 2 * 5128u);
    EXPECT_LT(written, 2 * 5128u + 512) << "the changed bytes and their old ones, no copy of the file";
    EXPECT_EQ(entriesIn(tree.path("a")), 1u);
}

// A save that fails after it changed the file in place puts the old bytes
// back: the file is the one it read, to its time. The journal keeps the old
// bytes a chunk at a time, so a change of several chunks, and one that cuts
// several off the end from a place within a chunk, come back whole too.
TEST(JournaledChange, AFailedSavePutsTheOldBytesBack) {
    constexpr size_t kLarge = 5 << 20;
    const struct {
        const char* name;
        size_t fileSize;
        Region change;
    } cases[] = {
        {"a small change", 100000, {10, patterned(9000, 2), {}}},
        {"a change of several chunks", kLarge, {1000, patterned((3 << 20) + 5, 2), {}}},
        {"a cut of several chunks", kLarge, {(1 << 20) + 77, patterned(100, 2), (1 << 20) + 177}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree("journal-failed");
        const std::string old = patterned(c.fileSize, 0);
        const std::string path = tree.file("song.mp3", old);
        const FileIdentity before = *identityOfFile(path);
        try {
            FileSave save(path);
            save.gatherChanges();
            writeInPlace(path, before, c.change.offset, c.change.bytes, c.change.newLength);
            writeInPlace(path, before, old.size() - 10, "late");  // the file changed since it was read
            ADD_FAILURE() << "the second write went through";
        } catch (const FileError& error) {
            EXPECT_NE(error.reason().find("the file changed since it was read"), std::string::npos)
                << error.reason();
        }
        EXPECT_TRUE(readWholeFile(path) == old);
        EXPECT_EQ(*identityOfFile(path), before);
        EXPECT_EQ(modeOf(path), 0644u);
        EXPECT_EQ(entriesIn(tree.root()), 1u);
    }
}

// A put back whose bytes may not have reached the disk says so, also when a
// second attempt finds them in place already, and keeps the journal until
// one that syncs them.
TEST(JournaledChange, APutBackSaysItFailedUntilItsBytesAreSynced) {
    TempTree tree("journal-unsynced");
    const std::string old = patterned(kFileSize, 0);
    const std::string path = tree.file("song.mp3", old);
    const std::vector<Region> regions = changeCases()[0].regions;
    FileSave save(path);
    save.gatherChanges();
    for (const Region& region : regions)
        writeInPlace(path, *identityOfFile(path), region.offset, region.bytes, region.newLength);
    sv::test::WithWriteGate([](size_t bytes) { return bytes != 0; },  // every sync fails
                            [&] {
                                EXPECT_NE(FileSave::putBackChangesOf(path), "");
                                EXPECT_NE(FileSave::putBackChangesOf(path), "") << "its bytes read as old";
                            });
    EXPECT_EQ(entriesIn(tree.root()), 2u) << "the journal stays";
    EXPECT_EQ(FileSave::putBackChangesOf(path), "");
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_EQ(entriesIn(tree.root()), 1u);
}

// A put back that a kill cut short is finished by the next read only over
// the file as that put back left it: a byte someone changed since keeps the
// old bytes out.
TEST(JournaledChange, AStoppedPutBackIsFinishedOnlyOverTheFileItLeft) {
    const std::string old = patterned(kFileSize, 0);
    for (const ChangeCase& c : changeCases()) {
        SCOPED_TRACE(c.name);
        TempTree tree("journal-put-back-stops");
        const std::string model = tree.file("model/song.mp3", old);
        const size_t done = doneStepOf(model, c.regions);
        stopBeforeItIsDone(model, c.regions, done);
        const size_t steps = sv::test::StepsOf([&] { sv::test::ReadAsAReaderDoes(model); });
        for (size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            const std::string path = tree.file(std::to_string(step) + "/song.mp3", old);
            stopBeforeItIsDone(path, c.regions, done);
            ASSERT_EQ(sv::test::StopBeforeStep(step, [&] { sv::test::ReadAsAReaderDoes(path); }), true);
            flipByte(path, c.regions[0].offset + 1);
            const std::string left = readWholeFile(path);
            EXPECT_EQ(sv::test::ReadAsAReaderDoes(path), left);
        }
    }
}

// The old bytes are put back only over the file as the change left it: one
// that someone changed since stays as it is, read at no cost, with the
// journal beside it, which the next write of the file makes out of date.
// A journal that does not check is never used nor removed, and a write of the
// file says what is on disk.
TEST(JournaledChange, OldBytesNeverGoBackOverAFileChangedSinceOrFromAJournalThatDoesNotCheck) {
    const std::string old = patterned(kFileSize, 0);
    const std::vector<Region> regions = changeCases()[0].regions;
    TempTree tree("journal-left-alone");
    for (const bool damagedJournal : {false, true}) {
        SCOPED_TRACE(damagedJournal ? "the journal does not check" : "the file changed since");
        const std::string folder = damagedJournal ? "damaged" : "changed";
        const std::string path = tree.file(folder + "/song.mp3", old);
        stopBeforeItIsDone(path, regions);
        std::string journal;
        for (const auto& entry : fs::directory_iterator(tree.path(folder)))
            if (IsNewFileOf(path, entry.path().string()))
                journal = entry.path().string();
        ASSERT_FALSE(journal.empty());
        flipByte(damagedJournal ? journal : path, damagedJournal ? 100 : 300);
        const std::string left = readWholeFile(path);
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(path), left) << "the file stays as it is";
        EXPECT_TRUE(fs::exists(journal));
        if (damagedJournal) {
            try {
                FinishInterruptedWritesOrRefuse(path);
                ADD_FAILURE() << "a journal that does not check was passed over";
            } catch (const FileError& error) {
                EXPECT_NE(error.reason().find("does not check"), std::string::npos) << error.reason();
            }
            EXPECT_TRUE(fs::exists(journal));
            continue;
        }
        EXPECT_EQ(modeOf(path), 0644u) << "read at no cost again";
        writeInPlace(path, *identityOfFile(path), 0, "new");
        EXPECT_FALSE(fs::exists(journal)) << "out of date once the file is written";
    }
}

// A file this user may write in a folder this user may not: its journal goes
// to the user's state folder, the record naming it there, so a save of two
// changes goes through in place; killed before it was done, the next read
// puts the old file back from there, and the state folder is left empty.
void expectChangedInPlaceBesideAFolderNotWritten(const std::string& root) {
    const std::string old = patterned(kFileSize, 0);
    const std::vector<Region> regions = changeCases()[0].regions;
    const std::string library = root + "/library", state = root + "/state";
    fs::create_directories(library);
    fs::create_directories(state);
    const std::string saved = library + "/saved.mp3", killed = library + "/killed.mp3";
    for (const std::string& path : {saved, killed}) {
        std::ofstream(path, std::ios::binary) << old;
        if (::geteuid() == 0) {
            ASSERT_TRUE(GiveToNobody(path));
        }
    }
    if (::geteuid() == 0) {
        ASSERT_TRUE(GiveToNobody(state));
    }
    fs::permissions(library, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::optional<bool> passed = RunUnprivileged([&] {
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        saveRegions(saved, regions);
        EXPECT_EQ(readWholeFile(saved), applied(old, regions));
        // Its steps are those of a save beside a file, learned in a folder this user may write.
        const std::string model = state + "/model.mp3";
        std::ofstream(model, std::ios::binary) << old;
        stopBeforeItIsDone(killed, regions, doneStepOf(model, regions));
        fs::remove(model);
        EXPECT_EQ(entriesIn(state + "/Sonvela"), 1u) << "the journal lies in the state folder";
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(killed), old);
        EXPECT_EQ(entriesIn(state + "/Sonvela"), 0u);
        return !testing::Test::HasFailure();
    });
    ASSERT_TRUE(passed.has_value()) << "privileges cannot be dropped here";
    EXPECT_TRUE(*passed);
    EXPECT_EQ(entriesIn(library), 2u);
}

TEST(JournaledChange, AFileInAFolderThisUserMayNotWriteIsChangedInPlace) {
    if (::geteuid() == 0 && !NobodyIds())
        GTEST_SKIP() << "no unprivileged user to run as";
    TempTree tree("journal-folder-not-written");
    expectChangedInPlaceBesideAFolderNotWritten(tree.dir().string());
    const std::optional<bool> passed = sv::test::OnSmallDisk(64 << 20, [](const std::string& disk) {
        fs::permissions(disk, fs::perms::all);
        expectChangedInPlaceBesideAFolderNotWritten(disk);
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_TRUE(*passed);
}

// The journal's cap lowered to a few pages for one test, so that a change
// larger than it stays small on disk.
struct LoweredJournalCap {
    explicit LoweredJournalCap(uint64_t bytes) { setMaxJournaledBytesForTests(bytes); }
    ~LoweredJournalCap() { setMaxJournaledBytesForTests(kMaxJournaledBytes); }
};

// A change in place larger than a journal takes is written beside the file,
// alone or in a save that gathers its changes, so a kill well into its bytes
// leaves the old file or the new one for the next read.
TEST(JournaledChange, AChangeLargerThanAJournalTakesIsWrittenBesideTheFile) {
    constexpr uint64_t kCap = 16 * 4096;
    const LoweredJournalCap lowered(kCap);
    TempTree tree("journal-too-large");
    const std::string old(kCap + 3 * 4096, 'o');
    const std::vector<Region> regions = {{100, "a title", {}}, {4096, std::string(kCap + 1, 'n'), {}}};
    for (const bool gathered : {false, true}) {
        SCOPED_TRACE(gathered ? "gathered" : "alone");
        const auto save = [&](const std::string& path) {
            if (gathered)
                saveRegions(path, regions);
            else
                writeInPlace(path, *identityOfFile(path), regions[1].offset, regions[1].bytes);
        };
        const std::string folder = gathered ? "gathered" : "alone";
        const std::string model = tree.file(folder + "/model.mp3", old);
        const uint64_t written = sv::test::BytesWrittenBy([&] { save(model); });
        const std::string fresh = applied(old, gathered ? regions : std::vector<Region>{regions[1]});
        EXPECT_TRUE(readWholeFile(model) == fresh);
        // Stopped well into the file's own bytes, whatever is written first.
        const std::string path = tree.file(folder + "/song.mp3", old);
        ASSERT_EQ(sv::test::StopWriteAfter(written * 3 / 4, [&] { save(path); }), true);
        const std::string now = sv::test::ReadAsAReaderDoes(path);
        EXPECT_TRUE(now == old || now == fresh) << "a mix of the old file and the new one";
    }
}

// A change that grows the file needs room for its growth and its journal
// only: on a disk without it, it is refused before the first byte of the
// file changes; with a little room, a save of both ends of a file far larger
// than the room left goes through in place.
TEST(JournaledChange, NeedsRoomOnlyForWhatChanges) {
    const std::optional<bool> passed = sv::test::OnSmallDisk(8 << 20, [](const std::string& disk) {
        const std::string old = patterned(3 << 20, 0);
        const std::string path = disk + "/song.mp3";
        writeFileAtomically(path, old);
        const std::vector<Region> both = {{100, patterned(3000, 1), {}},
                                          {old.size() - 128, patterned(128, 2), {}}};
        const std::vector<Region> grows = {{old.size() - 128, patterned(200000, 3), old.size() + 199872}};
        sv::test::LeaveRoom(disk, 64 << 10);
        try {
            saveRegions(path, grows);
            ADD_FAILURE() << "grew past the room left";
        } catch (const FileError& error) {
            EXPECT_NE(error.reason().find("the disk is full"), std::string::npos) << error.reason();
        }
        EXPECT_EQ(readWholeFile(path), old);
        EXPECT_EQ(entriesIn(disk), 2u) << "the file and the filler alone";
        saveRegions(path, both);
        EXPECT_EQ(readWholeFile(path), applied(old, both));
        EXPECT_EQ(entriesIn(disk), 2u);
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_TRUE(*passed);
}

// While a save runs, a read of its file in another process leaves the
// journal and the file alone; the save then ends as it would have.
TEST(JournaledChange, AReadWhileTheSaveRunsLeavesItsJournalAlone) {
    TempTree tree("journal-running");
    const std::string old = patterned(kFileSize, 0);
    const std::string path = tree.file("a/song.mp3", old);
    const std::vector<Region> regions = changeCases()[0].regions;
    const std::string model = tree.file("model/song.mp3", old);
    // Paused after its first region: the journal entry and the file's bytes.
    const uint64_t firstRegion = sv::test::StopPointsOf([&] { saveRegions(model, regions); })[2];
    sv::test::PausedWrite first(firstRegion, [&] { saveRegions(path, regions); });
    ASSERT_TRUE(first.paused);
    const std::string during = sv::test::ReadAsAReaderDoes(path);
    EXPECT_NE(during, old) << "paused after its first bytes";
    EXPECT_EQ(entriesIn(tree.path("a")), 2u) << "the journal is still there";
    EXPECT_TRUE(first.resume());
    EXPECT_EQ(sv::test::ReadAsAReaderDoes(path), applied(old, regions));
    EXPECT_EQ(entriesIn(tree.path("a")), 1u);
}

// On a disk that keeps no mark and no record (exFAT through FUSE): the new
// file of a rewrite cut short, and the journal of a change in place cut
// short, are found by the next read of the file, which removes the one and
// puts the old bytes back from the other, so neither waits for a save.
TEST(JournaledChange, OnADiskWithoutMarksTheNextReadFindsWhatAKillLeft) {
    const std::optional<bool> passed = sv::test::OnDiskWithoutMarks([](const std::string& disk) {
        const std::string old = patterned(kFileSize, 0);
        const std::string rewritten = disk + "/rewritten.mp3";
        const std::string changed = disk + "/changed.mp3";
        writeFileAtomically(rewritten, old);
        writeFileAtomically(changed, old);
        EXPECT_EQ(sv::test::StopWriteAfter(kFileSize / 2,
                                           [&] { writeFileAtomically(rewritten, patterned(kFileSize, 1)); }),
                  true);
        stopBeforeItIsDone(changed, changeCases()[0].regions);
        EXPECT_EQ(entriesIn(disk), 4u) << "a new file and a journal beside the files";
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(rewritten), old);
        EXPECT_EQ(sv::test::ReadAsAReaderDoes(changed), old);
        EXPECT_EQ(entriesIn(disk), 2u) << "only the files are left";
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no exFAT disk can be mounted here (it takes root, a loop device, /dev/fuse, "
                        "exfat-fuse and exfatprogs)";
    EXPECT_TRUE(*passed);
}
