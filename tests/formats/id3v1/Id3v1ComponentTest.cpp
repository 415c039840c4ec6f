// The ID3v1 component and its file routines.
#include <gtest/gtest.h>

#include "Id3FileFixtures.h"
#include "JobFiles.h"
#include "formats/id3v1/Id3v1Component.h"

namespace sv::test {
namespace {

// Builds the 128 bytes of a tag: "TAG", the title from offset 3, zeros up to offset 125, then the
// three given bytes. With byte 125 zero, byte 126 is the track number (ID3v1.1). A title longer
// than 30 bytes runs on into the artist field at offset 33.
std::string v1Tag(const std::string& title, uint8_t byte125, uint8_t byte126, uint8_t genre = 255) {
    std::string t = "TAG" + title;
    t.resize(125, '\0');
    t += char(byte125);
    t += char(byte126);
    t += char(genre);
    return t;
}

class ID3v1Component : public ::testing::Test {
  protected:
    // Remembers the path as well, so that writtenTag() looks at the file the component was last
    // pointed to.
    TJvID3v1& open(const std::string& content) {
        path = tree.file("song.mp3", content);
        id3v1.SetFileName(path);
        id3v1.Open();
        return id3v1;
    }
    // Takes the last 128 bytes without checking for "TAG". The file must be at least that long, or
    // the subtraction wraps around and substr throws.
    std::string writtenTag() const {
        const std::string file = contentOf(path);
        return file.substr(file.size() - 128);
    }

    TempTree tree{"id3v1"};
    TJvID3v1 id3v1;
    std::string path;
    const std::string audio = silentFrames(3);
};

TEST_F(ID3v1Component, AShortFileHasNoTagUntilACommitAppendsOne) {
    // 100 bytes cannot hold a 128-byte tag. Commit appends one all the same, giving 100 + 128 =
    // 228 bytes.
    const std::string small(100, 'a');
    open(small);
    EXPECT_FALSE(id3v1.HasTag());
    EXPECT_FALSE(id3v1.ReadTag());
    RemoveID3v1Tag(path);
    EXPECT_EQ(contentOf(path), small);
    id3v1.SongName = "Title";
    id3v1.Commit();
    EXPECT_EQ(contentOf(path).size(), 228u);
    EXPECT_TRUE(id3v1.HasTag());
}

TEST_F(ID3v1Component, FieldsAreCutToTheirSizesAndTheTrackNeedsAShortComment) {
    struct Case {
        std::string comment;
        uint8_t track;
        uint8_t byte125, byte126, trackReadBack;
    };
    // The comment starts at offset 97. With 28 letters it ends at 124, so byte 125 stays zero and
    // byte 126 carries track 7. A 29th letter lands in byte 125, which leaves no room for the zero
    // marker: the track is dropped and reads back as 0.
    const Case cases[] = {
        {std::string(28, 'c'), 7, 0, 7, 7},
        {std::string(29, 'c'), 7, 'c', 0, 0},
    };
    for (const Case& c : cases) {
        open(audio);
        id3v1.SongName = std::string(35, 't');
        id3v1.Year = "199912345";
        id3v1.Comment = c.comment;
        id3v1.AlbumTrack = c.track;
        id3v1.Commit();
        const std::string t = writtenTag();
        EXPECT_EQ(t.substr(3, 30), std::string(30, 't'));
        EXPECT_EQ(t.substr(93, 4), "1999");
        EXPECT_EQ(uint8_t(t[125]), c.byte125);
        EXPECT_EQ(uint8_t(t[126]), c.byte126);
        ASSERT_TRUE(id3v1.ReadTag());
        EXPECT_EQ(id3v1.Comment, c.comment);
        EXPECT_EQ(id3v1.AlbumTrack, c.trackReadBack);
    }
}

TEST_F(ID3v1Component, ReadingKeepsTrailingSpacesAndConvertsLatin1) {
    open(audio + v1Tag("Song" + std::string(26, ' '), 0, 3, 17));
    EXPECT_EQ(id3v1.SongName, "Song" + std::string(26, ' '));
    EXPECT_EQ(id3v1.AlbumTrack, 3);
    EXPECT_EQ(id3v1.GenreAsString(), "Rock");

    id3v1.SongName = "Caf\xC3\xA9";
    id3v1.Commit();
    // The two UTF-8 bytes of the accented letter become the single byte E9. The fifth byte
    // compared is the NUL that replaces a space of the former title.
    EXPECT_EQ(writtenTag().substr(3, 5), std::string("Caf\xE9\0", 5));
    EXPECT_EQ(contentOf(path).size(), audio.size() + 128);  // replaced, not appended
    ASSERT_TRUE(id3v1.ReadTag());
    EXPECT_EQ(id3v1.SongName, "Caf\xC3\xA9");
}

TEST_F(ID3v1Component, EraseCutsTheTagAndLeavesTheComponentActiveAndEmpty) {
    open(audio + v1Tag("Song", 0, 1));
    ASSERT_TRUE(id3v1.HasTag());
    id3v1.Erase();
    EXPECT_EQ(contentOf(path), audio);
    EXPECT_TRUE(id3v1.Active());
    EXPECT_EQ(id3v1.SongName, "");
    EXPECT_EQ(id3v1.Genre, TJvID3v1::kNoGenre);
    EXPECT_FALSE(id3v1.HasTag());
}

TEST_F(ID3v1Component, FieldsNotChangedKeepTheBytesOtherTaggersLeftAfterTheirEnd) {
    // Taggers that edit in place leave the rest of a longer former text after
    // the terminating NUL.
    std::string stored = v1Tag(std::string("Song\0d Title Remnant", 21), 0, 4, 17);
    // Offset 33 is the artist field and 97 the comment; both get a short text, a NUL and leftover
    // bytes after it.
    stored.replace(33, 9, std::string("Band\0ist\0", 9));
    stored.replace(97, 12, std::string("Note\0 Older", 12));
    open(audio + stored);
    ASSERT_EQ(id3v1.SongName, "Song");
    id3v1.Album = "Album";
    id3v1.Commit();
    // Only the album's five letters at offset 63 may differ; the leftovers in the title, artist
    // and comment must survive the write.
    std::string expected = stored;
    expected.replace(63, 5, "Album");
    EXPECT_EQ(writtenTag(), expected);
    EXPECT_EQ(hashOf(contentOf(path).substr(0, audio.size())), hashOf(audio));

    id3v1.Comment = "New";
    id3v1.Commit();
    // "New" and 26 zeros fill offsets 97 to 125, which removes the leftover of the old comment,
    // and track 4 stays in byte 126.
    EXPECT_EQ(writtenTag().substr(97, 30), std::string("New").append(26, '\0') + char(4))
        << "a changed field is written whole";
    EXPECT_EQ(writtenTag().substr(0, 63), expected.substr(0, 63));
}

TEST_F(ID3v1Component, FailuresRaise) {
    TJvID3v1 inactive;
    EXPECT_EQ(errorOf([&] { inactive.Commit(); }), "Not active");
    EXPECT_EQ(errorOf([&] { inactive.ReadTag(); }), "Not active");

    const std::string original = audio + v1Tag("Song", 0, 1);
    open(original);
    // The file is locked only after it was opened, so the failures come from writing and not from
    // reading.
    const UnwritableFile locked(path);
    if (!locked.ok())
        GTEST_SKIP() << "the file system cannot make the file unwritable";
    id3v1.SongName = "Refused";
    EXPECT_THROW(id3v1.Commit(), platform::FileError);
    EXPECT_THROW(id3v1.Erase(), platform::FileError);
    EXPECT_TRUE(id3v1.Active());
    // The refused edit is gone after the failed calls: the field shows the file's text again.
    EXPECT_EQ(id3v1.SongName, "Song");
    EXPECT_EQ(contentOf(path), original);
}

}  // namespace
}  // namespace sv::test
