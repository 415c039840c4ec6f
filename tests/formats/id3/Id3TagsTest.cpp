/*
 * Builds audio files from hand-made ID3v1 and ID3v2 bytes in a temporary directory, puts them
 * through ReadTags and WriteFileTags, and checks the outcome twice: as the record a user would
 * see, and as raw frames and bytes. The small helpers make frame bodies; a test joins tag, audio
 * and ID3v1 tag into one string, writes it, and works on the path it gets back. After a save,
 * rawID3v2 takes the file apart apart from the program's own reader, so an error shared by reading
 * and writing still shows. Tests of a single field empty the record's Fields set and put that
 * field in; the others hand over a whole record.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "TagFrames.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/id3/Id3Routines.h"
#include "formats/id3/Id3Tags.h"
#include "formats/id3v2/Id3Error.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

// The same six MPEG frames stand in nearly all files built here, so a test can tell that a save
// left the audio alone by comparing what lies between the tags with this constant.
const std::string kAudio = mpegFrames(6);

// The body is one encoding byte and then the characters, with no terminator: text("2004") is five
// bytes. A frame with a second string, or with a terminator, has to append its '\0' itself, as the
// TXXX frames below do.
std::string text(const std::string& latin1) {
    return latin1Body(latin1);
}

// Six bytes: an empty owner string (its terminator alone), the rating, and a play counter of 3 in
// four bytes. The length given to std::string matters, since a literal that starts with '\0' would
// otherwise make an empty string.
std::string popm(uint8_t rating) {
    return std::string("\0", 1) + static_cast<char>(rating) + be32(3);
}

// In order: the encoding byte for Latin-1, the MIME type with its terminator, picture type 3
// (front cover), the description with its terminator, then the image data. `size` counts the image
// data alone, which is the number the "jpeg, 10 bytes" lines of a read show.
std::string apic(const std::string& mime, const std::string& description, size_t size) {
    return std::string(1, '\0') + mime + '\0' + '\x03' + description + '\0' + std::string(size, '\x55');
}

// What lies between the ID3v2 tag and the ID3v1 tag.
std::string audioOf(const std::string& file) {
    // The size counts from the first byte of the file, header and padding included, so it is also
    // the offset where the audio starts. For a file without an ID3v2 tag it has to be 0, which the
    // erase case of the write test depends on.
    const size_t start = rawID3v2(file).size;
    size_t end = file.size();
    // An ID3v1 tag is the last 128 bytes and starts with "TAG". Adding 128 to `start` keeps the
    // subtraction from wrapping in a short file and keeps the last 128 bytes from being looked for
    // inside the ID3v2 tag.
    if (end >= start + 128 && file.compare(end - 128, 3, "TAG") == 0)
        end -= 128;
    return file.substr(start, end - start);
}

bool hasID3v1(const std::string& file) {
    // The size is tested first because `file.size() - 128` is unsigned and would wrap for a
    // shorter file, for which compare would then throw.
    return file.size() >= 128 && file.compare(file.size() - 128, 3, "TAG") == 0;
}

// The merged read: the ID3v1 value stands in only where the ID3v2 value is
// missing or a cut of it; any other ID3v2 value is what the user last wrote.
TEST(ReadID3Tags, MergedTakesID3v1OnlyWhereID3v2IsMissingOrCut) {
    TempDir dir;
    // 44 characters. Its first 30, "A title longer than thirty cha", are what the title field of
    // an ID3v1 tag has room for.
    const std::string long45 = "A title longer than thirty characters in all";
    // An ID3v2 value counts as a cut when the ID3v1 value begins with it: "Band" gives way to
    // "Band and Friends" and "1" to "12". "Song" stands against "Another song", which does not
    // begin with it, and "4/13" stands against 4, being the fuller of the two. Genre 17 of the
    // ID3v1 tag is shown by its name, "Rock".
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> id3v2;
        std::string id3v1;
        TagField field;
        std::string shown;
    } cases[] = {
        {"a title made shorter",
         {{"TIT2", text("Short")}},
         id3v1Tag("The old and longer title"),
         tfTitle,
         "Short"},
        {"an ID3v1 title cut to its 30 characters",
         {{"TIT2", text(long45)}},
         id3v1Tag(long45.substr(0, 30)),
         tfTitle,
         long45},
        {"no title", {{"TALB", text("Album")}}, id3v1Tag("v1 title"), tfTitle, "v1 title"},
        {"a longer ID3v1 title of its own",
         {{"TIT2", text("Song")}},
         id3v1Tag("Another song"),
         tfTitle,
         "Song"},
        {"an artist cut",
         {{"TPE1", text("Band")}},
         id3v1Tag("", "Band and Friends"),
         tfArtist,
         "Band and Friends"},
        {"a track with its count", {{"TRCK", text("4/13")}}, id3v1Tag("", "", "", 4), tfTrack, "4/13"},
        {"a track cut", {{"TRCK", text("1")}}, id3v1Tag("", "", "", 12), tfTrack, "12"},
        {"no track", {{"TIT2", text("T")}}, id3v1Tag("T", "", "", 7), tfTrack, "7"},
        {"another genre", {{"TCON", text("Pop")}}, id3v1Tag("", "", "", 0, 17), tfGenre, "Pop"},
        {"no genre", {{"TIT2", text("T")}}, id3v1Tag("T", "", "", 0, 17), tfGenre, "Rock"},
        {"a comment cut",
         {{"COMM", std::string("\0eng\0", 5) + "Hel"}},
         id3v1Tag("", "", "Hello"),
         tfComment,
         "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name serves all cases; each write replaces the file of the case before, so
        // nothing of an earlier tag is left to read.
        const std::string path = dir.write("merged.mp3", id3v2Tag(3, c.id3v2) + kAudio + c.id3v1);
        EXPECT_EQ(TagFieldText(test::ReadTags(path, irmMerged), c.field), c.shown);
    }
}

// The year has three sources to fall through here. With no TDRC and an empty ID3v1 year the result
// is an empty text, not a 0; an ID3v1 year fills the gap; a TDRC of "2004-05-06" shows its year
// alone, in the merged mode as in the ID3v2 mode.
TEST(ReadID3Tags, MergedYearOfAVersion24TagWithoutRecordingTime) {
    TempDir dir;
    const std::string v24 = id3v2Tag(4, {{"TIT2", text("T")}});
    EXPECT_EQ(test::ReadTags(dir.write("v1.mp3", v24 + kAudio + id3v1Tag("T")), irmMerged).Year, "");
    std::string withYear = id3v1Tag("T");
    // The year sits at offset 93 of an ID3v1 tag: 3 bytes of "TAG", then title, artist and album
    // of 30 bytes each. Four characters replace four, so the tag stays 128 bytes long.
    withYear.replace(93, 4, "1987");
    EXPECT_EQ(test::ReadTags(dir.write("v1year.mp3", v24 + kAudio + withYear), irmMerged).Year, "1987");
    const std::string dated = id3v2Tag(4, {{"TDRC", text("2004-05-06")}});
    EXPECT_EQ(test::ReadTags(dir.write("dated.mp3", dated + kAudio), irmMerged).Year, "2004");
    EXPECT_EQ(test::ReadTags(dir.write("dated2.mp3", dated + kAudio), irmID3v2).Year, "2004");
}

// The year other readers show: from the frame of the tag's version, else from
// the other version's frame some taggers write, and the year of a time stamp
// whose later fields are invalid.
TEST(ReadID3Tags, YearFromEitherVersionsFrame) {
    TempDir dir;
    // The two cases that hold both frames put TYER first and TDRC second, so the choice must come
    // from the tag's version and not from the order of the frames: the 2.4 tag shows 2001, the 2.3
    // tag 2004.
    const struct {
        const char* name;
        int version;
        std::vector<std::pair<std::string, std::string>> frames;
        const char* year;
    } cases[] = {
        {"a TYER in a 2.4 tag", 4, {{"TYER", text("2004")}, {"TDAT", text("0605")}}, "2004"},
        {"a 2.4 tag's TDRC before its TYER", 4, {{"TYER", text("2004")}, {"TDRC", text("2001")}}, "2001"},
        {"a TDRC in a 2.3 tag", 3, {{"TDRC", text("2004-05-06")}}, "2004"},
        {"a 2.3 tag's TYER before its TDRC", 3, {{"TYER", text("2004")}, {"TDRC", text("2001")}}, "2004"},
        {"a month out of range", 4, {{"TDRC", text("2004-13")}}, "2004"},
        {"an hour out of range", 4, {{"TDRC", text("2004-05-06T25:00")}}, "2004"},
    };
    // 1337 is the expected year of no case. A merged read that missed the ID3v2 frame would fall
    // back to it and fail, where a tag without a year would have left the cause unclear.
    std::string id3v1 = id3v1Tag("T");
    id3v1.replace(93, 4, "1337");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("year.mp3", id3v2Tag(c.version, c.frames) + kAudio + id3v1);
        EXPECT_EQ(test::ReadTags(path, irmMerged).Year, c.year);
        EXPECT_EQ(test::ReadTags(path, irmID3v2).Year, c.year);
    }
}

// Repeated text, people and genre frames show every value, in tag order,
// however many repeats the tag holds beside other frames.
TEST(ReadID3Tags, RepeatedFramesShowEveryValueInTagOrder) {
    TempDir dir;
    // The empty TIT2 between "A" and "B" adds no value, so the title is "A; B" and not "A; ; B".
    // "X/Y" is split at the slash, which parts names in a 2.3 tag, before the "Z" of the later
    // frame follows. Genre "17" is resolved to "Rock" while "Jazz" is taken as it stands.
    const std::string path = dir.write("repeats.mp3", id3v2Tag(3, {{"TIT2", text("A")},
                                                                   {"TPE1", text("X/Y")},
                                                                   {"TCON", text("17")},
                                                                   {"TXXX", text("k") + '\0' + "v"},
                                                                   {"TIT2", text("")},
                                                                   {"TIT2", text("B")},
                                                                   {"TPE1", text("Z")},
                                                                   {"TCON", text("Jazz")}}) +
                                                          kAudio);
    // Without an ID3v1 tag in the file the merged mode has nothing to add, so both modes must show
    // the same texts.
    for (const ID3ReadMode mode : {irmID3v2, irmMerged}) {
        const StructTags tags = test::ReadTags(path, mode);
        EXPECT_EQ(tags.Title, "A; B");
        EXPECT_EQ(tags.Artist, "X; Y; Z");
        EXPECT_EQ(tags.Genre, "Rock; Jazz");
    }
}

// A year written replaces every frame a reader may take it from: a TYER some
// taggers put into a 2.4 tag would stand beside the new TDRC (and players that
// take TYER first would show the old year), a TDRC in a 2.3 tag beside TYER.
TEST(WriteID3Tags, AYearReplacesTheOtherVersionsYearFrame) {
    TempDir dir;
    const struct {
        int version;
        std::vector<std::pair<std::string, std::string>> frames;
        const char* kept;
        const char* dropped;
    } cases[] = {
        {4, {{"TIT2", text("T")}, {"TYER", text("2004")}, {"TDAT", text("0605")}}, "TDRC", "TYER"},
        {3, {{"TIT2", text("T")}, {"TDRC", text("2004-05-06")}}, "TYER", "TDRC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        const std::string path = dir.write("year.mp3", id3v2Tag(c.version, c.frames) + kAudio);
        StructTags tags;
        // The order matters: the record is emptied, the year set, and then Fields is reduced to
        // the year. With other fields left in the set, their empty texts would be part of the
        // save, and the TIT2 expected below could not stay.
        ResetTags(tags);
        tags.Year = "2001";
        tags.Fields.reset().set(tfYear);
        WriteFileTags(path, twkID3v2, false, tags);
        const RawTag tag = rawID3v2(TempDir::read(path));
        EXPECT_EQ(tag.version, c.version);
        // Comparing the whole list of bodies checks two things at once: the text, and that there
        // is a single frame of that ID.
        EXPECT_EQ(tag.bodies(c.kept), std::vector<std::string>{text("2001")});
        EXPECT_TRUE(tag.bodies(c.dropped).empty());
        EXPECT_EQ(tag.bodies("TIT2"), std::vector<std::string>{text("T")});
        EXPECT_EQ(test::ReadTags(path, irmID3v2).Year, "2001");
    }
}

// A year written takes the place of the year frame of the other version
// (TDRC where TYER stood in a 2.4 tag, TYER where TDRC stood in a 2.3 tag),
// stored as the version keeps a date; the day and time of the old date go,
// unless the old year alone is written, which keeps them. TORY stays.
TEST(WriteID3Tags, AYearTakesThePlaceAndFormOfTheVersionsDate) {
    TempDir dir;
    using Frames = std::vector<std::pair<std::string, std::string>>;
    // TDAT holds day and month and TIME hours and minutes, so these frames say 12 May 1999, 12:30.
    // TORY, the year of the original release, looks like a date of the recording but is not one
    // and must come through each save as it is.
    const Frames old23 = {{"TIT2", text("T")},    {"TYER", text("1999")}, {"TDAT", text("1205")},
                          {"TIME", text("1230")}, {"TORY", text("1990")}, {"TALB", text("A")}};
    // The same moment as in old23, in the one frame version 2.4 uses for it, so that the cases can
    // convert in both directions between the same numbers.
    const Frames oldStamp = {{"TIT2", text("T")}, {"TDRC", text("1999-05-12T12:30")}, {"TORY", text("1990")}};
    // Typing the year the tag already has keeps day and time, converted to the version's form:
    // 1999, "1205" and "1230" become the TDRC "1999-05-12T12:30:00", and that stamp without its
    // seconds becomes the three frames again. Any other year drops them, since they belonged to
    // the old date. A full stamp typed into a 2.3 tag is split: "2005-03-04T05:06" gives TYER
    // 2005, TDAT "0403" (day first) and TIME "0506".
    const struct {
        const char* name;
        int version;
        Frames frames;
        const char* year;
        Frames written;
    } cases[] = {
        {"2.4, TYER and its date",
         4,
         old23,
         "2005",
         {{"TIT2", text("T")}, {"TDRC", text("2005")}, {"TORY", text("1990")}, {"TALB", text("A")}}},
        {"2.4, the old year alone",
         4,
         old23,
         "1999",
         {{"TIT2", text("T")},
          {"TDRC", text("1999-05-12T12:30:00")},
          {"TORY", text("1990")},
          {"TALB", text("A")}}},
        {"2.4, TDRC before TYER",
         4,
         {{"TDRC", text("1999-05-12")}, {"TYER", text("1999")}, {"TALB", text("A")}},
         "2005-01-02",
         {{"TDRC", text("2005-01-02")}, {"TALB", text("A")}}},
        {"2.3, TDRC",
         3,
         oldStamp,
         "2005",
         {{"TIT2", text("T")}, {"TYER", text("2005")}, {"TORY", text("1990")}}},
        {"2.3, TDRC's old year alone",
         3,
         oldStamp,
         "1999",
         {{"TIT2", text("T")},
          {"TYER", text("1999")},
          {"TDAT", text("1205")},
          {"TIME", text("1230")},
          {"TORY", text("1990")}}},
        {"2.3, a time stamp",
         3,
         old23,
         "2005-03-04T05:06",
         {{"TIT2", text("T")},
          {"TYER", text("2005")},
          {"TDAT", text("0403")},
          {"TIME", text("0506")},
          {"TORY", text("1990")},
          {"TALB", text("A")}}},
        {"2.3, TYER and its date",
         3,
         old23,
         "2005",
         {{"TIT2", text("T")}, {"TYER", text("2005")}, {"TORY", text("1990")}, {"TALB", text("A")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("year.mp3", id3v2Tag(c.version, c.frames, 400) + kAudio);
        StructTags tags;
        ResetTags(tags);
        tags.Year = c.year;
        tags.Fields.reset().set(tfYear);
        WriteFileTags(path, twkID3v2, false, tags);
        // IDs and bodies are gathered in tag order and compared as one list, so a frame in the
        // wrong place, a leftover TDAT or TIME, or a second year frame fails the case as surely as
        // a wrong text.
        Frames written;
        for (const RawFrame& frame : rawID3v2(TempDir::read(path)).frames)
            written.emplace_back(frame.id, frame.body);
        EXPECT_EQ(written, c.written);
    }
}

// A save reads only the frames it sets: the others (user texts, frames the
// program does not know) go back as their bytes, in their places, and the
// repeats of the edited field go, whether the tag's frames are kept as bytes
// or, where a write changes their bytes (version 2.2, a 2.4 tag unsynchronised
// as a whole), read as frames.
TEST(WriteID3Tags, FramesASaveDoesNotSetKeepTheirBytesAndPlaces) {
    TempDir dir;
    // The flags go into the tag header; 0x80 marks the whole tag as unsynchronised, which sends
    // the save of a 2.4 tag down the path that reads frames instead of keeping their bytes.
    const struct {
        int version;
        uint8_t flags;
    } cases[] = {{2, 0}, {3, 0}, {4, 0}, {4, 0x80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (c.flags ? " unsynchronised" : ""));
        const bool v22 = c.version == 2;
        // Version 2.2 has frame IDs of three letters, the later versions of four; one frame list
        // serves both by naming each ID twice.
        const auto id = [&](const char* id22, const char* id) { return std::string(v22 ? id22 : id); };
        std::string file = id3v2Tag(c.version,
                                    {{id("TXX", "TXXX"), text("key") + '\0' + "value"},
                                     {id("TT2", "TIT2"), text("Old")},
                                     {id("XYZ", "XYZW"), "\x01\x02\x03"},
                                     {id("TT2", "TIT2"), text("Repeat")},
                                     {id("TP1", "TPE1"), text("Artist")}},
                                    300) +
                           kAudio;
        // Byte 5 of the tag header holds the flags. Setting the bit afterwards still gives a valid
        // tag: unsynchronisation puts in bytes only after an 0xFF, and the frames written here
        // hold none. A frame with an 0xFF added to this test would need its bytes unsynchronised
        // as well.
        file[5] = static_cast<char>(c.flags);
        const std::string path = dir.write("kept.mp3", file);
        StructTags tags;
        ResetTags(tags);
        tags.Title = "New";
        tags.Fields.reset().set(tfTitle);
        WriteFileTags(path, twkID3v2, false, tags);
        const std::string written = TempDir::read(path);
        EXPECT_EQ(audioOf(written), kAudio);
        // The frames of a 2.2 tag do not keep their bytes in this save, so the comparison of raw
        // frames below does not apply; what must hold is that the new title and the untouched
        // artist read correctly.
        if (v22) {
            EXPECT_EQ(test::ReadTags(path, irmID3v2).Title, "New");
            EXPECT_EQ(test::ReadTags(path, irmID3v2).Artist, "Artist");
            continue;
        }
        std::vector<std::pair<std::string, std::string>> frames;
        for (const RawFrame& frame : rawID3v2(written).frames) frames.emplace_back(frame.id, frame.body);
        // Five frames become four: "New" takes the place of the first TIT2, and "Repeat" goes,
        // because a read shows every repeat and would otherwise give "New; Repeat". The unknown
        // XYZW still stands between title and artist.
        EXPECT_EQ(frames,
                  (std::vector<std::pair<std::string, std::string>>{{"TXXX", text("key") + '\0' + "value"},
                                                                    {"TIT2", text("New")},
                                                                    {"XYZW", "\x01\x02\x03"},
                                                                    {"TPE1", text("Artist")}}));
    }
}

// A title edited to one of the same length keeps its frame's form, so the
// 300 KB cover after it keeps its bytes and place: the save is one write of the
// bytes that changed, without a journal.
TEST(WriteID3Tags, ASameLengthTitleBeforeACoverIsOneWrite) {
    TempDir dir;
    // The versions store the length of the 300000-byte cover differently, as a plain number in 2.3
    // and with seven bits to a byte in 2.4, so both are tried.
    for (const int version : {3, 4}) {
        SCOPED_TRACE(version);
        // The old title ends in a terminator that the program's own form need not have. The save
        // must keep it, and the Latin-1 encoding too: one byte more or less in this frame would
        // move the cover and turn a small write into one of the whole tag.
        const std::string original =
            id3v2Tag(version, {{"TIT2", text("Old Title") + '\0'}, {"APIC", apic("image/jpeg", "", 300000)}},
                     302000) +
            kAudio;
        const std::string path = dir.write("cover.mp3", original);
        StructTags tags;
        ResetTags(tags);
        tags.Title = "New Title";
        tags.Fields.reset().set(tfTitle);
        // StepsOf runs the save and gives the number of write steps it took. A journal or a second
        // write would raise it above 1, so this fails even when the resulting file is right.
        EXPECT_EQ(StepsOf([&] { WriteFileTags(path, twkID3v2, false, tags); }), 1u);
        // "Old Title" and "New Title" differ in three bytes, and those are all that may differ in
        // the file: sizes, padding, cover and audio are compared as well.
        std::string expected = original;
        expected.replace(original.find("Old Title"), 3, "New");
        EXPECT_EQ(TempDir::read(path), expected);
    }
}

// A frame too short for its fields (a comment of two bytes between TALB and
// TPE1) is kept as stored and never written over: the field edited goes into
// a new frame as the program writes any, in front of the damaged one, so that
// readers that take the first frame of the ID read the new text.
TEST(WriteID3Tags, AFieldWhoseFrameIsTooShortGoesIntoANewFrame) {
    TempDir dir;
    // The COMM body ends after the encoding byte and one of three language letters. The other two
    // are long enough but lack the terminator that ends the description, so where the description
    // stops and the text starts cannot be told.
    const struct {
        const char* id;
        std::string damaged;
        TagField field;
    } cases[] = {
        {"COMM", std::string("\0e", 2), tfComment},
        {"USLT", std::string("\0eng", 4) + "words", tfLyrics},
        {"WXXX", std::string("\0", 1) + "no end", tfURL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = dir.write(
            "damaged.mp3",
            id3v2Tag(3, {{"TALB", text("Album")}, {c.id, c.damaged}, {"TPE1", text("Artist")}}) + kAudio);
        // Before the save the damaged frame shows as an empty field; no part of its bytes is
        // passed off as text. The "New" read after the save can therefore come from the added
        // frame alone.
        EXPECT_EQ(TagFieldText(test::ReadTags(path, irmID3v2), c.field), "");
        StructTags tags;
        ResetTags(tags);
        TagFieldText(tags, c.field) = "New";
        tags.Fields.reset().set(c.field);
        WriteFileTags(path, twkID3v2, false, tags);

        const RawTag tag = rawID3v2(TempDir::read(path));
        std::vector<std::string> ids;
        for (const RawFrame& frame : tag.frames) ids.push_back(frame.id);
        // The ID appears twice, in the place where the damaged frame stood, with its neighbours in
        // their old order. The two checks that follow settle which is which: the last body is the
        // damaged one, byte for byte, and the first is not.
        EXPECT_EQ(ids, (std::vector<std::string>{"TALB", c.id, c.id, "TPE1"}));
        EXPECT_EQ(tag.bodies(c.id).back(), c.damaged);
        EXPECT_NE(tag.bodies(c.id).front(), c.damaged);
        const StructTags read = test::ReadTags(path, irmID3v2);
        EXPECT_EQ(TagFieldText(read, c.field), "New");
        EXPECT_EQ(read.Album, "Album");
        EXPECT_EQ(read.Artist, "Artist");
    }
}

// Stars alone cannot tell an unrated file from one rated with no stars, so the text carries the
// difference: bytes 0 and 1 leave it empty, while 20 gives 0 stars and the text "\r\n0". The
// remaining rows pin steps of the scale: 25 is 1 star, 128 is 3 and 255 is 5.
TEST(ReadID3Tags, RatingFromThePopularimeter) {
    TempDir dir;
    const std::tuple<uint8_t, int, const char*> ratings[] = {
        {0, 0, ""}, {1, 0, ""}, {20, 0, "\r\n0"}, {25, 1, "\r\n1"}, {128, 3, "\r\n3"}, {255, 5, "\r\n5"}};
    for (const auto& [byte, stars, ratingText] : ratings) {
        const std::string path = dir.write("rated.mp3", id3v2Tag(3, {{"POPM", popm(byte)}}) + kAudio);
        for (ID3ReadMode mode : {irmMerged, irmID3v2}) {
            const StructTags tags = test::ReadTags(path, mode);
            // The cast makes a failure print the rating as a number; a uint8_t would go to the
            // stream as a character.
            EXPECT_EQ(tags.RatingStars, stars) << int(byte);
            EXPECT_EQ(tags.RatingText, ratingText) << int(byte);
        }
    }
}

// Pictures and their descriptions are two texts with a line for each APIC frame, in tag order, so
// line n of one belongs to line n of the other. The lyrics frame between the two pictures must not
// disturb that. The MIME type is shown without its "image/" part.
TEST(ReadID3Tags, PictureLinesAndTheSingleVersionModes) {
    TempDir dir;
    const std::string path =
        dir.write("pictures.mp3", id3v2Tag(3, {{"TIT2", text("v2 title")},
                                               {"APIC", apic("image/jpeg", "Front", 10)},
                                               {"USLT", std::string("\0eng", 4) + '\0' + "Line 1\r\nLine 2"},
                                               {"WXXX", std::string(1, '\0') + '\0' + "http://example.org/"},
                                               {"APIC", apic("image/png", "Back", 3)}}) +
                                      kAudio + id3v1Tag("v1 title", "", "", 0, 200));

    const StructTags v2 = test::ReadTags(path, irmID3v2);
    EXPECT_EQ(v2.Pictures, "jpeg, 10 bytes\r\npng, 3 bytes");
    EXPECT_EQ(v2.PictureDescs, "Front\r\nBack");
    EXPECT_EQ(v2.Title, "v2 title");
    EXPECT_EQ(v2.Lyrics, "Line 1\r\nLine 2");
    EXPECT_EQ(v2.URL, "http://example.org/");
    EXPECT_EQ(TagKindText(v2.TagKind), "ID3v2");

    // An ID3v1 tag has no room for pictures, so this mode shows none although the same file has
    // two in its ID3v2 tag, and the tag kind names the one tag that was read.
    const StructTags v1 = test::ReadTags(path, irmID3v1);
    EXPECT_EQ(v1.Title, "v1 title");
    EXPECT_EQ(v1.Pictures, "");
    EXPECT_EQ(TagKindText(v1.TagKind), "ID3v1");

    // A file without tags is not an error in any of the modes: it gives a record whose HasTag is
    // false and whose kind reads "No Tags".
    const std::string plain = dir.write("plain.mp3", kAudio);
    for (ID3ReadMode mode : {irmMerged, irmID3v1, irmID3v2}) {
        const StructTags none = test::ReadTags(plain, mode);
        EXPECT_EQ(TagKindText(none.TagKind), "No Tags");
        EXPECT_FALSE(none.HasTag);
    }
}

TEST(ReadID3Tags, ATagClaimingMoreThanTheFileShowsWhatTheFileHolds) {
    TempDir dir;
    std::string damaged = id3v2Tag(3, {{"TIT2", text("x")}});
    // Byte 6 is the highest of the four size bytes, which carry seven bits each, so 0x7F adds 127
    // * 2097152 = 266338304 bytes to the size claimed.
    damaged[6] = '\x7F';  // a tag size beyond the end of the file
    const std::string path = dir.write("damaged.mp3", damaged + kAudio + id3v1Tag("v1 title"));
    EXPECT_EQ(test::ReadTags(path, irmID3v2).Title, "x") << "what the file holds of the tag";
    const StructTags merged = test::ReadTags(path, irmMerged);
    EXPECT_EQ(merged.Title, "x") << "the ID3v1 title is no longer version of it";
    EXPECT_EQ(TagKindText(merged.TagKind), "ID3v1, ID3v2");
}

// A read holds only the frames it shows, however many others the tag has; the
// tag it holds is never written back, and a write reads the whole tag again.
TEST(ReadID3Tags, HoldsOnlyTheFramesItShows) {
    TempDir dir;
    // A comment is told apart by its language and description together. The language is the same
    // in all of these, so the description decides which of them are duplicates.
    const auto comment = [](const std::string& description, const std::string& text) {
        return std::string(1, '\0') + "eng" + description + std::string(1, '\0') + text;
    };
    std::vector<std::pair<std::string, std::string>> frames{{"TIT2", text("Title")}, {"TYER", text("2004")}};
    // The loop makes one comment described as "iTunNORM" ("note 0") and 4999 with an empty
    // description, starting at "note 1". The read must pass over the described one and show "note
    // 1". The 5000 later TYER frames say 1999, so a year taken from the last frame would not be
    // 2004.
    for (int i = 0; i < 5000; ++i) {
        frames.push_back({"TXXX", text("a") + std::string(1, '\0') + "b"});
        frames.push_back({"COMM", comment(i == 0 ? "iTunNORM" : "", "note " + std::to_string(i))});
        frames.push_back({"TYER", text("1999")});
    }
    const std::string path = dir.write("many.mp3", id3v2Tag(3, frames) + kAudio);
    const StructTags tags = test::ReadTags(path, irmID3v2);
    EXPECT_EQ(tags.Title, "Title");
    EXPECT_EQ(tags.Year, "2004");
    EXPECT_EQ(tags.Comment, "note 1");
    // This is the component that the ReadTags call above filled, shared and not a copy, so it has
    // to be examined before the next read or write of tags uses it.
    TJvID3v2& held = MainID3Components().ID3v2;
    EXPECT_EQ(held.Frames().GetFrameNames(), (std::vector<std::string>{"TIT2", "TYER", "COMM", "COMM"}))
        << "the title, the year and the comments the shown one is picked from";
    // The component holds four of some 15000 frames. Writing it back would delete the others, the
    // 5000 TXXX among them, so Commit must throw.
    EXPECT_THROW(held.Commit(), EJvID3Error);

    StructTags changed = tags;
    changed.Title = "New";
    // The save starts from the file and not from the frames held, which is why all 5000 TXXX
    // frames are still there afterwards.
    WriteFileTags(path, twkID3v2, false, changed);
    const RawTag written = rawID3v2(TempDir::read(path));
    EXPECT_EQ(written.bodies("TXXX").size(), 5000u);
    EXPECT_EQ(written.bodies("COMM").size(), 2u)
        << "later comments of one language and description are duplicates";
    EXPECT_EQ(test::ReadTags(path, irmID3v2).Title, "New");
}

// Reads a ready-made file instead of one put together by the helpers above, so the result does not
// rest on the test's own idea of how a tag is laid out.
TEST(ReadID3Tags, LameFixtureWithBothTags) {
    const StructTags tags = test::ReadTags(SV_TEST_FIXTURES "/mp3/id3v2-padded-id3v1.mp3", irmMerged);
    EXPECT_EQ(tags.Title, "Title");
    EXPECT_EQ(tags.Artist, "Artist");
    EXPECT_EQ(TagKindText(tags.TagKind), "ID3v1, ID3v2");
}

// ---- writing ----

StructTags sampleTags() {
    // Each field gets a text of its own, so a value that lands in the wrong field is noticed.
    // Track and year have forms that the tag versions store differently: "7/12" keeps its count in
    // ID3v2 but is reduced to 7 in ID3v1. Pictures are left empty, and tests with pictures add
    // them.
    StructTags tags;
    tags.Artist = "Artist";
    tags.Title = "Title";
    tags.Album = "Album";
    tags.Year = "2004";
    tags.Track = "7/12";
    tags.Genre = "Folk";
    tags.Comment = "Comment";
    tags.Composer = "Composer";
    tags.Lyrics = "Lyrics";
    return tags;
}

// A file with both tags, different texts in each.
std::string bothTags(int version = 3) {
    // A version 2.2 tag needs the three-letter ID for its title; with "TIT2" the frame would not
    // be one of that version.
    return id3v2Tag(version, {{version == 2 ? "TT2" : "TIT2", text("Old v2")}}) + kAudio + id3v1Tag("Old v1");
}

// One row of the table below: what WriteFileTags is called with, and which tags with which titles
// must be in the file afterwards. The titles are compared only for a tag that is expected to
// remain.
struct WriteCase {
    const char* name;
    TagWriteKind kind;
    // Passed on as the third argument. For a kind that writes one tag, true erases the other one;
    // for the kind that writes both, true erases the ID3v2 tag and leaves the ID3v1 tag written.
    bool flag;
    bool id3v1After;
    bool id3v2After;
    const char* id3v1TitleAfter;  // when the tag remains
    const char* id3v2TitleAfter;
};

TEST(WriteFileTags, EveryKindLeavesTheTagsItShouldAndTheAudio) {
    // The file starts with "Old v1" and "Old v2" and the record says "Title", so the title found
    // in a tag tells whether that tag was written or left alone.
    const WriteCase cases[] = {
        {"erase", twkErase, true, false, false, "", ""},
        {"native", twkNative, false, true, true, "Old v1", "Old v2"},
        {"ape", twkAPE, false, true, true, "Old v1", "Old v2"},
        {"v1", twkID3v1, false, true, true, "Title", "Old v2"},
        {"v1 erasing v2", twkID3v1, true, true, false, "Title", ""},
        {"v2", twkID3v2, false, true, true, "Old v1", "Title"},
        {"v2 erasing v1", twkID3v2, true, false, true, "", "Title"},
        {"both", twkID3v1v2, false, true, true, "Title", "Title"},
        {"both with flag", twkID3v1v2, true, true, false, "Title", ""},
    };
    for (const WriteCase& c : cases) {
        TempDir dir;
        const std::string original = bothTags();
        const std::string path = dir.write("song.mp3", original);
        StructTags tags = sampleTags();
        if (c.kind == twkNative || c.kind == twkAPE) {
            // An MPEG audio file has no tag of its own and takes no APE tag: refused, not ignored.
            EXPECT_THROW(WriteFileTags(path, c.kind, c.flag, tags), platform::FileError) << c.name;
        } else {
            WriteFileTags(path, c.kind, c.flag, tags);
        }
        const std::string file = TempDir::read(path);
        // The audio is compared in each case, refused writes included. Comparing hashes keeps a
        // failure from printing the audio itself.
        EXPECT_EQ(hashBytes(audioOf(file)), hashBytes(kAudio)) << c.name;
        EXPECT_EQ(hasID3v1(file), c.id3v1After) << c.name;
        // rawID3v2 gives version 0 when the file has no ID3v2 tag.
        EXPECT_EQ(rawID3v2(file).version != 0, c.id3v2After) << c.name;
        // A refused write must leave the whole file as it was, not just its titles and audio.
        if (c.kind == twkNative || c.kind == twkAPE) {
            EXPECT_EQ(file, original) << c.name;
        }
        // Each title is read in the mode of its own tag, because a merged read could fill in the
        // text of one tag from the other and hide a wrong result.
        if (c.id3v2After) {
            EXPECT_EQ(test::ReadTags(path, irmID3v2).Title, c.id3v2TitleAfter) << c.name;
        }
        if (c.id3v1After) {
            EXPECT_EQ(test::ReadTags(path, irmID3v1).Title, c.id3v1TitleAfter) << c.name;
        }
    }
}

// Follows the two fields that ID3v1 stores as single bytes, the track in the last but one and the
// genre in the last. A text that does not fit such a byte is reduced or marked: "7/12" becomes 7,
// and a genre name outside the list becomes 255 without failing the save.
TEST(WriteFileTags, ID3v1FieldsFromTheRecord) {
    TempDir dir;
    const std::string path = dir.write("song.mp3", kAudio);
    StructTags tags = sampleTags();
    tags.Genre = "No such genre";
    WriteFileTags(path, twkID3v1, false, tags);
    std::string file = TempDir::read(path);
    // Stops the test here if there is no tag, since the two lines below would then read bytes of
    // the audio as track and genre.
    ASSERT_TRUE(hasID3v1(file));
    EXPECT_EQ(static_cast<uint8_t>(file[file.size() - 2]), 7);    // track of "7/12"
    EXPECT_EQ(static_cast<uint8_t>(file[file.size() - 1]), 255);  // genre not listed

    // The name is typed in lower case and must still be found in the genre list, as number 67.
    tags.Genre = "psychadelic";
    WriteFileTags(path, twkID3v1, false, tags);
    file = TempDir::read(path);
    EXPECT_EQ(static_cast<uint8_t>(file[file.size() - 1]), 67);
    EXPECT_EQ(test::ReadTags(path, irmID3v1).Track, "7");

    // Genre 67 reads in the engine's spelling; written back, it stays genre 67.
    const StructTags readBack =
        test::ReadTags(dir.write("v1.mp3", kAudio + id3v1Tag("T", "", "", 0, 67)), irmID3v1);
    // Takes the name exactly as a read shows it, so the spelling shown and the spellings accepted
    // for writing cannot drift apart: opening and saving a file would otherwise turn its genre
    // into 255.
    tags.Genre = readBack.Genre;
    WriteFileTags(path, twkID3v1, false, tags);
    file = TempDir::read(path);
    EXPECT_EQ(static_cast<uint8_t>(file[file.size() - 1]), 67) << readBack.Genre;
}

// A file without an ID3v2 tag, or with one of version 2.3, gets a 2.3 tag
// with the year in TYER; a version 2.4 tag stays 2.4, its recording time
// holding the year as typed.
TEST(WriteFileTags, ID3v2FramesFromTheRecord) {
    TempDir dir;
    for (const int version : {3, 4}) {
        SCOPED_TRACE(version);
        const std::string path = dir.write(
            "song.mp3", id3v2Tag(version, {{version == 4 ? "TDRC" : "TYER", text("1990")}}) + kAudio);
        StructTags tags = sampleTags();
        // A year with a month shows how the versions differ: TYER has room for "2004" alone, while
        // TDRC keeps "2004-05". Both read back as 2004.
        tags.Year = "2004-05";
        tags.Artist = "First\r\nSecond";
        // The title is "Grüß €" in UTF-8. The first two special letters exist in Latin-1 but the
        // euro sign does not, so the frame has to be written as UTF-16 in both versions.
        tags.Title = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC";
        WriteFileTags(path, twkID3v2, false, tags);

        const RawTag tag = rawID3v2(TempDir::read(path));
        EXPECT_EQ(tag.version, version);
        if (version == 3) {
            // Five bytes are the encoding byte and four digits; cutting the body there allows for
            // a terminator after them. A missing frame makes at(0) throw, which fails the test
            // instead of reading past an empty list.
            EXPECT_EQ(tag.bodies("TYER").at(0).substr(0, 5), text("2004"));
            EXPECT_TRUE(tag.bodies("TDRC").empty());
        } else {
            EXPECT_EQ(tag.bodies("TDRC").at(0).substr(0, 8), text("2004-05"));
            EXPECT_TRUE(tag.bodies("TYER").empty());
        }
        const std::string title = utf16Body(u"Gr\u00FC\u00DF \u20AC");
        EXPECT_EQ(tag.bodies("TIT2").at(0).substr(0, title.size()), title);
        const StructTags back = test::ReadTags(path, irmID3v2);
        EXPECT_EQ(back.Year, "2004");
        EXPECT_EQ(back.Artist, "First; Second");
        // A line break in the record parts two artists. Version 2.3 stores them with a slash
        // between them, version 2.4 with a zero byte, and a read shows both as "First; Second".
        EXPECT_EQ(tag.bodies("TPE1").at(0),
                  version == 3 ? text("First/Second") : text("First") + '\0' + "Second");
        EXPECT_EQ(back.Title, tags.Title);
        EXPECT_EQ(back.Genre, "Folk");
        EXPECT_EQ(back.Comment, "Comment");
        EXPECT_EQ(back.Lyrics, "Lyrics");
        EXPECT_EQ(back.Composer, "Composer");
    }
}

// The flag with this kind normally erases the ID3v2 tag, as the "v1 erasing v2" row above shows; a
// tag of version 2.2 is the exception and stays.
TEST(WriteFileTags, ID3v1WithFlagKeepsAVersion22Tag) {
    TempDir dir;
    const std::string path = dir.write("song.mp3", bothTags(2));
    StructTags tags = sampleTags();
    WriteFileTags(path, twkID3v1, true, tags);
    EXPECT_EQ(rawID3v2(TempDir::read(path)).version, 2);
}

// One, three, and two pictures in a version 2.4 tag with UTF-8 texts: each
// picture frame takes its description, and the tag keeps its version.
TEST(WriteFileTags, PictureDescriptionsWhateverWritesThem) {
    TempDir dir;
    const std::tuple<int, size_t, const char*> cases[] = {
        {3, 1, "Cover"}, {3, 3, "One\r\nTwo\r\nThree"}, {4, 2, "One\r\nTwo"}};
    for (const auto& [version, count, descriptions] : cases) {
        // The byte 3 in front of "Old" marks the text as UTF-8.
        std::vector<std::pair<std::string, std::string>> frames{{"TIT2", std::string("\x03Old", 4)}};
        std::string pictures;
        for (size_t i = 0; i < count; ++i) {
            frames.push_back({"APIC", apic("image/jpeg", "old", 4 + i)});
            // The record must describe the pictures in the words a read uses, one line for each
            // frame. The sizes 4, 5 and 6 differ, so each line fits exactly one of the frames.
            pictures += (i ? "\r\n" : "") + std::string("jpeg, ") + std::to_string(4 + i) + " bytes";
        }
        const std::string path =
            dir.write("pictures.mp3", id3v2Tag(version, frames, 400) + kAudio + id3v1Tag("v1"));
        StructTags tags = sampleTags();
        tags.Pictures = pictures;
        tags.PictureDescs = descriptions;
        WriteFileTags(path, twkID3v2, false, tags);

        const std::string file = TempDir::read(path);
        EXPECT_EQ(hashBytes(audioOf(file)), hashBytes(kAudio)) << count;
        const RawTag tag = rawID3v2(file);
        EXPECT_EQ(tag.version, version);
        const std::vector<std::string> bodies = tag.bodies("APIC");
        ASSERT_EQ(bodies.size(), count);
        // The image data is the tail of the body, 4 + i bytes long, whatever the length of the
        // description before it. This shows that picture i kept its data while its description was
        // replaced.
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(bodies[i].substr(bodies[i].size() - 4 - i), std::string(4 + i, '\x55')) << count;
        const StructTags back = test::ReadTags(path, irmMerged);
        EXPECT_EQ(back.PictureDescs, descriptions) << count;
        EXPECT_EQ(back.Title, "Title") << count;
        EXPECT_EQ(back.Year, "2004") << count;
    }
}

// Players put their own data into described comments ahead of the user's: the
// comment and lyrics written replace the ones a read shows, with pictures in
// the tag or without, and the others stay.
TEST(WriteFileTags, TheCommentShownIsTheOneWritten) {
    TempDir dir;
    const auto content = [](const std::string& language, const std::string& description,
                            const std::string& text) {
        return std::string(1, '\0') + language + description + std::string(1, '\0') + text;
    };
    for (const size_t pictures : {0, 2}) {
        // The choice has to be made against the order of the tag: TLAN names German, so the third
        // comment is shown and not the first or second. For the lyrics no German frame exists, and
        // the one without a description is preferred to the "Source" notes before it.
        std::vector<std::pair<std::string, std::string>> frames{
            {"TLAN", text("deu")},
            {"COMM", content("eng", "iTunNORM", " 0000021E 00000227")},
            {"COMM", content("eng", "", "English note")},
            {"COMM", content("deu", "", "Deutsche Notiz")},
            {"USLT", content("eng", "Source", "notes on the lyrics")},
            {"USLT", content("eng", "", "La la")}};
        std::string pictureLines;
        for (size_t i = 0; i < pictures; ++i) {
            frames.push_back({"APIC", apic("image/png", "", 4)});
            pictureLines += (i ? "\r\n" : "") + std::string("png, 4 bytes");
        }
        const std::string path = dir.write("itunes.mp3", id3v2Tag(3, frames, 600) + kAudio);
        // The record comes from a read and goes back with two texts changed, the way an edit of a
        // shown file does, so its picture lines are those of the tag.
        StructTags tags = test::ReadTags(path, irmID3v2);
        EXPECT_EQ(tags.Comment, "Deutsche Notiz") << "the tag's language first";
        EXPECT_EQ(tags.Lyrics, "La la");
        ASSERT_EQ(tags.Pictures, pictureLines);
        tags.Comment = "Neue Notiz";
        tags.Lyrics = "Lu lu";
        WriteFileTags(path, twkID3v2, false, tags);

        const RawTag tag = rawID3v2(TempDir::read(path));
        // The new text stands in the frame the old one was shown from, with language "deu" and the
        // empty description kept. Had the save picked its frame by a rule other than the read's,
        // the English note or the player's data would have been lost.
        EXPECT_EQ(
            tag.bodies("COMM"),
            (std::vector<std::string>{content("eng", "iTunNORM", " 0000021E 00000227"),
                                      content("eng", "", "English note"), content("deu", "", "Neue Notiz")}))
            << pictures;
        EXPECT_EQ(tag.bodies("USLT"),
                  (std::vector<std::string>{content("eng", "Source", "notes on the lyrics"),
                                            content("eng", "", "Lu lu")}))
            << pictures;
    }
}

// Frames of other programs (some unknown to id3lib) stay as they are beside
// the frames written.
TEST(WriteFileTags, FramesOfOtherProgramsStay) {
    TempDir dir;
    const std::string original = TempDir::read(SV_TEST_FIXTURES "/mp3/id3lib-drops-unknown-frames.mp3");
    const std::string path = dir.write("song.mp3", original);
    // Reading first gives the save the values the file already has, so the fields not edited below
    // are written with what they were.
    StructTags tags = test::ReadTags(path, irmMerged);
    ASSERT_EQ(tags.PictureDescs, "front\r\nback");
    tags.Title = "New title";
    tags.PictureDescs = "Cover\r\nBack cover";
    // An empty text is a deletion: the USLT frame must be gone afterwards, not left with an empty
    // body.
    tags.Lyrics.clear();
    WriteFileTags(path, twkID3v2, false, tags);

    const std::string file = TempDir::read(path);
    EXPECT_EQ(hashBytes(audioOf(file)), hashBytes(audioOf(original)));
    const RawTag before = rawID3v2(original), after = rawID3v2(file);
    // TPE1 is a frame the record sets as well; its text did not change, so its body must not
    // change either.
    for (const char* kept : {"TSO2", "TCMP", "GRP1", "RVA2", "TPE1"}) {
        EXPECT_EQ(after.bodies(kept), before.bodies(kept)) << kept;
    }
    EXPECT_TRUE(after.bodies("USLT").empty());
    const StructTags back = test::ReadTags(path, irmMerged);
    EXPECT_EQ(back.Title, "New title");
    EXPECT_EQ(back.PictureDescs, "Cover\r\nBack cover");
    EXPECT_EQ(back.Pictures, tags.Pictures);
}

TEST(WriteFileTags, FailuresRaiseWithTheFileNameAndTheModeIsRestoredOnEveryPath) {
    TempDir dir;
    const std::string original = bothTags();
    const std::string path = dir.write("locked.mp3", original);
    // Takes away the right to write. The save is still expected to work, so it has to change the
    // mode for the time of the write and put it back.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // Asks the file system at each call, so that the checks below see the mode as it is after the
    // save and not a value kept from before.
    const auto mode = [&] { return std::filesystem::status(path).permissions(); };
    const auto readOnly = mode();

    StructTags tags = sampleTags();
    WriteFileTags(path, twkID3v1v2, false, tags);
    EXPECT_EQ(mode(), readOnly);
    EXPECT_EQ(test::ReadTags(path, irmMerged).Title, "Title");

    // "sometime" is no year, which makes the save fail after the file was found. Mode and bytes
    // must then be as before, and the error must carry the path, so it is caught here instead of
    // being left to EXPECT_THROW.
    tags.Year = "sometime";
    const std::string before = TempDir::read(path);
    try {
        WriteFileTags(path, twkID3v2, false, tags);
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_EQ(mode(), readOnly);
    EXPECT_EQ(TempDir::read(path), before);

    // A save to a file that does not exist must raise an error and must not create one holding
    // nothing but a tag.
    const std::string missing = (dir.path() / "missing.mp3").string();
    EXPECT_THROW(WriteFileTags(missing, twkID3v2, false, tags), platform::FileError);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(WriteFileTags, LameFixturesKeepTheirAudio) {
    TempDir dir;
    // Both sides of the comparison go through audioOf, so it makes no difference whether a file
    // already has tags, and of what size; each must end up with both kinds.
    for (const char* name : {"id3v2-padded-id3v1.mp3", "mpeg1-cbr128.mp3", "mpeg1-vbr-xing.mp3"}) {
        const std::string original = TempDir::read(std::string(SV_TEST_FIXTURES "/mp3/") + name);
        const std::string path = dir.write(name, original);
        StructTags tags = sampleTags();
        WriteFileTags(path, twkID3v1v2, false, tags);
        const std::string file = TempDir::read(path);
        EXPECT_EQ(hashBytes(audioOf(file)), hashBytes(audioOf(original))) << name;
        const StructTags back = test::ReadTags(path, irmMerged);
        EXPECT_EQ(back.Title, "Title") << name;
        EXPECT_EQ(TagKindText(back.TagKind), "ID3v1, ID3v2") << name;
    }
}

// MPEG audio wrapped in RIFF: the only kind of WAVE file the program tags.
std::string riffMpegWave(const std::string& audio) {
    // The format chunk has 30 bytes: format tag 0x55 (MPEG layer 3) with one channel, the sample
    // rate, the bytes per second, four bytes for block size and bits per sample, and 14 zero bytes
    // for the extension.
    std::string fmt = std::string("\x55\x00\x01\x00", 4) + le32(44100) + le32(16000) +
                      std::string("\x01\x00\x00\x00", 4) + std::string(14, '\0');
    std::string body = "WAVEfmt " + le32(static_cast<uint32_t>(fmt.size())) + fmt + "data" +
                       le32(static_cast<uint32_t>(audio.size())) + audio;
    // The RIFF size counts from "WAVE" on and leaves out the eight bytes in front of it, which is
    // why body begins with that word.
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

TEST(WriteFileTags, WaveFilesGetOnlyAnID3v1TagAfterTheirRiffData) {
    TempDir dir;
    const std::string original = riffMpegWave(kAudio);
    const std::string path = dir.write("song.wav", original);
    StructTags tags = sampleTags();
    // Asked for both tags, the save writes the one a WAVE file can take and raises no error; asked
    // for ID3v2 alone, it has nothing it may write and must refuse, leaving the file as this first
    // save made it.
    WriteFileTags(path, twkID3v1v2, false, tags);
    const std::string file = TempDir::read(path);
    ASSERT_TRUE(hasID3v1(file));
    // The prefix includes the RIFF size field, so the tag must be appended outside the RIFF data
    // without being counted in it.
    EXPECT_EQ(file.substr(0, original.size()), original) << "the RIFF data stays first and whole";
    EXPECT_THROW(WriteFileTags(path, twkID3v2, false, tags), platform::FileError);
    EXPECT_EQ(TempDir::read(path), file);
}

}  // namespace
}  // namespace sv::test
