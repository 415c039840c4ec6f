// ID3v2 tags as other programs write them, saved with only the title changed
// through the program's write entry point: the title holds what was typed,
// every other frame reads back with all its values and its exact bytes, and
// the audio is unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <utility>
#include <vector>

#include "FormatFixtures.h"
#include "IndependentTags.h"
#include "ReadTags.h"
#include "TagFrames.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/TagSave.h"
#include "formats/id3/Id3libTags.h"
#include "formats/id3v2/Id3FrameIds.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/ByteSource.h"
#include "platform/Encoding.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

using Frames = std::vector<std::pair<std::string, std::string>>;
using Shown = std::vector<std::pair<TagField, std::string>>;

constexpr const char* kTypedTitle = "Typed title";

std::string latin1(const std::string& text) {
    return latin1Body(text);
}

// UTF-16 with a little-endian byte-order mark.
std::string utf16(const std::u16string& text) {
    return utf16Body(text);
}

// UTF-16 without a byte-order mark, little-endian as its writers store it.
std::string utf16NoBom(const std::u16string& text) {
    return "\x01" + utf16Body(text).substr(3);
}

std::string utf16BE(const std::u16string& text) {
    std::string body(1, '\x02');
    for (char16_t unit : text) {
        body += static_cast<char>(unit >> 8);
        body += static_cast<char>(unit & 0xFF);
    }
    return body;
}

std::string utf8(const std::string& text) {
    return "\x03" + text;
}

// A comment or lyrics frame: encoding, language, description, text.
std::string content(const std::string& language, const std::string& description, const std::string& text) {
    return std::string(1, '\0') + language + description + '\0' + text;
}

// The frames of a written tag of any version, 2.2 included, in tag order.
Frames framesOf(const std::string& file) {
    Frames frames;
    if (file.size() < 10 || file.compare(0, 3, "ID3") != 0)
        return frames;
    const int version = file[3];
    const size_t end = 10 + bigEndian(file, 6, 7);
    const size_t idLength = version == 2 ? 3 : 4;
    const size_t header = version == 2 ? 6 : 10;
    for (size_t at = 10; at + header <= end && file[at] != 0;) {
        const uint32_t size = version == 2 ? bigEndian(file, at + 2, 8) & 0xFFFFFF
                                           : bigEndian(file, at + 4, version == 4 ? 7 : 8);
        frames.emplace_back(file.substr(at, idLength), file.substr(at + header, size));
        at += header + size;
    }
    return frames;
}

struct WriteCase {
    const char* name;
    std::string tag;
    Shown shown;      // fields the program shows, before the save and after it
    int version;      // of the tag written
    Frames expected;  // the written frames; the title's is checked on its own
};

std::string audio() {
    return mpegFrames(8);
}

Frames withoutTitle(const Frames& frames) {
    Frames rest;
    for (const auto& frame : frames)
        if (frame.first != "TIT2" && frame.first != "TT2")
            rest.push_back(frame);
    return rest;
}

void saveTitleOnly(const std::string& path) {
    StructTags tags = test::ReadTags(path, irmID3v2);
    tags.Title = kTypedTitle;
    tags.Fields = TagFieldSet().set(tfTitle);
    WriteFileTags(path, twkID3v2, false, tags);
}

void checkCase(const WriteCase& c) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = c.tag + audio();
    const std::string path = dir.write(std::string(c.name) + ".mp3", file);
    const StructTags before = test::ReadTags(path, irmID3v2);
    for (const auto& [field, text] : c.shown) EXPECT_EQ(TagFieldText(before, field), text) << field;
    const std::optional<IndependentTags> othersBefore = ReadIndependently(path);

    saveTitleOnly(path);

    const std::string written = TempDir::read(path);
    ASSERT_GE(written.size(), audio().size());
    EXPECT_EQ(hashBytes(written.substr(written.size() - audio().size())), hashBytes(audio()));
    EXPECT_EQ(written[3], c.version);
    const StructTags after = test::ReadTags(path, irmID3v2);
    EXPECT_EQ(after.Title, kTypedTitle);
    for (const auto& [field, text] : c.shown) EXPECT_EQ(TagFieldText(after, field), text) << field;
    EXPECT_EQ(withoutTitle(framesOf(written)), c.expected);
    if (othersBefore) {
        IndependentTags othersAfter = *ReadIndependently(path);
        IndependentTags kept = *othersBefore;
        EXPECT_EQ(othersAfter["ID3:TIT2"], std::vector<std::string>{kTypedTitle});
        othersAfter.erase("ID3:TIT2");
        kept.erase("ID3:TIT2");
        EXPECT_EQ(othersAfter, kept);
    }
}

TEST(Id3v2WriteCases, ATitleSaveKeepsEveryOtherFrame) {
    const Frames itunes22{{"TT2", latin1("Old title")},     {"TP1", latin1("Artist")},
                          {"TST", latin1("Title, The")},    {"TSA", latin1("Album, The")},
                          {"TSP", latin1("Artist, The")},   {"TS2", latin1("Album Artist, The")},
                          {"TSC", latin1("Composer, The")}, {"TCP", latin1("1")}};
    const Frames repeated{{"TIT2", latin1("Old title")},
                          {"TPE1", latin1("piman")},
                          {"TPE1", latin1("jzig")},
                          {"TALB", latin1("a1")},
                          {"TALB", latin1("a2")},
                          {"TALB", latin1("a3")},
                          {"TRCK", latin1("1")},
                          {"TRCK", latin1("2")},
                          {"TRCK", latin1("3")},
                          {"COMM", content("eng", "", "c1")},
                          {"COMM", content("eng", "", "c2")},
                          {"COMM", content("XXX", "", "c3")},
                          {"COMM", content("XXX", "", "")},
                          {"USLT", content("eng", "", "first lyrics")},
                          {"USLT", content("eng", "", "second lyrics")}};
    const Frames utf16Year{
        {"TIT2", utf16(u"Old title")}, {"TYER", utf16(u"2007")}, {"TPE1", utf16(u"Artist")}};
    const Frames composers{{"TIT2", latin1("Old title")}, {"TCOM", latin1("A/B")}, {"TPE1", latin1("C/D")}};
    const WriteCase cases[] = {
        {"itunes-v22-sort-frames",
         id3v2Tag(2, itunes22, 2048),
         {{tfArtist, "Artist"}},
         3,
         {{"TPE1", latin1("Artist")},
          {"TSOT", latin1("Title, The")},
          {"TSOA", latin1("Album, The")},
          {"TSOP", latin1("Artist, The")},
          {"TSO2", latin1("Album Artist, The")},
          {"TSOC", latin1("Composer, The")},
          {"TCMP", latin1("1")}}},
        {"utf16-year-with-bom",
         id3v2Tag(3, utf16Year, 2048),
         {{tfYear, "2007"}, {tfArtist, "Artist"}},
         3,
         withoutTitle(utf16Year)},
        {"repeated-frames",
         id3v2Tag(3, repeated, 2048),
         {{tfArtist, "piman; jzig"}, {tfAlbum, "a1; a2; a3"}, {tfTrack, "1; 2; 3"}},
         3,
         withoutTitle(repeated)},
        {"v23-two-composers",
         id3v2Tag(3, composers, 2048),
         {{tfComposer, "A; B"}, {tfArtist, "C; D"}},
         3,
         withoutTitle(composers)},
    };
    for (const WriteCase& c : cases) checkCase(c);
}

// Two composers of a version 2.3 tag, written back as shown with every
// field, keep their "/" form.
TEST(Id3v2WriteCases, PeopleShownAsSeveralValuesGoBackInTheirOwnForm) {
    TempDir dir;
    const Frames frames{{"TIT2", latin1("Title")}, {"TCOM", latin1("A/B")}, {"TPE1", latin1("C/D")}};
    const std::string path = dir.write("composers.mp3", id3v2Tag(3, frames, 2048) + audio());
    StructTags tags = test::ReadTags(path, irmID3v2);
    EXPECT_EQ(tags.Composer, "A; B");
    tags.Fields = AllTagFields;
    WriteFileTags(path, twkID3v2, false, tags);
    const RawTag written = rawID3v2(TempDir::read(path));
    EXPECT_EQ(written.bodies("TCOM"), std::vector<std::string>{latin1("A/B")});
    EXPECT_EQ(written.bodies("TPE1"), std::vector<std::string>{latin1("C/D")});
    EXPECT_EQ(test::ReadTags(path, irmID3v2).Artist, "C; D");
}

// A version 2.2 tag with a frame that 2.3 has no ID for (a player's own, or
// the encrypted meta frame) stays 2.2, every frame kept.
TEST(Id3v2WriteCases, AVersion22TagWithAFrameOnlyItNamesStays22) {
    const Frames frames{{"TT2", latin1("Old title")},
                        {"TP1", latin1("Artist")},
                        {"TST", latin1("Title, The")},
                        {"XYZ", std::string("\x01\x02\x03", 3)},
                        {"CRM", std::string("owner\0x\x05\x06", 9)}};
    checkCase({"v22-frame-without-v23-id",
               id3v2Tag(2, frames, 2048),
               {{tfArtist, "Artist"}},
               2,
               withoutTitle(frames)});
}

// Every text and number frame in every encoding its version has, as other
// programs write them: a title save keeps their bytes and what they show.
TEST(Id3v2WriteCases, UntouchedTextFramesKeepTheirBytesInEveryEncoding) {
    using Encode = std::string (*)(const std::u16string&);
    const auto utf8Of = [](const std::u16string& text) { return utf8(platform::utf16ToUtf8(text)); };
    const std::pair<const char*, Encode> encodings[] = {
        {"latin1", [](const std::u16string& t) { return latin1(platform::utf16ToUtf8(t)); }},
        {"utf16", &utf16},
        {"utf16-no-bom", &utf16NoBom},
        {"utf16be", &utf16BE},
        {"utf8", +utf8Of},
    };
    for (const int version : {2, 3, 4}) {
        for (const auto& [encodingName, encode] : encodings) {
            const bool known = version == 4 || std::string(encodingName).find("utf16be") == std::string::npos;
            if (!known || (version != 4 && std::string(encodingName) == "utf8"))
                continue;
            const bool v22 = version == 2;
            const Frames frames{
                {v22 ? "TT2" : "TIT2", encode(u"Old title")},
                {v22 ? "TYE" : version == 3 ? "TYER" : "TDRC", encode(u"2007")},
                {v22 ? "TRK" : "TRCK", encode(u"3/12")},
                {v22 ? "TAL" : "TALB", encode(u"Album")},
                {v22 ? "TP1" : "TPE1", encode(u"Artist")},
                {v22 ? "TBP" : "TBPM", encode(u"120")},
                {v22 ? "TEN" : "TENC", encode(u"Encoder")},
            };
            Frames expected = withoutTitle(frames);
            if (v22) {
                const std::pair<const char*, const char*> ids[] = {{"TYE", "TYER"}, {"TRK", "TRCK"},
                                                                   {"TAL", "TALB"}, {"TP1", "TPE1"},
                                                                   {"TBP", "TBPM"}, {"TEN", "TENC"}};
                for (auto& frame : expected)
                    for (const auto& [from, to] : ids)
                        if (frame.first == from)
                            frame.first = to;
            }
            const std::string name = "v2" + std::to_string(version) + "-" + encodingName;
            checkCase({name.c_str(),
                       id3v2Tag(version, frames, 2048),
                       {{tfYear, "2007"},
                        {tfTrack, "3/12"},
                        {tfAlbum, "Album"},
                        {tfArtist, "Artist"},
                        {tfEncodedBy, "Encoder"}},
                       v22 ? 3 : version,
                       expected});
        }
    }
}

// A year of one byte before a damaged frame is read within its own size: both
// go back as they were.
TEST(Id3v2WriteCases, AOneByteYearBeforeADamagedFrameKeepsToItsOwnBytes) {
    const Frames frames{{"TIT2", latin1("Old title")},
                        {"TYER", std::string(1, '\x01')},
                        {"TXXX", std::string("\x07"
                                             "damaged",
                                             8)},
                        {"TALB", latin1("Album")}};
    checkCase({"one-byte-year",
               id3v2Tag(3, frames, 2048),
               {{tfAlbum, "Album"}, {tfYear, ""}},
               3,
               withoutTitle(frames)});
}

}  // namespace
}  // namespace sv::test

namespace sv::test {
namespace {

// Writes `pieces` at their offsets into a new file of `size` bytes; what lies
// between them is a hole that takes no disk.
std::string sparseFile(const TempDir& dir, const std::string& name, uint64_t size,
                       const std::vector<std::pair<uint64_t, std::string>>& pieces) {
    const std::string path = (dir.path() / name).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    for (const auto& [at, bytes] : pieces)
        EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)),
                  static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    return path;
}

std::string bytesAt(const std::string& path, uint64_t at, size_t count) {
    return FileByteSource(path).read(at, count);
}

constexpr uint64_t kHugeCoverSize = 200ull << 20;

// The bytes of an unsynchronised tag: a zero after every 0xFF that a reader
// could take for the start of a sync signal or of such a zero.
std::string unsynchronised(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (bytes[i] == '\xFF' && i + 1 < bytes.size() &&
            (bytes[i + 1] == '\0' || static_cast<uint8_t>(bytes[i + 1]) >= 0xE0))
            out += '\0';
    }
    return out;
}

// How a tagger lays out a tag too large to be read whole: a Cyrillic title,
// covers (holes on disk) and an album.
struct LargeTagLayout {
    uint8_t version = 3;
    uint8_t flags = 0;            // 0x80: the whole tag unsynchronised
    bool plainSizesIn24 = false;  // version 2.4 frames carrying plain sizes
    bool utf16Description = false;
    uint64_t coverSize = kHugeCoverSize;
    int covers = 1;
};

std::string frameHeaderOf(const LargeTagLayout& layout, const std::string& id23, uint64_t size) {
    if (layout.version == 2) {
        const std::string id22 = id23 == "TIT2" ? "TT2" : id23 == "APIC" ? "PIC" : "TAL";
        return id22 + be32(static_cast<uint32_t>(size)).substr(1);
    }
    const std::string sizeField = layout.version == 4 && !layout.plainSizesIn24
                                      ? syncsafe32(static_cast<uint32_t>(size))
                                      : be32(static_cast<uint32_t>(size));
    return id23 + sizeField + std::string(2, '\0');
}

// A file holding a tag laid out as `layout`, followed by `after`.
struct HugeCoverFile {
    std::string path;
    uint64_t afterAt;  // where `after` begins
};

HugeCoverFile hugeCoverFile(const TempDir& dir, const std::string& name, const std::string& after,
                            const LargeTagLayout& layout = {}) {
    const auto tagBytes = [&](const std::string& bytes) {
        return layout.flags & 0x80 ? unsynchronised(bytes) : bytes;
    };
    const std::string cyrillic = utf16(u"\u041F\u0440\u0438\u0432\u0435\u0442");
    const std::string description =
        layout.utf16Description ? utf16(u"Front") + std::string(2, '\0') : latin1("Front") + '\0';
    const std::string pictureStart =
        description.substr(0, 1) +
        (layout.version == 2 ? std::string("JPG") : std::string("image/jpeg\0", 11)) + '\x03' +
        description.substr(1);
    std::vector<std::pair<uint64_t, std::string>> pieces;
    uint64_t at = 10;
    const auto put = [&](const std::string& bytes, uint64_t hole) {
        pieces.emplace_back(at, tagBytes(bytes));
        at += pieces.back().second.size() + hole;
    };
    put(frameHeaderOf(layout, "TIT2", cyrillic.size()) + cyrillic, 0);
    for (int cover = 0; cover < layout.covers; ++cover) {
        const uint64_t frameSize = pictureStart.size() + layout.coverSize;
        put(frameHeaderOf(layout, "APIC", frameSize) + pictureStart, layout.coverSize);
        if (layout.plainSizesIn24) {
            // Where a synchsafe reading of the size would end the frame lie
            // picture bytes, not padding.
            const uint64_t content = pieces.back().first + 10;
            const uint64_t synchsafe = (frameSize >> 24 & 0x7F) << 21 | (frameSize >> 16 & 0x7F) << 14 |
                                       (frameSize >> 8 & 0x7F) << 7 | (frameSize & 0x7F);
            pieces.emplace_back(content + synchsafe, "\xFF\xD8\xFF\xE0");
        }
    }
    put(frameHeaderOf(layout, "TALB", 6) + latin1("Album"), 0);
    put(std::string(1024, '\0'), 0);
    const std::string tagHeader =
        "ID3" + std::string{static_cast<char>(layout.version), '\0', static_cast<char>(layout.flags)} +
        syncsafe32(static_cast<uint32_t>(at - 10));
    pieces.emplace_back(0, tagHeader);
    pieces.emplace_back(at, after);
    return {sparseFile(dir, name, at + after.size(), pieces), at};
}

// A save that must be refused with `reason`, the file as it was.
void expectRefusedUnchanged(const HugeCoverFile& file, TagWriteKind kind, const std::string& reason) {
    const std::string firstBytes = bytesAt(file.path, 0, 64 * 1024);
    const uint64_t size = FileByteSource(file.path).size();
    // The tag's last frames, its padding and what follows it.
    const uint64_t tailAt = file.afterAt - 4096;
    const std::string lastBytes = bytesAt(file.path, tailAt, size - tailAt);
    StructTags tags;
    ResetTags(tags);
    tags.Title = kTypedTitle;
    tags.Fields = TagFieldSet().set(tfTitle);
    try {
        WriteFileTags(file.path, kind, false, tags);
        ADD_FAILURE() << "a tag the program did not read whole was written";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(bytesAt(file.path, 0, 64 * 1024), firstBytes);
    EXPECT_EQ(FileByteSource(file.path).size(), size);
    EXPECT_EQ(bytesAt(file.path, tailAt, size - tailAt), lastBytes);
}

// A cover of 200 MB makes the tag larger than the program reads: its texts
// show (not the ID3v1 tag's, which cannot hold them), the picture is left out
// with a word, and a save is refused with the reason, the file unchanged.
TEST(Id3v2WriteCases, ATagWithAHugeCoverShowsItsTextsAndLeavesTheCoverOut) {
    TempDir dir;
    const HugeCoverFile file = hugeCoverFile(dir, "huge-cover.mp3", audio() + id3v1Tag("??????", "??????"));
    const StructTags tags = test::ReadShownFile(file.path).tags;
    EXPECT_EQ(tags.Title, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    EXPECT_EQ(tags.Album, "Album");
    EXPECT_EQ(TagKindText(tags.TagKind), "ID3v1, ID3v2");
    EXPECT_EQ(tags.Pictures,
              "jpeg, " + std::to_string(kHugeCoverSize) + " bytes, left out: too large to read");
    EXPECT_EQ(tags.PictureDescs, "Front");
    expectRefusedUnchanged(file, twkID3v2, "a frame of 200 MB");
}

// Tags too large to be read whole as other taggers lay them out: the texts
// show, and a save is refused with the reason, the file unchanged. A whole-tag
// unsynchronised one cannot be walked frame by frame: what its first bytes
// hold shows.
TEST(Id3v2WriteCases, LargeTagsOfEveryLayoutShowTheirTexts) {
    struct Case {
        const char* name;
        LargeTagLayout layout;
        std::string album;
        std::string pictureDescs;
        std::string lastPicture;  // the last line of the pictures shown
        std::string reason;
    };
    const std::string leftOut = ", left out: too large to read";
    const std::vector<Case> cases = {
        {"2.4 with plain sizes, a UTF-16 description",
         {4, 0, true, true},
         "Album",
         "Front",
         "jpeg, 209715200 bytes" + leftOut,
         "a frame of 200 MB"},
        // Four covers of 15 MB fit in what is read; the fifth is left out.
        {"2.2",
         {2, 0, false, false, 15ull << 20, 5},
         "Album",
         "Front\r\nFront\r\nFront\r\nFront\r\nFront",
         ", 15728640 bytes" + leftOut,
         "a frame of 15 MB"},
        // The cover shows with what the bytes read hold of it.
        {"2.3 unsynchronised", {3, 0x80}, "", "Front", "jpeg, 67108809 bytes", "takes more than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const HugeCoverFile file = hugeCoverFile(dir, "large.mp3", audio(), c.layout);
        const StructTags tags = test::ReadShownFile(file.path).tags;
        EXPECT_EQ(tags.Title, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
        EXPECT_EQ(tags.Album, c.album);
        EXPECT_EQ(tags.PictureDescs, c.pictureDescs);
        EXPECT_EQ(tags.Pictures.substr(tags.Pictures.rfind('\n') + 1), c.lastPicture);
        expectRefusedUnchanged(file, twkID3v2, c.reason);
    }
}

// The same tag in front of a Musepack stream is not folded into the APE tag,
// where the cover would be lost.
TEST(Id3v2WriteCases, AHugeCoverInFrontOfAnApeStreamIsNotFolded) {
    TempDir dir;
    const HugeCoverFile file =
        hugeCoverFile(dir, "huge-cover.mpc", std::string("MP+\x07", 4) + std::string(2000, '\0'));
    expectRefusedUnchanged(file, twkAPE, "cannot be read whole");
}

// A frame whose size runs past the tag shows what the tag holds of it; a
// save keeps those bytes and every frame before it, and refuses to replace it.
TEST(Id3v2WriteCases, AFrameRunningPastTheTagShowsWhatIsThere) {
    TempDir dir;
    std::string tag = id3v2Tag(3, {{"TPE1", latin1("Artist")}, {"TALB", latin1("Album past the end")}});
    tag.replace(10 + 10 + 7 + 4, 4, be32(4000));  // TALB claims 4000 bytes
    const std::string path = dir.write("past.mp3", tag + audio());
    EXPECT_EQ(test::ReadTags(path, irmID3v2).Album, "Album past the end");
    // Which of the bytes it holds are its own is unknown: it is not replaced.
    EXPECT_THROW(WriteOneField(path, twkID3v2, tfAlbum, "New album"), platform::FileError);
    EXPECT_EQ(TempDir::read(path), tag + audio());
    saveTitleOnly(path);
    const std::string written = TempDir::read(path);
    EXPECT_EQ(withoutTitle(framesOf(written)),
              (Frames{{"TPE1", latin1("Artist")}, {"TALB", latin1("Album past the end")}}));
    EXPECT_EQ(written.substr(written.size() - audio().size()), audio());
    EXPECT_EQ(test::ReadTags(path, irmID3v2).Title, kTypedTitle);
}

// A frame whose size runs into the frames after it, or past the tag's end,
// ends where they begin (other readers take them into it, or stop at it): every
// frame shows, and a save of any field, the damaged one's too, keeps the bytes
// of every other and gives the damaged frame the size of its content, so that
// other readers read the whole tag.
TEST(Id3v2WriteCases, AFrameWhoseSizeTakesTheFramesAfterItEndsWhereTheyBegin) {
    const Frames frames{{"TIT2", latin1("some title")},
                        {"TPE1", latin1("Artist")},
                        {"TALB", latin1("Album")},
                        {"TRCK", latin1("7")},
                        {"TCOM", latin1("Composer")}};
    TempDir dir;
    for (const int version : {2, 3, 4})
        for (const uint32_t excess : {3u, 10000u})
            for (const TagField edited : {tfTitle, tfAlbum}) {
                SCOPED_TRACE("ID3v2." + std::to_string(version) + ", " + std::to_string(excess) +
                             " bytes too many, field " + std::to_string(edited) + " edited");
                Frames stored = frames;
                if (version == 2)
                    for (auto& frame : stored) frame.first = ID3_FrameIDForLength(frame.first, 3);
                std::string tag = id3v2Tag(version, stored, 200);
                const auto size = static_cast<uint32_t>(frames[0].second.size() + excess);
                if (version == 2)
                    tag.replace(13, 3, be32(size).substr(1));
                else
                    tag.replace(14, 4, version == 4 ? syncsafe32(size) : be32(size));
                const std::string path = dir.write("damaged.mp3", tag + audio());
                const StructTags before = test::ReadTags(path, irmID3v2);
                EXPECT_EQ(before.Title, "some title");
                EXPECT_EQ(before.Album, "Album");
                EXPECT_EQ(before.Composer, "Composer");

                WriteOneField(path, twkID3v2, edited, "New value");
                Frames expected = frames;
                expected[edited == tfTitle ? 0 : 2].second = latin1("New value");
                const std::string written = TempDir::read(path);
                EXPECT_EQ(framesOf(written), expected);
                EXPECT_EQ(written.substr(written.size() - audio().size()), audio());
                if (const std::optional<IndependentTags> others = ReadIndependently(path)) {
                    for (const auto& [id, text] : expected) {
                        EXPECT_EQ(others->count("ID3:" + id) ? others->at("ID3:" + id).front() : "",
                                  text.substr(1))
                            << id;
                    }
                }
            }
}

// A save keeps every frame where it was, a large picture after the texts
// included, and puts a new frame after the others.
TEST(Id3v2WriteCases, ASaveKeepsTheFramesInTheirOrder) {
    const std::string picture = std::string("\0image/jpeg\0\x03\0", 14) + std::string(200 * 1024, 'p');
    Frames frames{{"TIT2", latin1("Old title")},
                  {"TPE1", latin1("Artist")},
                  {"TRCK", latin1("3")},
                  {"TALB", latin1("Album")},
                  {"COMM", content("eng", "", "A comment")},
                  {"APIC", picture}};
    TempDir dir;
    const std::string path = dir.write("cover-last.mp3", id3v2Tag(3, frames, 201 * 1024) + audio());
    saveTitleOnly(path);
    frames[0].second = latin1(kTypedTitle);
    EXPECT_EQ(framesOf(TempDir::read(path)), frames);

    WriteOneField(path, twkID3v2, tfComposer, "Composer");
    const Frames written = framesOf(TempDir::read(path));
    ASSERT_EQ(written.size(), frames.size() + 1);
    EXPECT_EQ(Frames(written.begin(), written.end() - 1), frames);
    EXPECT_EQ(written.back().first, "TCOM");
}

// A tag of a version the program does not know is never written over, on any
// route that meets it, the file left as it was; a removal of every tag removes it.
TEST(Id3v2WriteCases, ATagOfAnUnknownVersionIsRefusedOnEveryRoute) {
    const std::string musepack = std::string("MP+\x07", 4) + std::string(2000, '\0');
    struct Route {
        const char* name;
        const char* extension;
        std::function<void(const std::string& path)> save;
    };
    const auto oneField = [](TagWriteKind kind) {
        return [kind](const std::string& path) { WriteOneField(path, kind, tfTitle, kTypedTitle); };
    };
    const Route routes[] = {
        {"kind 2", ".mp3", oneField(twkID3v2)},
        {"kind 3", ".mp3", oneField(twkID3v1v2)},
        {"kind 0", ".mp3", oneField(twkNative)},
        {"a rating", ".mp3",
         [](const std::string& path) {
             SaveFileTags(path, {.asked = TagsAsked::Rating, .ratingStars = 3, .ratingByte = 153});
         }},
        {"a picture", ".mp3",
         [](const std::string& path) {
             if (const std::string refusal =
                     AddID3v2Pictures(path, {{"image/jpeg", "\xFF\xD8\xFF"}}, ID3v2FrameCount(path));
                 !refusal.empty())
                 throw platform::FileError(path, refusal);
         }},
        {"the APE tag of a Musepack file", ".mpc", oneField(twkAPE)},
    };
    TempDir dir;
    for (const int major : {0, 1, 5, 6, 255}) {
        std::string tag = id3v2Tag(
            3, {{"TIT2", latin1("Old title")}, {"SYLT", std::string("\0eng\x02\x01lyric", 11)}}, 100);
        tag[3] = static_cast<char>(major);
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(route.name) + ", version 2." + std::to_string(major));
            const std::string stream = std::string(route.extension) == ".mpc" ? musepack : audio();
            const std::string path = dir.write(std::string("unknown") + route.extension, tag + stream);
            EXPECT_THROW(route.save(path), platform::FileError);
            EXPECT_EQ(TempDir::read(path), tag + stream);
            StructTags none;
            ResetTags(none);
            WriteFileTags(path, twkErase, true, none);
            EXPECT_EQ(TempDir::read(path), stream);
        }
    }
}

// A tag that claims more bytes than the file holds shows what the file holds
// of it, not the ID3v1 tag alone, and is not written.
TEST(Id3v2WriteCases, ATagClaimingMoreThanTheFileShowsWhatIsThere) {
    TempDir dir;
    std::string tag = id3v2Tag(3, {{"TIT2", latin1("Cut title")}, {"TPE1", latin1("Cut artist")}});
    tag.replace(6, 4, syncsafe32(1 << 20));
    const std::string path = dir.write("cut.mp3", tag);
    StructTags tags = test::ReadTags(path, irmID3v2);
    EXPECT_EQ(tags.Title, "Cut title");
    EXPECT_EQ(tags.Artist, "Cut artist");
    EXPECT_EQ(TagKindText(tags.TagKind), "ID3v2");
    tags.Title = kTypedTitle;
    tags.Fields = TagFieldSet().set(tfTitle);
    EXPECT_ANY_THROW(WriteFileTags(path, twkID3v2, false, tags));
    EXPECT_EQ(TempDir::read(path), tag);
}

}  // namespace
}  // namespace sv::test
