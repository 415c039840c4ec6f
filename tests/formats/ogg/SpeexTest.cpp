// The Speex stream reader, and the Vorbis comment list it fills.
#include <gtest/gtest.h>

#include <cmath>

#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/io/BinaryText.h"
#include "formats/ogg/Speex.h"
#include "formats/vorbiscomment/VorbisComment.h"

namespace sv {
namespace {

using test::readFile;

TEST(Speex, ReadsTheSpeexHeaderAndComments) {
    TSpeex speex;
    ASSERT_TRUE(speex.ReadFromFile(test::fixturePath("tags.spx")));
    EXPECT_TRUE(speex.IsSpeex);
    EXPECT_EQ(speex.EncoderType(), "Speex");
    EXPECT_EQ(speex.Version, "1.2.1");
    EXPECT_EQ(speex.ChannelMode(), "Mono");
    EXPECT_EQ(speex.SampleRate, 8000);
    EXPECT_EQ(speex.Samples, 24000u);
    // 24000 samples at 8000 Hz. The bit rate below divides bytes per second by 125, which is the
    // same as times 8 and by 1000: 3750 bytes over 3 seconds would give 10 kbit/s.
    EXPECT_DOUBLE_EQ(speex.Duration(), 3.0);
    // From the file size and the duration, not from the header.
    EXPECT_EQ(speex.BitRate(), static_cast<uint16_t>(std::round(speex.FileSize / 3.0 / 125)));
    EXPECT_TRUE(speex.FIsValid());
    EXPECT_EQ(speex.GetVendor(), "Encoded with Speex 1.2.1");
    EXPECT_EQ(speex.Comments.GetValue("author"), "Speex Artist");
    EXPECT_EQ(speex.Comments.GetValue("ALBUM"), "Speex Album");
}

// The same reader accepts a Vorbis stream and fills the same fields; IsSpeex tells the two apart,
// and the encoder version, which has no value here, reads "NA".
TEST(Speex, ReadsAnOggVorbisStreamToo) {
    TSpeex speex;
    ASSERT_TRUE(speex.ReadFromFile(test::fixturePath("tags.ogg")));
    EXPECT_FALSE(speex.IsSpeex);
    EXPECT_EQ(speex.EncoderType(), "Ogg Vorbis");
    EXPECT_EQ(speex.EncoderVersion(), "NA");
    EXPECT_EQ(speex.SampleRate, 8000);
    EXPECT_EQ(speex.Comments.GetValue("TITLE"), "Test Title");
}

TEST(Speex, WithoutALastPageTheDurationIsZero) {
    TSpeex speex;
    // The zeros put the last page more than 13000 bytes before the end, where the reader no longer
    // finds it. The headers are intact, so the read still succeeds, but the sample count stays 0
    // and the duration must come out as 0.
    const std::string bytes = readFile(test::fixturePath("tags.spx")) + std::string(13000, '\0');
    ASSERT_TRUE(speex.ReadFromStream(MemoryByteSource(bytes)));
    EXPECT_EQ(speex.Samples, 0u);
    EXPECT_EQ(speex.Duration(), 0);
}

TEST(Speex, RowShowsPropertiesButNoTags) {
    StructTags tags;
    StructHeaderInfo info;
    // A value left from another file must be cleared, not shown. The Speex file does have comments
    // of its own, but the row leaves them out and reports no tags.
    tags.Title = "from the file before";
    ReadFileInfo(test::fixturePath("tags.spx"), tags, info);
    EXPECT_EQ(tags.Title, "");
    EXPECT_EQ(TagKindText(tags.TagKind), "No Tags");
    EXPECT_FALSE(tags.HasTag);
    EXPECT_EQ(info.SampleRate, "8000");
    EXPECT_EQ(info.Duration, "0:03");
    EXPECT_NE(info.BitRate, "0");
}

TEST(Speex, DamagedStreamsAreRefusedOrReadAsFarAsTheyGo) {
    const std::string good = readFile(test::fixturePath("tags.spx"));
    for (size_t cut : {0, 20, 100, 150, 250, 1000}) {
        SCOPED_TRACE(cut);
        TSpeex speex;
        const bool read = speex.ReadFromStream(MemoryByteSource(std::string_view(good).substr(0, cut)));
        // The least that is accepted is one page with the Speex header: 27 bytes of fixed page
        // header, 1 lacing value and 80 bytes of packet, 108 in all. So the cuts at 0, 20 and 100
        // are refused, and those from 150 on are read.
        EXPECT_EQ(read, cut >= 27 + 1 + 80);
    }
}

// The comment list on its own.
std::string listBytes(const std::vector<std::string>& comments, const std::string& vendor = "vendor text") {
    // The bare list, with no packet signature before it and no framing byte after it. With the
    // 11-byte default vendor the count stands at offset 15 and the first comment's length at 19;
    // the test of bounds overwrites them there.
    std::string out;
    appendLE32(out, static_cast<uint32_t>(vendor.size()));
    out += vendor;
    appendLE32(out, static_cast<uint32_t>(comments.size()));
    for (const std::string& c : comments) {
        appendLE32(out, static_cast<uint32_t>(c.size()));
        out += c;
    }
    return out;
}

TEST(VorbisComment, LoadSaveAndLookUp) {
    // Two keys that differ only in case, and a comment with an empty value: loading must keep them
    // all, so that saving gives back the same bytes.
    const std::string bytes = listBytes({"TITLE=One", "ARTIST=A", "artist=B", "EMPTY="});
    TVorbisComment list;
    ASSERT_TRUE(list.LoadFromSource(MemoryByteSource(bytes)));
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_TRUE(list.Valid());
    std::string saved;
    list.SaveToStream(saved);
    EXPECT_EQ(saved, bytes);
    EXPECT_EQ(list.GetSize(), bytes.size());
    // Lookup ignores case and returns the first match, index 1, although index 2 is spelled
    // exactly as asked. GetKey gives the key in capitals whatever the stored spelling.
    EXPECT_EQ(list.GetIndexOf("artist"), 1);
    EXPECT_EQ(list.GetKey(2), "ARTIST");
    EXPECT_EQ(list.GetValue("missing"), "");

    // An existing key keeps its place and spelling, a new one goes to the end in capitals, and
    // SetKey changes the key but keeps the value.
    list.SetValue("title", "Two");
    list.SetValue("new", "value");
    list.SetValue("EMPTY", "");  // deletes
    list.SetKey(1, "performer");
    EXPECT_EQ(list.Comments, (std::vector<std::string>{"TITLE=Two", "PERFORMER=A", "artist=B", "NEW=value"}));
    list.DeleteI(0);  // the others keep their order
    EXPECT_EQ(list.Comments, (std::vector<std::string>{"PERFORMER=A", "artist=B", "NEW=value"}));
}

TEST(VorbisComment, ValuesAreUtf8WithALegacyFallback) {
    const std::string fourByte = "\xF0\x9F\x8E\xB5";
    TVorbisComment list;
    ASSERT_TRUE(list.LoadFromSource(MemoryByteSource(listBytes({"A=" + fourByte, "B=caf\xE9"}))));
    EXPECT_EQ(list.GetValueI(0), fourByte);
    EXPECT_EQ(list.GetValueI(1), "caf\xC3\xA9");  // not UTF-8: read as Windows-1252
    // The switch acts when a value is fetched, so the loaded list now gives the stored byte
    // without conversion.
    list.UTF8Values = false;
    EXPECT_EQ(list.GetValueI(1), "caf\xE9");
}

TEST(VorbisComment, LengthsAndCountsAreBoundedByTheBytes) {
    const std::string good = listBytes({"TITLE=One", "ARTIST=A"});
    std::string hugeVendor = good;
    hugeVendor.replace(0, 4, "\xFF\xFF\xFF\xFF", 4);
    std::string hugeCount = good;
    hugeCount.replace(15, 4, "\xFF\xFF\xFF\x7F", 4);
    std::string hugeComment = good;
    // The length becomes 0x40000000, a gigabyte. The explicit 4 is needed because the literal
    // begins with a zero byte and would otherwise count as empty.
    hugeComment.replace(19, 4, "\x00\x00\x00\x40", 4);
    // The cut at 25 falls inside the first comment, whose text begins at offset 23, so only "TI"
    // of its 9 bytes is left.
    for (const std::string& bytes : {hugeVendor, hugeCount, hugeComment, good.substr(0, 25)}) {
        TVorbisComment list;
        EXPECT_FALSE(list.LoadFromSource(MemoryByteSource(bytes)));
        EXPECT_LE(list.Count(), 2u);
    }
}

}  // namespace
}  // namespace sv
