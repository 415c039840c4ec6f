/*
 * APE tags are built as raw bytes, read or saved, and checked through the parsed fields and by
 * comparing bytes. The reading tests parse memory streams, some with patched numbers. The writing
 * tests save a temporary file through TAPETag, WriteFileTags or WriteOneField and read it again
 * with a second TAPETag, so what was set cannot pass for what was stored. Offsets count back from
 * the end, where the 32-byte footer lies unless an ID3v1 tag follows it.
 */
#include "formats/apetag/ApeTag.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/FileError.h"

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "WriteOneField.h"

using namespace sv;
using namespace sv::test;

namespace {

const std::string Audio = mpegFrames(20);

// Keys that differ only in case stay separate entries in Fields, and SeekField returns the first
// match, so "Composer" gives "First" and not "Second".
TEST(ApeTagRead, ReadsFullValuesAndFindsKeysIgnoringCase) {
    const std::string longValue(300, 'v');
    const std::string file = Audio + apeTag({{"Comment", longValue},
                                             {"composer", "  First  "},
                                             {"COMPOSER", "Second"},
                                             {"Cover Art (Front)", std::string("a.jpg\0\xFF\xD8", 8), 2},
                                             // No key: other readers pass it over.
                                             {"\x01Genre", "Not a genre"}});
    TAPETag tag;
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(file)));
    EXPECT_TRUE(tag.Exists);
    EXPECT_EQ(tag.Version, 2000u);
    ASSERT_EQ(tag.Fields.size(), 5u);
    EXPECT_EQ(tag.SeekField("Genre"), "");
    EXPECT_EQ(tag.SeekField("comment"), longValue);
    // SeekField trims the spaces around a text, while Value keeps the stored bytes. The cover is
    // therefore checked through Value: 5 name bytes, a NUL and 2 more bytes make 8.
    EXPECT_EQ(tag.SeekField("Composer"), "First");
    EXPECT_EQ(tag.Fields[3].Value.size(), 8u);
    EXPECT_EQ(tag.Fields[3].Flags, 2u);
    EXPECT_EQ(tag.SeekField("missing"), "");
}

// One TAPETag is read repeatedly here, so each read must also drop what the last one left: Fields
// goes from 2 entries to 1 to none.
TEST(ApeTagRead, CountsAndLengthsAreBoundedByTheTag) {
    std::string file = Audio + apeTag({{"Artist", "A"}, {"Title", "T"}});
    // Footer: FieldCount at offset 16 says four billion items.
    file.replace(file.size() - 16, 4, le32(0xFFFFFFFF));
    TAPETag tag;
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(file)));
    EXPECT_EQ(tag.Fields.size(), 2u);

    // The second item's value length runs past the tag: the list ends before it.
    std::string longLength = Audio + apeTag({{"Artist", "A"}, {"Title", "T"}});
    // Steps back over the 32-byte footer and the last item: 8 bytes of length and flags, 6 for
    // "Title" with its NUL, 1 for "T". The value length is the item's first 4 bytes.
    const size_t secondItem = longLength.size() - 32 - (8 + 6 + 1);
    longLength.replace(secondItem, 4, le32(0x7FFFFFFF));
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(longLength)));
    EXPECT_EQ(tag.Fields.size(), 1u);
    // Unread holds the bytes from the bad item up to the footer. One of the two counted items was
    // parsed, which leaves 1.
    EXPECT_EQ(tag.Unread, longLength.substr(secondItem, 8 + 6 + 1));
    EXPECT_EQ(tag.UnreadCount, 1u);

    // A footer whose size exceeds the file gives an existing but empty tag.
    std::string bigSize = Audio + apeTag({{"Artist", "A"}});
    bigSize.replace(bigSize.size() - 20, 4, le32(0x7FFFFFFF));
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(bigSize)));
    EXPECT_TRUE(tag.Exists);
    EXPECT_TRUE(tag.Fields.empty());

    EXPECT_FALSE(tag.ReadFromStream(MemoryByteSource(std::string(32, 'x'))));

    // A value that reads "TAG" 128 bytes before the end is not an ID3v1 tag.
    std::string value(200, 'v');
    // Only the 32-byte footer follows this value, so 128 bytes before the end of the file is 96
    // before the end of the value, at index 104. Taken for an ID3v1 tag, it would move the search
    // for the footer to the wrong place.
    value.replace(value.size() - (128 - 32), 3, "TAG");
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio + apeTag({{"Lyrics", value}}))));
    EXPECT_EQ(tag.SeekField("Lyrics"), value);
}

class ApeTagWrite : public ::testing::Test {
  protected:
    TempDir dir;
};

TEST_F(ApeTagWrite, NewTagGoesBeforeID3v1AndAudioStaysUnchanged) {
    const std::string id3v1 = id3v1Tag("Old title");
    const std::string path = dir.write("a.ape", Audio + id3v1);
    TAPETag tag;
    tag.AppendField("Artist", "New");
    ASSERT_TRUE(tag.WriteTagInFile(path));

    const std::string written = TempDir::read(path);
    EXPECT_EQ(hashBytes(written.substr(0, Audio.size())), hashBytes(Audio));
    EXPECT_EQ(written.substr(written.size() - 128), id3v1);
    TAPETag back;
    ASSERT_TRUE(back.ReadFromFile(path));
    EXPECT_TRUE(back.Exists);
    EXPECT_EQ(back.SeekField("ARTIST"), "New");
    // Header 32, item 18 (8 for length and flags, 7 for "Artist" with its NUL, 3 for "New"),
    // footer 32 and ID3v1 128: 210 bytes more than the audio.
    EXPECT_EQ(written.size(), Audio.size() + 32 + (8 + 7 + 3) + 32 + 128);
}

TEST_F(ApeTagWrite, ReplacingAndRemovingKeepID3v1AndCutOnlyTheTag) {
    const std::string id3v1 = id3v1Tag("T");
    // Without a header the old tag is 32 bytes shorter. Cutting too much would eat audio, too
    // little would leave a header behind. The new tag has a header either way, hence one expected
    // size.
    for (bool withHeader : {true, false}) {
        const std::string path = dir.write("b.ape", Audio + apeTag({{"Title", "old"}}, withHeader) + id3v1);
        TAPETag tag;
        tag.AppendField("Title", "new");
        tag.WriteTagInFile(path);
        std::string written = TempDir::read(path);
        EXPECT_EQ(written.substr(0, Audio.size()), Audio);
        EXPECT_EQ(written.substr(written.size() - 128), id3v1);
        EXPECT_EQ(written.size(), Audio.size() + 32 + (8 + 6 + 3) + 32 + 128);

        // The save above replaced the old tag, so the file is laid down again for the removal to
        // meet it.
        dir.write("b.ape", Audio + apeTag({{"Title", "old"}}, withHeader) + id3v1);
        ASSERT_TRUE(tag.RemoveTagFromFile(path));
        EXPECT_EQ(TempDir::read(path), Audio + id3v1) << "header " << withHeader;
    }
}

TEST_F(ApeTagWrite, EmptyFieldListWritesHeaderAndFooterOnly) {
    const std::string path = dir.write("c.ape", Audio);
    TAPETag().WriteTagInFile(path);
    const std::string written = TempDir::read(path);
    ASSERT_EQ(written.size(), Audio.size() + 64);
    TAPETag back;
    back.ReadFromFile(path);
    EXPECT_TRUE(back.Exists);
    // Size covers the items and the footer but not the header, so an empty tag says 32 while
    // taking 64 bytes.
    EXPECT_EQ(back.Size, 32u);
    EXPECT_TRUE(back.Fields.empty());
}

TEST_F(ApeTagWrite, DamagedFooterIsRefusedAndTheFileLeftAlone) {
    std::string tooBig = Audio + apeTag({{"Title", "x"}});
    // A tag one byte larger than the whole file would have to start before it.
    tooBig.replace(tooBig.size() - 20, 4, le32(static_cast<uint32_t>(tooBig.size() + 1)));
    std::string missingHeader = Audio + apeTag({{"Title", "x"}}, false);
    // Bit 31 of the footer's flags claims a header, but audio lies there, and cutting 32 bytes
    // more would take it away.
    missingHeader.replace(missingHeader.size() - 12, 4, le32(0x80000000u));
    std::string tooSmall = Audio + apeTag({{"Title", "x"}});
    // The size includes the footer's own 32 bytes, so 8 is impossible.
    tooSmall.replace(tooSmall.size() - 20, 4, le32(8));

    // Reading accepts an oversized tag as an empty one, but a save or removal must know where the
    // tag starts, so both throw.
    for (const std::string& bytes : {tooBig, missingHeader, tooSmall}) {
        const std::string path = dir.write("d.ape", bytes);
        TAPETag tag;
        tag.AppendField("Title", "y");
        EXPECT_THROW(tag.WriteTagInFile(path), platform::FileError);
        EXPECT_THROW(tag.RemoveTagFromFile(path), platform::FileError);
        EXPECT_EQ(TempDir::read(path), bytes);
    }
    EXPECT_THROW(TAPETag().WriteTagInFile((dir.path() / "missing.ape").string()), platform::FileError);
}

// The program's items take the record's texts in the file's order and key
// spelling; an emptied one goes and none is added empty; other items stay byte
// for byte.
TEST_F(ApeTagWrite, ProgramFieldsReplaceTheirItemsAndOtherItemsStayByteForByte) {
    // The lengths are explicit because both parts hold NUL bytes, where a plain literal would end.
    // The closing space would reveal any trimming of an item that is not the program's.
    const std::string cover = std::string("front.jpg\0", 10) + std::string("\xFF\xD8\xFF\x00\x20 ", 6);
    const std::string path = dir.write("e.wv", Audio +
                                                   apeTag({{"ARTIST", "Old"},
                                                           {"REPLAYGAIN_TRACK_GAIN", " -6.5 dB "},
                                                           {"Cover Art (Front)", cover, 2},
                                                           {"EncodedBy", "old encoder"},
                                                           {"lyrics", "old words"}}) +
                                                   id3v1Tag("v1"));
    StructTags tags;
    tags.Artist = "New Artist";
    tags.Title = "New Title";
    tags.EncodedBy = "new encoder";
    WriteFileTags(path, twkAPE, false, tags);

    TAPETag back;
    back.ReadFromFile(path);
    std::vector<std::string> names;
    for (const RField& field : back.Fields) names.push_back(field.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ARTIST", "REPLAYGAIN_TRACK_GAIN", "Cover Art (Front)",
                                               "EncodedBy", "Title"}));
    ASSERT_EQ(back.Fields.size(), 5u);
    EXPECT_EQ(back.SeekField("artist"), "New Artist");
    EXPECT_EQ(back.SeekField("encodedby"), "new encoder");
    EXPECT_EQ(back.SeekField("lyrics"), "");
    EXPECT_EQ(back.Fields[1].Value, " -6.5 dB ");
    EXPECT_EQ(back.Fields[2].Value, cover);
    EXPECT_EQ(back.Fields[2].Flags, 2u);
    EXPECT_EQ(TempDir::read(path).substr(0, Audio.size()), Audio);

    const StructTags read = test::ReadAPETag(path);
    EXPECT_EQ(read.Title, "New Title");
    EXPECT_EQ(TagKindText(read.TagKind), "APE");
    EXPECT_TRUE(read.HasTag);

    WriteFileTags(path, twkAPE, true, tags);
    back.ReadFromFile(path);
    EXPECT_FALSE(back.Exists);
    EXPECT_EQ(TempDir::read(path), Audio + id3v1Tag("v1"));
}

// A Musepack file whose third item claims a value of 0x7FFFFFF0 bytes: where
// the items after it start is unknown. Readers show the items before it; a
// save writes its items, a new one after the others, before the bytes of that
// one and those after it, which keep the count's claim of them. A field whose
// item those bytes may hold is not written.
TEST_F(ApeTagWrite, TheItemsFromOneRunningPastTheTagOnAreKeptByASave) {
    const std::string musepack =
        TempDir::read(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/sv8-48k-mono.mpc");
    std::string tag = apeTag({{"Album", "Kept album"},
                              {"Title", "Old title"},
                              {"Year", "2004"},
                              {"Artist", "Kept artist"},
                              {"Genre", "Rock"},
                              {"Comment", "Kept comment"}});
    // Value length and flags, 4 bytes each, come before the key, so the item starts 8 bytes before
    // "Year". From there to the footer lie Year, Artist, Genre and Comment, the 4 that UnreadCount
    // reports below.
    const size_t year = tag.find("Year") - 8;
    tag.replace(year, 4, le32(0x7FFFFFF0));
    const std::string unread = tag.substr(year, tag.size() - 32 - year);
    const std::string path = dir.write("a.mpc", musepack + tag);
    EXPECT_EQ(test::ReadTags(path).Album, "Kept album");
    EXPECT_EQ(test::ReadTags(path).Artist, "");

    WriteOneField(path, twkNative, tfTitle, "New");

    const std::string saved = TempDir::read(path);
    EXPECT_TRUE(saved.starts_with(musepack));
    TAPETag back;
    back.ReadFromFile(path);
    ASSERT_EQ(back.Fields.size(), 2u);
    EXPECT_EQ(back.SeekField("Title"), "New");
    EXPECT_EQ(back.SeekField("Album"), "Kept album");
    EXPECT_EQ(back.Unread, unread);
    EXPECT_EQ(back.UnreadCount, 4u);
    // The kept bytes must end right at the footer: an item written after them would lie behind the
    // broken length, where no read gets to it.
    EXPECT_TRUE(saved.ends_with(unread + saved.substr(saved.size() - 32)));

    WriteOneField(path, twkNative, tfComposer, "Someone");
    back.ReadFromFile(path);
    std::vector<std::string> names;
    for (const RField& field : back.Fields) names.push_back(field.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Album", "Title", "Composer"}));
    EXPECT_EQ(back.Unread, unread);
    EXPECT_EQ(back.UnreadCount, 4u);

    const std::string before = TempDir::read(path);
    // Artist has an item in the kept bytes, which cannot be replaced there, and a second one would
    // contradict it.
    EXPECT_THROW(WriteOneField(path, twkNative, tfArtist, "New artist"), platform::FileError);
    EXPECT_TRUE(TempDir::read(path) == before);
}

TEST_F(ApeTagWrite, ReadOnlyFileIsWrittenAndKeepsItsMode) {
    const std::string path = dir.write("f.tta", Audio);
    ::chmod(path.c_str(), 0444);
    StructTags tags;
    tags.Album = "Album";
    WriteFileTags(path, twkAPE, false, tags);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions, which must still be 0444 after
    // the save.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    TAPETag back;
    back.ReadFromFile(path);
    EXPECT_EQ(back.SeekField("Album"), "Album");
}

}  // namespace
