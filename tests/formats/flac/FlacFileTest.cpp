// FLAC reading and comment block rewriting, checked with the tests' own block
// parser: other blocks and the audio frames must come through unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/flac/FlacFile.h"
#include "formats/io/ByteSource.h"
#include "platform/FileError.h"

namespace sv {
namespace {

using test::readFile;
using test::ScratchDir;

const std::string Emoji = "\xF0\x9F\x8E\xB5";

struct Block {
    int type;
    bool last;
    std::string data;
    bool operator==(const Block&) const = default;
};
struct FlacShape {
    std::string prefix;  // before "fLaC"
    std::string streamInfo;
    std::vector<Block> blocks;  // after the stream-info block
    size_t audioOffset = 0;
    std::string audio;
};

FlacShape shapeOf(const std::string& bytes) {
    FlacShape shape;
    const size_t start = bytes.find("fLaC");
    shape.prefix = bytes.substr(0, start);
    size_t p = start + 4;
    for (bool last = false; !last;) {
        const auto b0 = static_cast<uint8_t>(bytes.at(p));
        last = b0 & 0x80;
        const size_t length = static_cast<uint8_t>(bytes[p + 1]) << 16 |
                              static_cast<uint8_t>(bytes[p + 2]) << 8 | static_cast<uint8_t>(bytes[p + 3]);
        if (p != start + 4)
            shape.blocks.push_back({b0 & 0x7F, last, bytes.substr(p + 4, length)});
        else
            shape.streamInfo = bytes.substr(p + 4, length);
        p += 4 + length;
    }
    shape.audioOffset = p;
    shape.audio = bytes.substr(p);
    return shape;
}

// A FLAC file of the given blocks (last flags set here), with the shape's audio.
std::string flacOf(const FlacShape& shape, const std::vector<Block>& blocks) {
    auto header = [](int type, bool last, size_t length) {
        return std::string{static_cast<char>(type | (last ? 0x80 : 0)), static_cast<char>(length >> 16),
                           static_cast<char>(length >> 8), static_cast<char>(length)};
    };
    std::string bytes = shape.prefix + "fLaC" + header(0, blocks.empty(), 34) + shape.streamInfo;
    for (size_t i = 0; i < blocks.size(); ++i)
        bytes += header(blocks[i].type, i + 1 == blocks.size(), blocks[i].data.size()) + blocks[i].data;
    return bytes + shape.audio;
}

// The blocks other than comment and padding, which a write must keep as they were.
std::vector<Block> othersOf(const FlacShape& shape) {
    std::vector<Block> others;
    for (Block b : shape.blocks) {
        if (b.type != 4 && b.type != 1) {
            b.last = false;
            others.push_back(b);
        }
    }
    return others;
}

std::vector<int> typesOf(const FlacShape& shape) {
    std::vector<int> types;
    for (const Block& b : shape.blocks) types.push_back(b.type);
    return types;
}

// Comment texts of a comment block's data.
std::vector<std::string> commentsOf(const std::string& data) {
    return test::commentsOf(std::string("\3vorbis") + data);
}

const Block& blockOfType(const FlacShape& shape, int type) {
    return *std::find_if(shape.blocks.begin(), shape.blocks.end(),
                         [&](const Block& b) { return b.type == type; });
}

// tags.flac with a zero-length APPLICATION block before all others.
std::string withZeroLengthBlock() {
    std::string bytes = readFile(test::fixturePath("tags.flac"));
    bytes.insert(42, std::string("\x02\x00\x00\x00", 4));
    return bytes;
}

TEST(FlacFile, ReadsPropertiesAndComments) {
    TFLACfile flac;
    ASSERT_TRUE(flac.ReadFromFile(test::fixturePath("tags.flac")));
    EXPECT_EQ(flac.Artist, "Artist " + Emoji + " Name; Second Artist");  // both values
    EXPECT_EQ(flac.Title, "Test Title");
    EXPECT_EQ(flac.TrackText, "3/12");
    EXPECT_EQ(flac.Date, "2004");
    EXPECT_EQ(flac.Comment.size(), 300u);  // whole
    EXPECT_TRUE(flac.Exists);
    EXPECT_EQ(flac.Vendor.substr(0, 18), "reference libFLAC ");
    const std::vector<std::pair<std::string, std::string>> extras{
        {"REPLAYGAIN_TRACK_GAIN", "-3.50 dB"},
        {"MUSICBRAINZ_TRACKID", "0a1b2c3d-0000-4000-8000-123456789abc"},
    };
    EXPECT_EQ(flac.ExtraFields, extras);
    EXPECT_EQ(flac.SampleRate, 8000u);
    EXPECT_EQ(flac.Channels, 1);
    EXPECT_EQ(flac.BitsPerSample, 16);
    EXPECT_EQ(flac.Samples, 4000u);
    EXPECT_DOUBLE_EQ(flac.FGetDuration(), 0.5);
    EXPECT_EQ(flac.AudioOffset, shapeOf(readFile(test::fixturePath("tags.flac"))).audioOffset);
    EXPECT_EQ(flac.FGetChannelMode(), "Mono");
}

// A stream-info block that claims one sample at the highest sample rate gives
// a stream of a microsecond: the bit rate of a large file stays in range.
TEST(FlacFile, BitRateOfAnImpossiblyShortStreamStaysInRange) {
    std::string bytes = readFile(test::fixturePath("tags.flac"));
    ASSERT_EQ(bytes.compare(0, 4, "fLaC"), 0);
    bytes[18] = bytes[19] = '\xFF';  // sample rate 1048575 Hz
    bytes[20] = static_cast<char>(bytes[20] | 0xF0);
    bytes[21] = static_cast<char>(bytes[21] & 0xF0);  // one sample
    bytes.replace(22, 4, std::string("\0\0\0\1", 4));
    bytes.append(1000000, '\0');
    TFLACfile flac;
    ASSERT_TRUE(flac.ReadFromStream(MemoryByteSource(bytes)));
    EXPECT_EQ(flac.Samples, 1u);
    EXPECT_EQ(flac.Bitrate, UINT32_MAX);
}

// Blocks the program does not handle, and zero-length blocks, neither end the
// scan nor make the file unreadable.
TEST(FlacFile, PictureAndZeroLengthBlocksAreReadPast) {
    ScratchDir dir;
    for (const std::string& path :
         {test::fixturePath("picture.flac"), dir.put("z.flac", withZeroLengthBlock())}) {
        SCOPED_TRACE(path);
        TFLACfile flac;
        ASSERT_TRUE(flac.ReadFromFile(path));
        EXPECT_EQ(flac.Samples, 4000u);
        EXPECT_EQ(flac.Title, "Test Title");
        EXPECT_EQ(flac.AudioOffset, shapeOf(readFile(path)).audioOffset);
    }
}

TEST(FlacFile, WriteKeepsEveryOtherBlockCommentAndTheAudio) {
    ScratchDir dir;
    const std::vector<std::pair<std::string, std::string>> files{
        {"picture.flac", readFile(test::fixturePath("picture.flac"))},
        {"zero.flac", withZeroLengthBlock()},
        {"id3.flac", test::id3v2Prefix() + readFile(test::fixturePath("tags.flac"))},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = dir.put(name, bytes);
        const FlacShape before = shapeOf(bytes);
        TFLACfile flac;
        ASSERT_TRUE(flac.ReadFromFile(path));
        flac.Title = "Title " + Emoji;
        flac.Album.clear();
        ASSERT_TRUE(flac.SaveToFile(path, false));

        const FlacShape after = shapeOf(readFile(path));
        EXPECT_EQ(after.prefix, before.prefix);  // a leading ID3v2 tag stays
        EXPECT_EQ(after.audio, before.audio);
        EXPECT_EQ(after.audioOffset, before.audioOffset);  // the padding took the change
        EXPECT_EQ(othersOf(after), othersOf(before));
        EXPECT_EQ(after.blocks.size(), before.blocks.size());
        const std::vector<std::string> expected{
            "ARTIST=Artist " + Emoji + " Name",
            "TITLE=Title " + Emoji,
            "TRACKNUMBER=3/12",
            "DATE=2004",
            "REPLAYGAIN_TRACK_GAIN=-3.50 dB",
            "MUSICBRAINZ_TRACKID=0a1b2c3d-0000-4000-8000-123456789abc",
            commentsOf(blockOfType(before, 4).data)[7],  // the 300-character comment, whole
            "ARTIST=Second Artist",
        };
        EXPECT_EQ(commentsOf(blockOfType(after, 4).data), expected);

        TFLACfile again;
        ASSERT_TRUE(again.ReadFromFile(path));
        EXPECT_EQ(again.Title, "Title " + Emoji);
        EXPECT_EQ(again.Album, "");
    }
}

TEST(FlacFile, LayoutOfTheMetadataAfterAWrite) {
    ScratchDir dir;
    const std::string original = readFile(test::fixturePath("tags.flac"));
    const FlacShape before = shapeOf(original);
    const uint32_t commentSize = static_cast<uint32_t>(blockOfType(before, 4).data.size());
    const uint32_t paddingSize = static_cast<uint32_t>(blockOfType(before, 1).data.size());
    struct Case {
        size_t lyrics;
        bool audioStays;
    };
    // Growth within the padding keeps the audio in place; beyond it the file gets
    // 4096 bytes of fresh padding.
    for (const Case& c : {Case{100, true}, Case{paddingSize + 100, false}}) {
        SCOPED_TRACE(c.lyrics);
        const std::string path = dir.put("l.flac", original);
        TFLACfile flac;
        ASSERT_TRUE(flac.ReadFromFile(path));
        flac.Lyrics = std::string(c.lyrics, 'l');
        ASSERT_TRUE(flac.SaveToFile(path, false));
        const FlacShape after = shapeOf(readFile(path));
        EXPECT_EQ(after.audio, before.audio);
        EXPECT_EQ(after.audioOffset == before.audioOffset, c.audioStays);
        const uint32_t grown = static_cast<uint32_t>(blockOfType(after, 4).data.size()) - commentSize;
        EXPECT_EQ(grown, c.lyrics + 4 + 7);  // length field, "LYRICS="
        EXPECT_EQ(blockOfType(after, 1).data.size(), c.audioStays ? paddingSize - grown : 4096u);
        EXPECT_TRUE(after.blocks.back().last);
        EXPECT_EQ(after.blocks.back().type, 1);
    }
}

// Rewrites of unusual layouts: where the new comment block fits the old comment
// and padding space, the audio frames stay where they were. Every block keeps
// its place, the first padding block taking the room of the others; a new
// comment block goes after the other blocks.
TEST(FlacFile, UnusualLayoutsKeepTheirAudioAndTheirOrderWhereTheNewBlockFits) {
    const FlacShape fixture = shapeOf(readFile(test::fixturePath("tags.flac")));
    const Block seekTable = fixture.blocks[0], comment = fixture.blocks[1], padding = fixture.blocks[2];
    ASSERT_EQ(typesOf(fixture), (std::vector<int>{3, 4, 1}));
    const Block smallPadding{1, false, std::string(10, '\0')};
    const Block application{2, false, "abcd" + std::string(600, 'x')};
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        std::vector<int> types;
    };
    const std::vector<Case> cases{
        {"padding first", {padding, seekTable, comment}, {1, 3, 4}},
        {"two paddings", {smallPadding, seekTable, comment, padding}, {1, 3, 4}},
        {"no padding", {seekTable, comment}, {3, 4, 1}},
        {"no comment block", {seekTable, padding}, {3, 4, 1}},
        {"an application block between comment and padding",
         {seekTable, comment, application, padding},
         {3, 4, 2, 1}},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put("u.flac", flacOf(fixture, c.blocks));
        const FlacShape before = shapeOf(readFile(path));
        TFLACfile flac;
        ASSERT_TRUE(flac.ReadFromFile(path));
        flac.Title = "T";  // shorter than before, or new in an empty block
        flac.Comment.clear();
        ASSERT_TRUE(flac.SaveToFile(path, false));
        const FlacShape after = shapeOf(readFile(path));
        EXPECT_EQ(after.audioOffset, before.audioOffset);
        EXPECT_EQ(after.audio, before.audio);
        EXPECT_EQ(typesOf(after), c.types);
        EXPECT_EQ(othersOf(after), othersOf(before));
        TFLACfile again;
        ASSERT_TRUE(again.ReadFromFile(path));
        EXPECT_EQ(again.Title, "T");
    }
}

TEST(FlacFile, PreserveDateKeepsTheModificationTime) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.flac", "d.flac");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (const bool preserve : {true, false}) {
        std::filesystem::last_write_time(path, old);
        bTAG_PreserveDate = preserve;
        TFLACfile flac;
        ASSERT_TRUE(flac.ReadFromFile(path));
        flac.Title = preserve ? "kept date" : "new date";
        ASSERT_TRUE(flac.SaveToFile(path, false));
        bTAG_PreserveDate = false;
        EXPECT_EQ(std::filesystem::last_write_time(path) == old, preserve);
    }
}

TEST(FlacFile, RemoveAndBasicOnlyKeepWhatTheyShould) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.flac", "r.flac");
    TFLACfile flac;
    ASSERT_TRUE(flac.ReadFromFile(path));
    flac.Performer = "P";
    ASSERT_TRUE(flac.SaveToFile(path, true));  // basic keys only: no PERFORMER, no extras
    auto comments = commentsOf(blockOfType(shapeOf(readFile(path)), 4).data);
    EXPECT_EQ(std::count_if(
                  comments.begin(), comments.end(),
                  [](const std::string& c) { return c.starts_with("PERFORMER") || c.starts_with("REPLAY"); }),
              0);

    // Clearing the tags, as a row set to "No Tags" saves, leaves the vendor and
    // no comment at all, those of other programs (replay gain) included.
    const std::string path2 = dir.copy("tags.flac", "r2.flac");
    const FlacShape before = shapeOf(readFile(path2));
    StructTags cleared;
    ResetTags(cleared);
    WriteFileTags(path2, twkErase, true, cleared);
    const FlacShape after = shapeOf(readFile(path2));
    EXPECT_EQ(commentsOf(blockOfType(after, 4).data), std::vector<std::string>{});
    std::string vendor;
    test::commentsOf(std::string("\3vorbis") + blockOfType(after, 4).data, &vendor);
    EXPECT_EQ(vendor.substr(0, 18), "reference libFLAC ");
    EXPECT_EQ(blockOfType(after, 4).data,
              test::le32(static_cast<uint32_t>(vendor.size())) + vendor + test::le32(0));
    EXPECT_EQ(after.audio, before.audio);
    EXPECT_FALSE(test::ReadTags(path2).HasTag);
}

TEST(FlacFile, DamagedMetadataAreReadWithoutHarmAndNeverRewritten) {
    const std::string good = readFile(test::fixturePath("tags.flac"));
    std::string tooLong = good;  // the SEEKTABLE claims more bytes than the file has
    tooLong[43] = '\x7F';
    std::string invalidType = good;  // a block of type 127 where the SEEKTABLE was
    invalidType[42] = '\x7F';
    std::string shortInfo = good;  // a stream-info block shorter than its values
    shortInfo[7] = '\x10';
    std::string hugeCount = good;  // a comment count far beyond the block
    const size_t vendor = good.find("reference libFLAC");
    const size_t countAt = vendor + static_cast<uint8_t>(good[vendor - 4]);
    hugeCount.replace(countAt, 4, "\xFF\xFF\xFF\x7F", 4);
    // A count one short: the last comment is bytes after the comments, which
    // readers that end the block with its comments take for the next block.
    std::string countOneShort = good;
    countOneShort[countAt] = static_cast<char>(countOneShort[countAt] - 1);
    ScratchDir dir;
    for (const std::string& bytes : {good.substr(0, 30), good.substr(0, 100), good.substr(0, 300), tooLong,
                                     invalidType, countOneShort}) {
        SCOPED_TRACE(bytes.size());
        const std::string path = dir.put("d.flac", bytes);
        TFLACfile flac;
        flac.ReadFromFile(path);
        flac.Title = "X";
        try {
            EXPECT_FALSE(flac.SaveToFile(path, false));
        } catch (const platform::FileError&) {
        }
        EXPECT_EQ(readFile(path), bytes);
        EXPECT_EQ(dir.entries().size(), 1u);
    }
    TFLACfile flac;
    EXPECT_TRUE(flac.ReadFromStream(MemoryByteSource(hugeCount)));  // the stream is fine
}

// A PICTURE block of a front cover whose bytes differ from place to place.
Block pictureBlock(size_t size) {
    const auto be = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string data = be(3) + be(10) + "image/jpeg" + be(0) + be(500) + be(500) + be(24) + be(0) + be(size);
    for (size_t i = 0; i < size; ++i) data += static_cast<char>(i * 31 % 251);
    return {6, false, data};
}

// A new title saved over metadata that keep their size, stopped after any
// number of written bytes as a kill stops it: the old file or the new one,
// never blocks no reader can open, and the audio stays.
TEST(FlacFile, AStoppedWriteLeavesTheOldOrTheNewFile) {
    const FlacShape fixture = shapeOf(readFile(test::fixturePath("tags.flac")));
    const Block seekTable = fixture.blocks[0], comment = fixture.blocks[1], padding = fixture.blocks[2];
    const Block picture = pictureBlock(300 * 1024);
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        bool oneSmallWrite;
    };
    const std::vector<Case> cases{
        // The comment grows into the padding behind it: one small write.
        {"padding behind the comment", {seekTable, comment, padding, picture}, true},
        // The picture lies between the comment and the padding, so it moves: a
        // change in place of the blocks up to the padding, journaled.
        {"the picture between comment and padding", {seekTable, comment, picture, padding}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string original = flacOf(fixture, c.blocks);
        const test::CompletedWrite model =
            test::ExpectEveryStopLeavesOldOrNew(dir, "song.flac", original, [](const std::string& path) {
                TFLACfile flac;
                if (!flac.ReadFromFile(path))
                    throw platform::FileError(path, "not read");
                flac.Title = "A much longer new title";
                if (!flac.SaveToFile(path, false))
                    throw platform::FileError(path, "not saved");
            });
        EXPECT_TRUE(model.inPlace) << "a save that keeps the audio where it is changes the file in place";
        EXPECT_EQ(model.written <= 4096, c.oneSmallWrite) << model.written;
        const FlacShape after = shapeOf(model.bytes);
        EXPECT_EQ(after.audioOffset, shapeOf(original).audioOffset);
        EXPECT_EQ(test::hashBytes(after.audio), test::hashBytes(fixture.audio));
        EXPECT_EQ(blockOfType(after, 6).data, picture.data);
        TFLACfile again;
        EXPECT_TRUE(again.ReadFromFile(model.path)) << "the new file opens";
    }
}

TEST(FlacGlue, RecordsReadAndWrittenThroughTheDispatch) {
    ScratchDir dir;
    const std::string path = dir.copy("picture.flac", "g.fla");
    StructTags tags;
    StructHeaderInfo info;
    tags.RatingText = "\r\n3";
    ReadFileInfo(path, tags, info);
    EXPECT_EQ(TagKindText(tags.TagKind), "FLAC");
    EXPECT_TRUE(tags.HasTag);
    EXPECT_EQ(tags.RatingText, "");  // a FLAC file shows no rating
    EXPECT_EQ(tags.Track, "3/12");
    EXPECT_EQ(info.SampleRate, "8000");
    EXPECT_EQ(info.Duration, "0:00");
    EXPECT_NE(info.BitRate, "0");

    const std::string audio = shapeOf(readFile(path)).audio;
    tags.OrigArtist = "Original";
    tags.Lyrics = "Line one\r\nLine two";
    WriteFileTags(path, twkID3v1v2, false, tags);
    const auto comments = commentsOf(blockOfType(shapeOf(readFile(path)), 4).data);
    EXPECT_NE(std::find(comments.begin(), comments.end(), "PERFORMER=Original"), comments.end());
    EXPECT_NE(std::find(comments.begin(), comments.end(), "LYRICS=Line one\r\nLine two"), comments.end());
    EXPECT_NE(std::find(comments.begin(), comments.end(), "REPLAYGAIN_TRACK_GAIN=-3.50 dB"), comments.end());
    EXPECT_EQ(shapeOf(readFile(path)).audio, audio);
    // Every block keeps its place, the picture between comment and padding too.
    EXPECT_EQ(typesOf(shapeOf(readFile(path))), (std::vector<int>{3, 4, 6, 1}));

    WriteFileTags(path, twkNative, true, tags);
    StructTags cleared;
    ReadFileTags(path, ".fla", irmMerged, cleared);
    EXPECT_EQ(cleared.Artist, "");
    EXPECT_FALSE(cleared.HasTag);  // no comment remains, ReplayGain and MusicBrainz ones included
    EXPECT_EQ(typesOf(shapeOf(readFile(path))), (std::vector<int>{3, 4, 6, 1}));  // the picture stays
}

}  // namespace
}  // namespace sv
