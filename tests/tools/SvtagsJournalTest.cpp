// The journal of a save that changes an MP3 in place, through the developer
// tool as a user with a library meets it: a save killed anywhere and then
// made whole under the file's other name stays whole under the first; a
// journal with a second name is told and no save goes over the file; a file
// in a folder this user may not write takes a save of both its tags.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DiskWithoutMarks.h"
#include "FormatFixtures.h"
#include "KillAtRename.h"
#include "ReadTags.h"
#include "SmallDisk.h"
#include "StopMidWrite.h"
#include "SvtagsOutput.h"
#include "TagFrames.h"
#include "Unprivileged.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"

namespace sv::test {
namespace {

namespace fs = std::filesystem;

// Both ID3 tags, far apart, and a long comment after the title: a save of a
// longer title moves the comment within the padding, over two pages, and
// changes both tags in place.
std::string songMp3() {
    using namespace std::string_literals;
    return id3v2Tag(3,
                    {{"TIT2", latin1Body("Old Title")},
                     {"COMM", "\0eng\0"s + std::string(6000, 'c')},
                     {"TPE1", latin1Body("Old Artist")}},
                    8192) +
           mpegFrames(300) + id3v1Tag("Old Title", "Old Artist");
}

constexpr const char* kNewTitle = "A Longer New Title";

// The tool's save of the title into the tags of `kind` (3: both ID3 tags, 2: ID3v2).
void saveTitle(const std::string& path, int kind) {
    StructTags tags = ReadShownFile(path).tags;
    tags.Title = kNewTitle;
    tags.Fields.reset().set(tfTitle);
    WriteFileTags(path, static_cast<TagWriteKind>(kind), false, tags);
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

struct timespec modifiedOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

// "x/a.mp3" with the second name "y/b.mp3" below `folder`, killed as the
// tool saved its title when it first made each system call of its change in
// place (the record on the file, the journal's name, its sync, its removal,
// the mark); the tool reads "y/b.mp3", saves the same title there and scans
// "x": the file is the saved one, under both names, and nothing is left
// beside it. False when this system cannot stop a process at a system call.
bool expectASaveUnderTheOtherNameStays(const std::string& folder) {
    for (const int kind : {3, 2}) {
        const std::string model = folder + "/model" + std::to_string(kind) + ".mp3";
        std::ofstream(model, std::ios::binary) << songMp3();
        const ino_t inode = inodeOf(model);
        saveTitle(model, kind);
        EXPECT_EQ(inodeOf(model), inode) << "saved in place";
        const std::string saved = readFile(model);
        for (const unsigned call : {__NR_fsetxattr, __NR_linkat, __NR_fsync, __NR_unlink, __NR_fchmod}) {
            SCOPED_TRACE(std::to_string(kind) + ", killed at system call " + std::to_string(call));
            const std::string root = folder + "/" + std::to_string(kind) + "-" + std::to_string(call);
            fs::create_directories(root + "/x");
            fs::create_directories(root + "/y");
            const std::string first = root + "/x/a.mp3", other = root + "/y/b.mp3";
            std::ofstream(first, std::ios::binary) << songMp3();
            EXPECT_EQ(::link(first.c_str(), other.c_str()), 0);
            if (!KillAtCall(call, [&] { saveTitle(first, kind); }))
                return false;
            EXPECT_NE(SvtagsOutput("read " + Quoted(other)), "");
            EXPECT_EQ(SvtagsOutput("write " + Quoted(other) + " --kind " + std::to_string(kind) +
                                       " 'Title=" + kNewTitle + "'",
                                   true),
                      "");
            const struct timespec written = modifiedOf(first);
            EXPECT_NE(SvtagsOutput("scan " + Quoted(root + "/x")), "");
            EXPECT_TRUE(readFile(first) == saved) << "the save under the other name was undone";
            EXPECT_EQ(modifiedOf(first).tv_sec, written.tv_sec);
            EXPECT_EQ(modifiedOf(first).tv_nsec, written.tv_nsec);
            EXPECT_EQ(EntriesIn(root + "/x"), 1u);
        }
    }
    return true;
}

constexpr const char* kCannotKill = "this system cannot stop a process at a system call";

TEST(SvtagsJournal, ASaveMadeWholeUnderTheOtherNameStaysWhateverOnTheBuildDisk) {
    ScratchDir dir;
    if (!expectASaveUnderTheOtherNameStays(dir.dir().string()))
        GTEST_SKIP() << kCannotKill;
}

TEST(SvtagsJournal, ASaveMadeWholeUnderTheOtherNameStaysWhateverOnTmpfs) {
    if (!KillAtCall(__NR_fsync, [] {}))
        GTEST_SKIP() << kCannotKill;
    const std::optional<bool> passed = OnSmallDisk(64 << 20, [](const std::string& disk) {
        return expectASaveUnderTheOtherNameStays(disk) && !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_TRUE(*passed);
}

// On a disk that keeps no record and gives a file one name (exFAT through
// FUSE), a save killed at each system call of its change in place leaves
// what the tool's scan of the folder settles: the file is the old one or the
// saved one, whole, and nothing is left beside it.
TEST(SvtagsJournal, AScanSettlesEveryKillOnADiskWithoutRecords) {
    if (!KillAtCall(__NR_fsync, [] {}))
        GTEST_SKIP() << kCannotKill;
    const std::optional<bool> passed = OnDiskWithoutMarks([](const std::string& disk) {
        const std::string model = disk + "/model.mp3";
        std::ofstream(model, std::ios::binary) << songMp3();
        saveTitle(model, 3);
        const std::string saved = readFile(model);
        for (const unsigned call : {__NR_pwrite64, __NR_fsync, __NR_renameat2, __NR_unlink}) {
            SCOPED_TRACE("killed at system call " + std::to_string(call));
            const std::string folder = disk + "/" + std::to_string(call), path = folder + "/song.mp3";
            fs::create_directories(folder);
            std::ofstream(path, std::ios::binary) << songMp3();
            KillAtCall(call, [&] { saveTitle(path, 3); });
            EXPECT_NE(SvtagsOutput("scan " + Quoted(folder)), "");
            const std::string settled = readFile(path);
            EXPECT_TRUE(settled == songMp3() || settled == saved) << "the old file or the saved one, whole";
            EXPECT_EQ(EntriesIn(folder), 1u);
        }
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no exFAT disk can be mounted here (it takes root, a loop device, /dev/fuse, "
                        "exfat-fuse and exfatprogs)";
    EXPECT_TRUE(*passed);
}

// A save killed in the middle of its change, then the folder copied as a
// snapshot of hard links: the journal of the file's old bytes has a second
// name, so it is not used; the tool's read says the file may be half written,
// and its save is refused, saying so, with the file as it is.
TEST(SvtagsJournal, AJournalWithASecondNameIsToldAndNoSaveGoesOverTheFile) {
    ScratchDir dir;
    const std::string model = dir.put("model.mp3", songMp3());
    const size_t done = LastStepThatWritesOf([&] { saveTitle(model, 3); });
    fs::create_directories(dir.path("library"));
    const std::string path = dir.path("library/song.mp3");
    std::ofstream(path, std::ios::binary) << songMp3();
    ASSERT_EQ(StopBeforeStep(done, [&] { saveTitle(path, 3); }), true);
    fs::create_directories(dir.path("snapshot"));
    for (const auto& entry : fs::directory_iterator(dir.path("library")))
        fs::create_hard_link(entry.path(), dir.path("snapshot") / entry.path().filename());
    const std::string left = readFile(path);

    const std::string read = SvtagsOutput("read " + Quoted(path));
    EXPECT_NE(read.find("\"unfinished\": \""), std::string::npos) << read;
    EXPECT_NE(read.find("may be half written"), std::string::npos) << read;
    const std::string told = SvtagsOutput("write " + Quoted(path) + " --kind 3 'Title=Other'", true);
    EXPECT_NE(told.find("may be half written"), std::string::npos) << told;
    EXPECT_NE(told.find("this save did not write the file"), std::string::npos) << told;
    EXPECT_TRUE(readFile(path) == left);
}

// A file this user may write in a folder this user may not: a save of both its
// tags goes through as a save of each alone does, its journal in the user's
// state folder, which it leaves empty; killed before it was done, the next
// read puts the old file back from there.
TEST(SvtagsJournal, AFileInAFolderThisUserMayNotWriteTakesASaveOfBothTags) {
    ScratchDir dir;
    const std::string library = dir.path("library"), state = dir.path("state");
    fs::create_directories(library);
    fs::create_directories(state);
    const std::string saved = dir.put("saved.mp3", songMp3());
    saveTitle(saved, 3);
    const std::string song = library + "/song.mp3", killed = library + "/killed.mp3",
                      killedModel = library + "/model.mp3";
    for (const std::string& path : {song, killed, killedModel}) {
        std::ofstream(path, std::ios::binary) << songMp3();
        if (::geteuid() == 0) {
            ASSERT_TRUE(GiveToNobody(path));
        }
    }
    if (::geteuid() == 0) {
        ASSERT_TRUE(GiveToNobody(state));
    }
    fs::permissions(library, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::optional<bool> passed = RunUnprivileged([&] {
        ::setenv("XDG_STATE_HOME", state.c_str(), 1);
        EXPECT_EQ(SvtagsOutput("write " + Quoted(song) + " --kind 3 'Title=" + kNewTitle + "'", true), "");
        EXPECT_TRUE(readFile(song) == readFile(saved));

        const size_t done = LastStepThatWritesOf([&] { saveTitle(killedModel, 3); });
        EXPECT_EQ(StopBeforeStep(done, [&] { saveTitle(killed, 3); }), true);
        EXPECT_NE(SvtagsOutput("read " + Quoted(killed)).find("\"Title\": \"Old Title\""), std::string::npos);
        EXPECT_TRUE(readFile(killed) == songMp3());
        EXPECT_EQ(EntriesIn(state + "/Sonvela"), 0u) << "the journals went";
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*passed);
    EXPECT_EQ(EntriesIn(library), 3u);
}

}  // namespace
}  // namespace sv::test
