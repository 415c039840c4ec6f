// The developer tool after a killed save, as a user with a real library meets
// it: an MP3 with a second name that a kill left half copied reads as its new
// version with every field, under any of its names, and the next save keeps
// every field it did not change; a save that changes nothing removes what a
// kill left beside a file. A save does not write between the read and the
// commit of another save of the same file, and a full disk refuses a copy
// before it begins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "KillAtRename.h"
#include "ReadTags.h"
#include "SmallDisk.h"
#include "StopMidWrite.h"
#include "SvtagsOutput.h"
#include "TagFrames.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"

namespace sv::test {
namespace {

// Every field a row shows, in both ID3 tags, and a cover of 12 KiB, before
// about 120 KiB of audio.
std::string richMp3() {
    using namespace std::string_literals;
    std::string cover = "\0image/jpeg\0\x03\0"s;
    for (size_t i = 0; i < 12 * 1024; ++i) cover += static_cast<char>(i * 31 % 251);
    return id3v2Tag(3,
                    {{"APIC", cover},
                     {"TIT2", latin1Body("Old Title")},
                     {"TPE1", latin1Body("Old Artist")},
                     {"TALB", latin1Body("Old Album")},
                     {"TYER", latin1Body("1999")},
                     {"TRCK", latin1Body("4")},
                     {"TCON", latin1Body("Rock")},
                     {"COMM", "\0eng\0Old comment"s},
                     {"USLT", "\0eng\0Old lyrics"s}},
                    1024) +
           mpegFrames(300) + id3v1Tag("Old Title", "Old Artist", "Old comment", 4, 17);
}

// The save a window makes of a new title and long lyrics, which grow the
// ID3v2 tag past its padding: the file is rewritten, and copied into as it
// has a second name.
void saveNewTitle(const std::string& path) {
    StructTags tags = ReadShownFile(path).tags;
    tags.Fields.reset();
    tags.Title = "New Title";
    tags.Lyrics = std::string(3000, 'l');
    tags.Fields.set(tfTitle).set(tfLyrics);
    WriteFileTags(path, twkID3v1v2, false, tags);
}

// The MP3 with a second name, its save killed once the copy into it has
// written its first page: the new tag's start before the old tag's rest.
std::string halfCopied(const ScratchDir& dir, const std::string& name) {
    const std::string model = dir.put("model-" + name, richMp3());
    EXPECT_EQ(::link(model.c_str(), (dir.dir() / ("model-" + name + " second")).c_str()), 0);
    const std::vector<uint64_t> stops = StopPointsOf([&] { saveNewTitle(model); });
    const std::string path = dir.put(name, richMp3());
    EXPECT_EQ(::link(path.c_str(), (dir.dir() / (name + " second")).c_str()), 0);
    for (size_t i = stops.size() / 2; i < stops.size(); ++i) {
        EXPECT_EQ(StopWriteAfter(stops[i], [&] { saveNewTitle(path); }), true);
        const std::string left = readFile(path);
        if (left != richMp3() && left != readFile(model))
            return path;
    }
    ADD_FAILURE() << "no stop left the file half copied";
    return path;
}

TEST(SvtagsKilledSave, AHalfCopiedFileReadsAsItsNewVersionAndTheNextSaveKeepsEveryField) {
    ScratchDir dir;
    const std::string read = SvtagsOutput("read " + Quoted(halfCopied(dir, "read.mp3")));
    for (const char* field :
         {"\"Title\": \"New Title\"", "\"Artist\": \"Old Artist\"", "\"Album\": \"Old Album\"",
          "\"Year\": \"1999\"", "\"Track\": \"4\"", "\"Genre\": \"Rock\"", "\"Comment\": \"Old comment\""})
        EXPECT_NE(read.find(field), std::string::npos) << field << " in " << read;

    const std::string saved = halfCopied(dir, "saved.mp3");
    EXPECT_EQ(SvtagsOutput("write " + Quoted(saved) + " --kind 3 \"Year=2004\"", true), "");
    const StructTags back = ReadShownFile(saved).tags;
    EXPECT_EQ(back.Title, "New Title");
    EXPECT_EQ(back.Artist, "Old Artist");
    EXPECT_EQ(back.Album, "Old Album");
    EXPECT_EQ(back.Year, "2004");
    EXPECT_EQ(back.Track, "4");
    EXPECT_EQ(back.Genre, "Rock");
    EXPECT_EQ(back.Comment, "Old comment");
    EXPECT_EQ(back.Lyrics, std::string(3000, 'l'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 8)
        << "two files and their models, with two names each, and nothing of the program's";
}

TEST(SvtagsKilledSave, ASaveOfNoChangeRemovesWhatAKillLeft) {
    ScratchDir dir;
    const std::string path = dir.put("song.mp3", richMp3());
    const std::optional<bool> killed = KillAtRename([&] { saveNewTitle(path); });
    if (!killed)
        GTEST_SKIP() << "this system cannot stop a process at a system call";
    ASSERT_TRUE(*killed);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 2);
    EXPECT_EQ(SvtagsOutput("write " + Quoted(path) + " --kind 3", true), "");
    EXPECT_TRUE(readFile(path) == richMp3()) << "nothing was written";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 1) << "the leftover went";
}

// The MP3 as "x/a.mp3" with the second name "y/b.mp3" in another folder, below
// `root`, and a model of it laid out alike, whose save's steps the tests stop at.
struct TwoFolders {
    std::string first;
    std::string second;
    std::string model;
    explicit TwoFolders(const std::string& root) {
        const auto place = [&](const std::string& name) {
            for (const char* folder : {"/x", "/y"}) std::filesystem::create_directories(root + name + folder);
            const std::string path = root + name + "/x/a.mp3";
            std::ofstream(path, std::ios::binary) << richMp3();
            EXPECT_EQ(::link(path.c_str(), (root + name + "/y/b.mp3").c_str()), 0);
            return path;
        };
        first = place("library");
        second = root + "library/y/b.mp3";
        model = place("model");
    }
    std::string folderOfFirst() const { return std::filesystem::path(first).parent_path().string(); }
};

uint64_t pagesFor(uint64_t bytes) {
    return (bytes + 4095) / 4096;
}

// A save of "x/a.mp3" killed halfway through its copy into the file: the tool
// writes "y/b.mp3" (the first name moved away or not) as the whole new version
// with its own change, the audio whole, and nothing of the killed save left.
TEST(SvtagsKilledSave, AHalfCopiedFileIsFinishedThroughItsNameInAnotherFolder) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the first name moved away" : "both names in place");
        ScratchDir dir;
        const TwoFolders file(dir.root());
        const std::vector<uint64_t> stops = StopPointsOf([&] { saveNewTitle(file.model); });
        ASSERT_EQ(StopWriteAfter(stops[stops.size() - 3], [&] { saveNewTitle(file.first); }), true);
        ASSERT_TRUE(readFile(file.first) != richMp3() && readFile(file.first) != readFile(file.model));
        if (moved) {
            std::filesystem::create_directories(dir.path("library/z"));
            ASSERT_EQ(::rename(file.first.c_str(), dir.path("library/z/a.mp3").c_str()), 0);
        }
        EXPECT_EQ(SvtagsOutput("write " + Quoted(file.second) + " --kind 3 \"Artist=X\"", true), "");
        const StructTags back = ReadShownFile(file.second).tags;
        EXPECT_EQ(back.Title, "New Title");
        EXPECT_EQ(back.Artist, "X");
        EXPECT_EQ(back.Lyrics, std::string(3000, 'l'));
        EXPECT_NE(readFile(file.second).find(mpegFrames(300)), std::string::npos) << "the audio is whole";
        EXPECT_EQ(EntriesIn(file.folderOfFirst()), moved ? 0u : 1u) << "nothing of the killed save is left";
    }
}

// A save of "x/a.mp3" paused in the middle of its copy into the file while the
// tool saves "y/b.mp3": the tool waits, is refused and says so, and the file is
// the first save's, whole.
TEST(SvtagsKilledSave, TheToolDoesNotWriteInTheMiddleOfAnotherSave) {
    ScratchDir dir;
    const TwoFolders file(dir.root());
    const std::vector<uint64_t> stops = StopPointsOf([&] { saveNewTitle(file.model); });
    PausedWrite first(stops[stops.size() - 3], [&] { saveNewTitle(file.first); });
    ASSERT_TRUE(first.paused);
    const std::string told = SvtagsOutput("write " + Quoted(file.second) + " --kind 3 \"Artist=X\"", true);
    EXPECT_NE(told.find("another save of the file is still running"), std::string::npos) << told;
    EXPECT_TRUE(first.resume());
    EXPECT_TRUE(readFile(file.second) == readFile(file.model)) << "the first save's file, whole";
    EXPECT_EQ(EntriesIn(file.folderOfFirst()), 1u);
}

// A save through the tool that grows the MP3 on a disk with room for its new
// version but not for the file to grow: refused before the file's first byte
// changes, both names show the old file, and its new version is gone.
TEST(SvtagsKilledSave, AFullDiskRefusesTheCopyIntoAFileWithTwoNamesBeforeItBegins) {
    ScratchDir dir;
    const TwoFolders learned(dir.root());
    saveNewTitle(learned.model);
    const uint64_t newSize = readFile(learned.model).size();
    ASSERT_GT(pagesFor(newSize), pagesFor(richMp3().size())) << "the file grows by a page";
    // A save of the ID3v2 tag alone builds one new version, the whole new file.
    const uint64_t versionPages = pagesFor(newSize);
    const std::optional<bool> passed = OnSmallDisk(1 << 20, [&](const std::string& disk) {
        const TwoFolders file(disk + "/");
        std::filesystem::remove_all(disk + "/model");
        LeaveRoom(disk, versionPages * 4096);
        const std::string told =
            SvtagsOutput("write " + Quoted(file.first) +
                             " --kind 2 \"Title=New Title\" \"Lyrics=" + std::string(3000, 'l') + "\"",
                         true);
        EXPECT_NE(told.find("the disk is full"), std::string::npos) << told;
        EXPECT_TRUE(readFile(file.first) == richMp3());
        EXPECT_TRUE(readFile(file.second) == richMp3());
        EXPECT_EQ(EntriesIn(file.folderOfFirst()), 1u) << "the new version went";
        return !testing::Test::HasFailure();
    });
    if (!passed)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_TRUE(*passed);
}

}  // namespace
}  // namespace sv::test
