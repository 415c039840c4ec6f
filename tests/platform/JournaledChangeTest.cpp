// A change in place of a file, however many regions it changes and whether
// the file grows or shrinks at its end, is one step a kill cannot split: the
// old bytes are journaled beside the file first, and the next touch of the
// file, under any of its names, puts them back or finishes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DiskWithoutMarks.h"
#include "SmallDisk.h"
#include "StopMidWrite.h"
#include "TempTree.h"
#include "platform/SafeFile.h"

namespace fs = std::filesystem;
using namespace sv::platform;

namespace {

// Bytes that differ at every place, so that a byte of the wrong version or at
// the wrong place shows.
std::string patterned(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) % 251);
    return bytes;
}

// One write in place of a save: `bytes` at `offset`, and the length after it.
struct Region {
    uint64_t offset;
    std::string bytes;
    std::optional<uint64_t> newLength;
};

struct ChangeCase {
    const char* name;
    std::vector<Region> regions;  // made by one save, in order
};

std::string applied(std::string file, const std::vector<Region>& regions) {
    for (const Region& region : regions) {
        if (file.size() < region.offset + region.bytes.size())
            file.resize(region.offset + region.bytes.size());
        file.replace(region.offset, region.bytes.size(), region.bytes);
        if (region.newLength)
            file.resize(*region.newLength);
    }
    return file;
}

// The regions written by one save, which gathers them into one change.
void saveRegions(const std::string& path, const std::vector<Region>& regions) {
    FileSave save(path);
    save.gatherChanges();
    for (const Region& region : regions)
        writeInPlace(path, *identityOfFile(path), region.offset, region.bytes, region.newLength);
    save.commit();
}

constexpr size_t kFileSize = 300000;

// Changes a save of tags makes: both ends, a tag at the end that grows or
// shrinks, a region moved by a few bytes across many pages, one region twice.
std::vector<ChangeCase> changeCases() {
    const std::string old = patterned(kFileSize, 0);
    std::string moved = old.substr(1000, 30000);
    moved.insert(0, "longer title");
    moved.resize(30000);
    return {
        {"both ends", {{200, patterned(300, 7), {}}, {kFileSize - 128, patterned(128, 9), {}}}},
        {"the end grows", {{kFileSize - 200, patterned(9000, 5), kFileSize + 8800}}},
        {"the end shrinks", {{kFileSize - 7000, patterned(1000, 3), kFileSize - 6000}}},
        {"a region moved", {{1000, moved, {}}}},
        {"one region twice", {{5000, patterned(6000, 1), {}}, {7000, patterned(6000, 2), {}}}},
    };
}

size_t entriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Leaves `path` as a kill after the file's bytes of the change and before
// its journal says it is done leaves it, with the journal beside it.
void stopBeforeItIsDone(const std::string& path, const std::vector<Region>& regions) {
    const std::string model = path + ".model";
    writeFileAtomically(model, readWholeFile(path));
    const size_t steps = sv::test::StepsOf([&] { saveRegions(model, regions); });
    fs::remove(model);
    ASSERT_EQ(sv::test::StopBeforeStep(steps - 5, [&] { saveRegions(path, regions); }), true);
}

// Flips a byte of a file as another program would, in place.
void flipByte(const std::string& path, uint64_t at) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    char byte = 0;
    ASSERT_EQ(::pread(fd, &byte, 1, static_cast<off_t>(at)), 1);
    byte = static_cast<char>(byte ^ 0x55);
    ASSERT_EQ(::pwrite(fd, &byte, 1, static_cast<off_t>(at)), 1);
    ::close(fd);
}

}  // namespace

// Stopped before each of its steps (every page written, every sync, the
// naming and removal of the journal, the record on the file), the change
// leaves what the next read, under either name of a linked file, turns into
// the old file or the new one, its mode as it was, and nothing beside it.
TEST(JournaledChange, EveryStopIsPutBackOrFinishedByTheNextReadUnderEitherName) {
    const std::string old = patterned(kFileSize, 0);
    for (const bool linked : {false, true}) {
        for (const ChangeCase& c : changeCases()) {
            SCOPED_TRACE(std::string(c.name) + (linked ? ", two names" : ", one name"));
            TempTree tree("journal-stops");
            const std::string fresh = applied(old, c.regions);
            const std::string model = tree.file("model/song.mp3", old);
            const size_t steps = sv::test::StepsOf([&] { saveRegions(model, c.regions); });
            ASSERT_EQ(readWholeFile(model), fresh);
            for (size_t step = 0; step <= steps; ++step) {
                SCOPED_TRACE(step);
                const std::string folder = "stopped" + std::to_string(step);
                const std::string path = tree.file(folder + "/song.mp3", old);
                const std::string other = tree.path(folder + " other name.mp3");
                if (linked) {
                    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
                }
                ASSERT_EQ(sv::test::StopBeforeStep(step, [&] { saveRegions(path, c.regions); }),
                          step < steps);
                const std::string now = sv::test::ReadAsAReaderDoes(linked ? other : path);
                EXPECT_TRUE(now == old || now == fresh) << "a mix of the old file and the new one";
                EXPECT_EQ(now == fresh, step >= steps - 4) << "new once the journal says it is done";
                // Read under the first name as well, as a scan of its folder does.
                EXPECT_EQ(sv::test::ReadAsAReaderDoes(path), now);
                EXPECT_EQ(modeOf(path), 0644u) << "the mark went";
                EXPECT_EQ(entriesIn(tree.path(folder)), 1u) << "the journal went";
            }
        }
    }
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
// back: the file is the one it read, to its time.
TEST(JournaledChange, AFailedSavePutsTheOldBytesBack) {
    TempTree tree("journal-failed");
    const std::string old = patterned(100000, 0);
    const std::string path = tree.file("song.mp3", old);
    const FileIdentity before = *identityOfFile(path);
    try {
        FileSave save(path);
        save.gatherChanges();
        writeInPlace(path, before, 10, patterned(9000, 2));
        writeInPlace(path, before, old.size() - 10, "late");  // the file changed since it was read
        ADD_FAILURE() << "the second write went through";
    } catch (const FileError& error) {
        EXPECT_NE(error.reason().find("the file changed since it was read"), std::string::npos)
            << error.reason();
    }
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_EQ(*identityOfFile(path), before);
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_EQ(entriesIn(tree.root()), 1u);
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

// A put back that a kill cut short is finished by the next read, each piece
// written once whatever the changes overlap, but only over the file as that
// put back left it: a byte someone changed since keeps the old bytes out.
TEST(JournaledChange, AStoppedPutBackIsFinishedOnlyOverTheFileItLeft) {
    const std::string old = patterned(kFileSize, 0);
    for (const ChangeCase& c : changeCases()) {
        SCOPED_TRACE(c.name);
        TempTree tree("journal-put-back-stops");
        const std::string model = tree.file("model/song.mp3", old);
        stopBeforeItIsDone(model, c.regions);
        const size_t steps = sv::test::StepsOf([&] { sv::test::ReadAsAReaderDoes(model); });
        ASSERT_EQ(readWholeFile(model), old);
        for (size_t step = 0; step < steps; ++step) {
            for (const bool changedSince : {false, true}) {
                SCOPED_TRACE(std::to_string(step) + (changedSince ? ", changed since" : ""));
                const std::string folder = std::to_string(step) + (changedSince ? "changed" : "");
                const std::string path = tree.file(folder + "/song.mp3", old);
                stopBeforeItIsDone(path, c.regions);
                ASSERT_EQ(sv::test::StopBeforeStep(step, [&] { sv::test::ReadAsAReaderDoes(path); }), true);
                if (changedSince)
                    flipByte(path, c.regions[0].offset + 1);
                const std::string left = readWholeFile(path);
                EXPECT_EQ(sv::test::ReadAsAReaderDoes(path), changedSince ? left : old);
                EXPECT_EQ(entriesIn(tree.path(folder)), changedSince ? 2u : 1u);
                EXPECT_EQ(modeOf(path), 0644u);
            }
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
