// The developer tool after a killed save, as a user with a real library meets
// it: an MP3 with a second name that a kill left half copied reads as its new
// version with every field, and the next save keeps every field it did not
// change; a save that changes nothing removes what a kill left beside a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "KillAtRename.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "SvtagsOutput.h"
#include "TagFrames.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"

namespace sv::test {
namespace {

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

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
    const std::string read = SvtagsOutput("read " + quoted(halfCopied(dir, "read.mp3")));
    for (const char* field :
         {"\"Title\": \"New Title\"", "\"Artist\": \"Old Artist\"", "\"Album\": \"Old Album\"",
          "\"Year\": \"1999\"", "\"Track\": \"4\"", "\"Genre\": \"Rock\"", "\"Comment\": \"Old comment\""})
        EXPECT_NE(read.find(field), std::string::npos) << field << " in " << read;

    const std::string saved = halfCopied(dir, "saved.mp3");
    EXPECT_EQ(SvtagsOutput("write " + quoted(saved) + " --kind 3 \"Year=2004\"", true), "");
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
    EXPECT_EQ(SvtagsOutput("write " + quoted(path) + " --kind 3", true), "");
    EXPECT_TRUE(readFile(path) == richMp3()) << "nothing was written";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 1) << "the leftover went";
}

}  // namespace
}  // namespace sv::test
