// Ogg Vorbis reading and comment rewriting, checked against the fixtures made by
// the reference encoder and with the tests' own page parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "FormatFixtures.h"
#include "QuirkFiles.h"
#include "ReadTags.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/ogg/OggVorbis.h"
#include "platform/FileError.h"

namespace sv {
namespace {

using test::commentsOf;
using test::packetsOf;
using test::readFile;
using test::ScratchDir;
using test::splitPages;

// This character lies above U+FFFF, so a conversion through UTF-16 needs a surrogate pair for it.
// A text path that handles only three-byte UTF-8 would garble the artist or title built from it.
const std::string Emoji = "\xF0\x9F\x8E\xB5";  // U+1F3B5, four bytes in UTF-8
// The phrase is 19 bytes long, so 16 rounds give 304 bytes and the cut brings them to exactly 300,
// ending in "Long comment te". The text has to equal the COMMENT stored in tags.ogg, which the
// tests compare with it byte for byte.
std::string longComment() {
    std::string text;
    while (text.size() < 300) text += "Long comment text. ";
    return text.substr(0, 300);
}
const std::string LongComment = longComment();

// Everything a rewrite must keep: the audio packets, the granule positions of the
// audio pages, and a stream of valid, gap-free pages.
struct OggShape {
    // Whole packets, joined across pages, without the three header packets.
    std::vector<std::string> audioPackets;
    // One entry per audio page in file order, so a save that laid the audio out on other pages
    // would show here even if the packets were equal.
    std::vector<uint64_t> audioGranules;
    std::vector<std::string> comments;
    std::string vendor;
    // Counts the identification page too, and the page on which the third header packet ends.
    size_t headerPages = 0;
};

// Parses the stream from `start`, which lets a caller step over a leading tag. Page numbers are
// checked against the index, so they must begin at 0 and have no gap. A bad page is reported but
// doesn't stop the parse. With fewer than three packets the test fails and the shape comes back
// empty, so callers can still compare it.
OggShape shapeOf(const std::string& bytes, size_t start = 0) {
    OggShape shape;
    const auto pages = splitPages(bytes, start);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].checksumOk) << "page " << i;
        EXPECT_EQ(pages[i].sequence, i) << "page " << i;
    }
    const auto packets = packetsOf(pages);
    // Guards the access to packets[1] and the step of three below; a shorter list would be read
    // past its end.
    if (packets.size() < 3) {
        ADD_FAILURE() << "fewer than three packets";
        return shape;
    }
    shape.comments = commentsOf(packets[1], &shape.vendor);
    shape.audioPackets.assign(packets.begin() + 3, packets.end());
    size_t headerPackets = 0;
    for (const auto& page : pages) {
        // The test uses the packets ended on earlier pages, so the page on which the setup header
        // ends still counts as a header page, and the audio begins with the page after it.
        if (headerPackets >= 3) {
            shape.audioGranules.push_back(page.granule);
            continue;
        }
        ++shape.headerPages;
        // A lacing value below 255 ends a packet: a 300-byte packet has the values 255 and 45 and
        // so counts once. The cast matters where char is signed, since 0xFF would then be -1 and
        // pass as an end.
        for (const char v : page.lacing) headerPackets += static_cast<uint8_t>(v) < 255;
    }
    return shape;
}

// Page numbers and checksums are left out on purpose: they change when the headers take more or
// fewer pages. shapeOf checks them within each file instead.
void expectSameAudio(const OggShape& before, const OggShape& after) {
    EXPECT_EQ(before.audioPackets, after.audioPackets);
    EXPECT_EQ(before.audioGranules, after.audioGranules);
    EXPECT_EQ(before.vendor, after.vendor);
}

TEST(OggVorbis, ReadsPropertiesAndTheProgramsComments) {
    TOggVorbis ogg;
    ASSERT_TRUE(ogg.ReadFromFile(test::fixturePath("tags.ogg")));
    EXPECT_EQ(ogg.Artist, "Artist " + Emoji + " Name");
    EXPECT_EQ(ogg.Title, "Test Title");
    EXPECT_EQ(ogg.Album, "Test Album");
    // The file stores "3/12"; this field holds the number before the slash alone.
    EXPECT_EQ(ogg.Track, 3);
    EXPECT_EQ(ogg.Genre, "Ambient");      // stored under a lower-case key
    EXPECT_EQ(ogg.Comment, LongComment);  // read whole, not cut at 250 bytes
    EXPECT_EQ(ogg.Rating, "4");
    EXPECT_EQ(ogg.Vendor, "Xiph.Org libVorbis I 20200704 (Reducing Environment)");
    EXPECT_EQ(ogg.ChannelModeID, 1);
    EXPECT_EQ(ogg.SampleRate, 8000u);
    EXPECT_EQ(ogg.Samples, 24000u);
    // 24000 samples at 8000 Hz make 3.0 seconds.
    EXPECT_DOUBLE_EQ(ogg.FGetDuration(), 3.0);
    EXPECT_TRUE(ogg.FIsValid());
    EXPECT_FALSE(ogg.FHasID3v2());
    EXPECT_EQ(ogg.FGetChannelMode(), "Mono");
}

// The comment packet has to be joined from both pages, and the walk through its comments has to
// step over the whole picture, before the last comment can be found.
TEST(OggVorbis, ReadsACommentPacketSpreadOverTwoPages) {
    TOggVorbis ogg;
    ASSERT_TRUE(ogg.ReadFromFile(test::fixturePath("picture-over-two-pages.ogg")));
    EXPECT_EQ(ogg.Artist, "Test Artist");
    EXPECT_EQ(ogg.Comment, "after the picture");  // the comment after the 67 KB picture
    EXPECT_TRUE(ogg.FIsValid());
}

TEST(OggVorbis, RewriteReplacesOnlyTheProgramsCommentsAndKeepsTheAudio) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.ogg", "a.ogg");
    const OggShape before = shapeOf(readFile(path));

    TOggVorbis ogg;
    // Reading first fills the fields from the file, so the ones not assigned below still hold what
    // was stored when the save compares or writes them.
    ASSERT_TRUE(ogg.ReadFromFile(path));
    // Three kinds of edit in one save: a new value with four-byte UTF-8, a new value under a key
    // stored in lower case, and a field emptied.
    ogg.Title = "Title " + Emoji;
    ogg.Genre = "Drone";
    ogg.Album = "";
    ASSERT_TRUE(ogg.SaveTag(path));

    const std::string written = readFile(path);
    const OggShape after = shapeOf(written);
    expectSameAudio(before, after);
    EXPECT_EQ(after.headerPages, before.headerPages);
    // Unchanged comments keep their text and place; the changed ones are replaced
    // where they stood, in their keys' spelling, the emptied one is gone.
    const std::vector<std::string> expected{
        "TRACKNUMBER=3/12",
        "RATING=4",
        "REPLAYGAIN_TRACK_GAIN=-3.50 dB",
        "MUSICBRAINZ_TRACKID=0a1b2c3d-0000-4000-8000-123456789abc",
        "COMMENT=" + LongComment,
        "PERFORMER=Some Performer",
        "genre=Drone",
        "title=Title " + Emoji,
        "artist=Artist " + Emoji + " Name",
    };
    // Comparing the whole list checks order, spelling and count at once. TRACKNUMBER stays "3/12"
    // although Track holds only 3, so an unchanged number must not be written back over the stored
    // text. PERFORMER and the MusicBrainz id must come through as they were.
    EXPECT_EQ(after.comments, expected);
    EXPECT_EQ(dir.entries().size(), 1u);  // no temporary file left

    // A fresh object, so that no value can be left over from the one that did the saving.
    TOggVorbis again;
    ASSERT_TRUE(again.ReadFromFile(path));
    EXPECT_EQ(again.Title, "Title " + Emoji);
    EXPECT_EQ(again.Comment, LongComment);
    EXPECT_EQ(again.Track, 3);
}

TEST(OggVorbis, RewriteOfACommentPacketOverTwoPagesKeepsThePicture) {
    ScratchDir dir;
    const std::string path = dir.copy("picture-over-two-pages.ogg", "p.ogg");
    const OggShape before = shapeOf(readFile(path));
    // The test rests on this layout: if the fixture's comment packet fitted on one page, the
    // joining and splitting of pages would go untested.
    ASSERT_EQ(before.headerPages, 3u);  // identification, then comment over two

    TOggVorbis ogg;
    ASSERT_TRUE(ogg.ReadFromFile(path));
    ogg.Title = "New Title";
    ASSERT_TRUE(ogg.SaveTag(path));

    const OggShape after = shapeOf(readFile(path));
    expectSameAudio(before, after);
    // The equal count shows that the new title added no comment to the list.
    ASSERT_EQ(after.comments.size(), before.comments.size());
    // The prefix is 23 characters with its "=". This makes sure that index 1 is the picture before
    // the two files are compared there.
    ASSERT_EQ(before.comments[1].substr(0, 23), "METADATA_BLOCK_PICTURE=");
    EXPECT_EQ(after.comments[1], before.comments[1]);  // the picture, byte for byte
    TOggVorbis again;
    ASSERT_TRUE(again.ReadFromFile(path));
    EXPECT_EQ(again.Title, "New Title");
    EXPECT_EQ(again.Comment, "after the picture");
}

TEST(OggVorbis, GrowingHeaderOverMorePagesRenumbersTheAudioPages) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.ogg", "g.ogg");
    const OggShape before = shapeOf(readFile(path));
    // A page holds at most 255 segments of 255 bytes, 65025 in all, so 70000 bytes of lyrics must
    // run on to a second page.
    const std::string lyrics(70000, 'x');  // more than one page can hold

    TOggVorbis ogg;
    ASSERT_TRUE(ogg.ReadFromFile(path));
    ogg.Lyrics = lyrics;
    ASSERT_TRUE(ogg.SaveTag(path));
    const OggShape grown = shapeOf(readFile(path));  // sequence numbers and checksums checked inside
    expectSameAudio(before, grown);
    // The extra header page moves every audio page's number up by one, which also changes each
    // checksum. shapeOf has already checked both in the grown file.
    EXPECT_EQ(grown.headerPages, before.headerPages + 1);

    ASSERT_TRUE(ogg.ReadFromFile(path));
    EXPECT_EQ(ogg.Lyrics, lyrics);
    // The way back: an emptied field loses its comment, the headers shrink by a page and the audio
    // pages must be numbered down again. The comments then equal the original list, with nothing
    // left of the lyrics.
    ogg.Lyrics.clear();
    ASSERT_TRUE(ogg.SaveTag(path));
    const OggShape shrunk = shapeOf(readFile(path));
    expectSameAudio(before, shrunk);
    EXPECT_EQ(shrunk.headerPages, before.headerPages);
    EXPECT_EQ(shrunk.comments, before.comments);
}

TEST(OggVorbis, LeadingID3v2TagIsSkippedOnReadingAndKeptOnWriting) {
    ScratchDir dir;
    const std::string prefix = test::id3v2Prefix();
    const std::string path = dir.put("id3.ogg", prefix + readFile(test::fixturePath("tags.ogg")));
    TOggVorbis ogg;
    ASSERT_TRUE(ogg.ReadFromFile(path));
    EXPECT_TRUE(ogg.FHasID3v2());
    // The size covers the whole prefix, so it is also the offset of the first Ogg page.
    EXPECT_EQ(ogg.ID3v2Size, prefix.size());
    EXPECT_EQ(ogg.Title, "Test Title");
    ogg.Title = "Changed";
    ASSERT_TRUE(ogg.SaveTag(path));
    const std::string written = readFile(path);
    EXPECT_EQ(written.substr(0, prefix.size()), prefix);
    // Called for its checks alone: behind the prefix, the pages must still have valid checksums
    // and be numbered from 0.
    shapeOf(written, prefix.size());
    ASSERT_TRUE(ogg.ReadFromFile(path));
    EXPECT_EQ(ogg.Title, "Changed");
}

// Clearing the tags, as a row set to "No Tags" saves, leaves the vendor and
// only the PERFORMER and DESCRIPTION comments.
TEST(OggVorbis, ClearingTheTagsKeepsOnlyPerformerAndDescription) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.ogg", "c.ogg");
    const OggShape before = shapeOf(readFile(path));
    StructTags cleared;
    ResetTags(cleared);
    WriteFileTags(path, twkErase, true, cleared);
    const OggShape after = shapeOf(readFile(path));
    // The fixture has no DESCRIPTION comment, so of the two kinds that are kept only PERFORMER is
    // left.
    EXPECT_EQ(after.comments, std::vector<std::string>{"PERFORMER=Some Performer"});
    EXPECT_EQ(after.vendor, before.vendor);
    EXPECT_EQ(test::ReadTags(path).Title, "");
}

TEST(OggVorbis, MissingArtistAndCommentAreShownFromRelatedFields) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.ogg", "r.ogg");
    TOggVorbis ogg;
    ASSERT_TRUE(ogg.ReadFromFile(path));
    // With both fields empty the save leaves no artist or comment to read, so the next read has to
    // fill Artist from Composer and Comment from OrigArtist. Composer itself must keep its value.
    ogg.Artist.clear();
    ogg.Comment.clear();
    ogg.Composer = "The Composer";
    ogg.OrigArtist = "The Original";
    ASSERT_TRUE(ogg.SaveTag(path));
    ASSERT_TRUE(ogg.ReadFromFile(path));
    EXPECT_EQ(ogg.Artist, "The Composer");
    EXPECT_EQ(ogg.Comment, "The Original");
    EXPECT_EQ(ogg.Composer, "The Composer");
}

TEST(OggVorbis, DamagedFilesAreReadWithoutHarmAndNeverRewritten) {
    const std::string good = readFile(test::fixturePath("tags.ogg"));
    ScratchDir dir;
    // Cut inside the first page, inside the comment header, inside the setup
    // header, inside the audio; and a comment count far beyond the bytes.
    std::string hugeCount = good;
    // "Environment)" is the end of the vendor text and 12 characters long, so this is the offset
    // just behind the vendor, where the four-byte comment count stands.
    const size_t countAt = hugeCount.find("Environment)") + 12;
    // In little-endian order these bytes are 0x7FFFFFFF, over two billion comments. A reader that
    // trusted the count would run off the data or reserve far too much memory.
    hugeCount.replace(countAt, 4, "\xFF\xFF\xFF\x7F", 4);
    const std::vector<std::pair<std::string, bool>> cases{
        {good.substr(0, 40), false},  {good.substr(0, 200), false}, {good.substr(0, 1500), false},
        {good.substr(0, 8000), true}, {hugeCount, false},
    };
    for (const auto& [bytes, writable] : cases) {
        SCOPED_TRACE(bytes.size());
        const std::string path = dir.put("d.ogg", bytes);
        TOggVorbis ogg;
        // The result is ignored on purpose: the save must hold up even after a read that failed.
        ogg.ReadFromFile(path);
        ogg.Title = "X";
        bool saved = false;
        // A refusal may come as a false result or as a FileError. Either way `saved` stays false,
        // and the checks below treat both alike.
        try {
            saved = ogg.SaveTag(path);
        } catch (const platform::FileError&) {
        }
        if (!writable) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(readFile(path), bytes);
        }
        // put() reuses one name for each case, so a second entry could only be a temporary file
        // left behind by the save, whether it succeeded or was refused.
        EXPECT_EQ(dir.entries().size(), 1u);
    }
}

// The name is worked out from Vendor alone, so no file is read. A vendor text that isn't
// recognised comes back unchanged.
TEST(OggVorbis, EncoderNamesKnownVendors) {
    TOggVorbis ogg;
    ogg.Vendor = "Xiph.Org libVorbis I 20020717";
    EXPECT_EQ(ogg.FGetEncoder(), "1.0");
    ogg.Vendor = "Something else";
    EXPECT_EQ(ogg.FGetEncoder(), "Something else");
}

// The shared records, through the dispatch.
TEST(OggGlue, ReadFileInfoFillsTheRecords) {
    const auto [tags, info] = test::ReadShownFile(test::fixturePath("tags.ogg"));
    EXPECT_EQ(TagKindText(tags.TagKind), "OGG");
    EXPECT_TRUE(tags.HasTag);
    EXPECT_EQ(tags.Track, "3/12");  // as stored, with its total
    // The display text carries a line break before the number, while the file stores the bare "4".
    // RatingStars gives the same rating as a number.
    EXPECT_EQ(tags.RatingText, "\r\n4");
    EXPECT_EQ(tags.RatingStars, 4);
    EXPECT_EQ(tags.Comment, LongComment);
    EXPECT_EQ(info.SampleRate, "8000");
    EXPECT_EQ(info.Duration, "0:03");
}

TEST(OggGlue, WriteKeepsRatingOnMinusOneAndTheFieldsNotWritten) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.ogg", "w.ogg");
    StructTags tags = test::ReadTags(path);
    // "-1" means that the rating is to be left alone, even though tfRating is among the fields to
    // write.
    tags.RatingText = "-1";
    tags.Artist = "New Artist";
    // Only fields in this set are written. TRACKNUMBER is not among them and so must stay "3/12".
    tags.Fields = TagFieldSet().set(tfArtist).set(tfRating);
    // An ID3 kind is passed here, yet the edit still has to reach the Vorbis comments.
    WriteFileTags(path, twkID3v1v2, false, tags);
    const auto comments = shapeOf(readFile(path)).comments;
    EXPECT_NE(std::find(comments.begin(), comments.end(), "RATING=4"), comments.end());
    EXPECT_NE(std::find(comments.begin(), comments.end(), "TRACKNUMBER=3/12"), comments.end());
    EXPECT_NE(std::find(comments.begin(), comments.end(), "artist=New Artist"), comments.end());

    // Now the track is in the set and empty, which removes it, unlike a field left out of the set.
    // The rating is given in its display form, line break included, and must be stored as two
    // stars.
    tags.Track = "";
    tags.RatingText = "\r\n2";
    tags.Fields = TagFieldSet().set(tfTrack).set(tfRating);
    WriteFileTags(path, twkNative, false, tags);
    const StructTags reread = test::ReadTags(path);
    EXPECT_EQ(reread.Track, "");
    EXPECT_EQ(reread.RatingStars, 2);
}

TEST(OggGlue, ReadOnlyFileIsWrittenAndStaysReadOnly) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.ogg", "ro.ogg");
    namespace fs = std::filesystem;
    // Takes away every write permission, so for a user other than root the file can't simply be
    // opened for writing. The save must get past this and put back exactly these bits.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    StructTags tags = test::ReadTags(path);
    tags.Title = "Read-only";
    WriteFileTags(path, twkNative, false, tags);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
    const StructTags reread = test::ReadTags(path);
    EXPECT_EQ(reread.Title, "Read-only");
}

// A Speex file has Ogg pages too, so the container alone must not be enough for a write. Through
// the dispatch the refusal arrives as an exception rather than as a false result.
TEST(OggGlue, WriteOfAFileThatIsNotOggVorbisIsReportedAndChangesNothing) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.spx", "s.spx");
    const std::string before = readFile(path);
    StructTags tags;
    tags.Title = "X";
    EXPECT_THROW(WriteFileTags(path, twkNative, false, tags), platform::FileError);
    EXPECT_EQ(readFile(path), before);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// Some taggers leave a comment without "=" (a bare "TITLE"): it has no key, so
// an edit of the title, in FLAC and Ogg Vorbis alike, leaves it where it is.
TEST(VorbisComments, ACommentWithoutEqualsSignIsNoFieldAndStays) {
    // The bare "TITLE" comes first, so a lookup that compared only the start of the text, without
    // asking for "=", would pick it in place of the real title.
    const std::vector<std::string> comments{"TITLE", "TITLE=Old title", "ARTIST=Artist"};
    ScratchDir dir;
    for (const auto& [name, bytes] : {std::pair{"bare.flac", test::flacFile(comments, 17384)},
                                      std::pair{"bare.ogg", test::oggVorbisFile(comments, 16000)}}) {
        SCOPED_TRACE(name);
        const std::string path = dir.put(name, bytes);
        EXPECT_EQ(test::ReadTags(path).Title, "Old title");
        test::WriteOneField(path, twkNative, tfTitle, "New title");
        EXPECT_EQ(test::ReadTags(path).Title, "New title");
        const std::string saved = readFile(path);
        // Each comment is stored behind its length as four little-endian bytes: 5 for "TITLE" and
        // 15 for "TITLE=New title". Searching for both as one run shows that the bare comment is
        // whole and still directly before the title.
        EXPECT_NE(saved.find(test::le32(5) + "TITLE" + test::le32(15) + "TITLE=New title"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace sv
