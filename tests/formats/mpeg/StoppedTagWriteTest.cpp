// An ID3v2 tag of the old tag's size, with a large cover, saved with a new
// title and stopped after any number of written bytes, as a kill stops it: the
// file is the old one or the new one, never a mix, and the audio stays.
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "IndependentTags.h"
#include "StopMidWrite.h"
#include "TagFrames.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

// A cover whose bytes differ from place to place, so a moved one shows.
std::string coverFrame(size_t size) {
    std::string body("\0image/jpeg\0\x03\0", 14);
    for (size_t i = 0; i < size; ++i) body += static_cast<char>(i * 31 % 251);
    return body;
}

struct StoppedCase {
    const char* name;
    const char* title;
    bool small;  // one write of a few bytes; else the frames moved and their old bytes, journaled
};

TEST(StoppedID3v2Write, LeavesTheOldOrTheNewFileAndTheAudio) {
    const std::string cover = coverFrame(300 * 1024);
    const std::string original =
        id3v2Tag(3, {{"TIT2", latin1Body("Old title")}, {"APIC", cover}}, cover.size() + 4096) +
        mpegFrames(300);
    const size_t tagSize = rawID3v2(original).size;
    const uint64_t audio = hashBytes(original.substr(tagSize));
    const StoppedCase cases[] = {
        // The frame grows within the padding and moves the cover behind it.
        {"a title of another length", "A much longer new title", false},
        // Only the title's bytes differ: one small write, the cover untouched.
        {"a title of the same length", "New title", true},
    };
    for (const StoppedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const CompletedWrite model =
            ExpectEveryStopLeavesOldOrNew(dir, "song.mp3", original, [&](const std::string& path) {
                StructTags tags;
                ReadFileTags(path, ".mp3", irmID3v2, tags);
                tags.Title = c.title;
                WriteFileTags(path, twkID3v2, false, tags);
            });
        EXPECT_TRUE(model.inPlace);
        EXPECT_EQ(model.written <= 4096, c.small) << model.written;
        EXPECT_LE(model.written, 2 * cover.size() + 4096);
        EXPECT_EQ(rawID3v2(model.bytes).size, tagSize);
        EXPECT_EQ(rawID3v2(model.bytes).bodies("APIC"), std::vector<std::string>{cover});
        EXPECT_EQ(hashBytes(model.bytes.substr(tagSize)), audio);
    }
}

struct LayoutCase {
    const char* name;
    int version;
    bool coverFirst;  // a title of another length moves no cover
};

// Titles of new lengths saved one after another into the padding: every frame
// keeps its place and, but the title, its bytes; each save is a write in
// place, of the title alone where it moves no cover, else of the frames it
// moves and their old bytes.
TEST(StoppedID3v2Write, TitlesOfNewLengthsKeepEveryFrameInItsPlace) {
    const std::string cover = coverFrame(300 * 1024);
    const LayoutCase cases[] = {
        {"2.3, the title before the cover", 3, false},
        {"2.4, the title before the cover", 4, false},
        {"2.3, the cover first", 3, true},
        {"2.4, the cover first", 4, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<std::string, std::string> title{"TIT2", latin1Body("Old title")};
        const std::pair<std::string, std::string> artist{"TPE1", latin1Body("Artist")};
        const std::pair<std::string, std::string> picture{"APIC", cover};
        const std::pair<std::string, std::string> data{
            "PRIV", std::string("org.example\0", 12) + cover.substr(0, 2000)};
        const std::string original = id3v2Tag(c.version,
                                              c.coverFirst ? std::vector{picture, data, title, artist}
                                                           : std::vector{title, data, artist, picture},
                                              cover.size() + 8192) +
                                     mpegFrames(300);
        const size_t tagSize = rawID3v2(original).size;
        const uint64_t audio = hashBytes(original.substr(tagSize));
        TempDir dir;
        const std::string path = dir.write("song.mp3", original);
        const char* titles[] = {"A much longer new title", "Short", "A title of middle size"};
        for (size_t save = 0; save < std::size(titles); ++save) {
            SCOPED_TRACE(titles[save]);
            const uint64_t inode = platform::identityOfFile(path)->inode;
            const uint64_t written = BytesWrittenBy([&] {
                StructTags tags;
                ReadFileTags(path, ".mp3", irmID3v2, tags);
                tags.Title = titles[save];
                tags.Fields = TagFieldSet().set(tfTitle);
                WriteFileTags(path, twkID3v2, false, tags);
            });
            const std::string changed = TempDir::read(path);
            const RawTag tag = rawID3v2(changed);
            EXPECT_EQ(platform::identityOfFile(path)->inode, inode);
            EXPECT_LE(written, c.coverFirst ? 4096u : 2 * (cover.size() + data.second.size()) + 4096);
            EXPECT_EQ(tag.size, tagSize);
            std::vector<std::string> ids;
            for (const RawFrame& frame : tag.frames) ids.push_back(frame.id);
            EXPECT_EQ(ids, (c.coverFirst ? std::vector<std::string>{"APIC", "PRIV", "TIT2", "TPE1"}
                                         : std::vector<std::string>{"TIT2", "PRIV", "TPE1", "APIC"}));
            EXPECT_EQ(tag.bodies("APIC"), std::vector<std::string>{cover});
            EXPECT_EQ(tag.bodies("PRIV"), std::vector<std::string>{data.second});
            EXPECT_EQ(tag.bodies("TPE1"), std::vector<std::string>{artist.second});
            EXPECT_EQ(tag.bodies("TIT2"), std::vector<std::string>{latin1Body(titles[save])});
            EXPECT_EQ(hashBytes(changed.substr(tagSize)), audio);
            if (const std::optional<IndependentTags> other = ReadIndependently(path)) {
                EXPECT_EQ(other->at("ID3:TIT2"), std::vector<std::string>{titles[save]});
                EXPECT_EQ(other->at("ID3:TPE1"), std::vector<std::string>{"Artist"});
                EXPECT_EQ(other->count("ID3:APIC:"), 1u);
            }
        }
    }
}

}  // namespace
}  // namespace sv::test
