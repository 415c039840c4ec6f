// A Lyrics3 block before an ID3v1 tag holds long forms of the tag's texts,
// which its readers show in place of the tag's: an ID3v1 write of such a text
// changes its long form too (the whole text where the tag cuts it, none where
// it does not), and keeps every other field of the block byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/id3v1/Id3v1.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

std::string lyrics3Field(const std::string& name, const std::string& data) {
    char length[6];
    std::snprintf(length, sizeof length, "%05zu", data.size());
    return name + length + data;
}

std::string lyrics3Block(const std::vector<std::string>& fields) {
    std::string block = "LYRICSBEGIN";
    for (const std::string& field : fields) block += field;
    char size[7];
    std::snprintf(size, sizeof size, "%06zu", block.size());
    return block + size + "LYRICS200";
}

TEST(Lyrics3Block, AnID3v1WriteOfATextChangesItsLongFormAndKeepsTheOtherFields) {
    const std::string stream = mpegFrames(8);
    const std::string artist = lyrics3Field("EAR", "An extended artist of more than thirty letters");
    const std::string lyrics = lyrics3Field("LYR", "Line one\r\nline two");
    const std::string file =
        stream +
        lyrics3Block({lyrics3Field("IND", "10"), lyrics3Field("ETT", "An extended title of more than thirty"),
                      artist, lyrics}) +
        id3v1Tag("An extended title of more th", "An extended artist of more t");
    const std::string longTitle = "A new title of forty-five letters, give or ta";
    const struct {
        const char* name;
        std::string title;
        bool longFormStays;
    } cases[] = {{"a title longer than the tag holds", longTitle, true}, {"a short title", "Short", false}};
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.put("a.mp3", file);
        WriteOneField(path, twkID3v1, tfTitle, c.title);

        TID3v1 shown;
        ASSERT_TRUE(shown.ReadFromFile(path));
        EXPECT_EQ(shown.Title(), c.title);
        EXPECT_EQ(shown.Artist(), "An extended artist of more than thirty letters");
        EXPECT_TRUE(shown.HasLyrics3);
        const std::string saved = readFile(path);
        EXPECT_TRUE(saved.starts_with(stream));
        EXPECT_NE(saved.find(artist + lyrics), std::string::npos);
        EXPECT_EQ(saved.find("ETT") != std::string::npos, c.longFormStays);
    }
}

// Fields that cannot be told apart after one whose length is no number: a
// long form read before them may hold bytes of the next, so the block is not
// rewritten, and a long form that may lie among them would still be shown.
TEST(Lyrics3Block, ABlockWhoseFieldsCannotBeToldApartRefusesAWriteOfItsLongForms) {
    const std::string stream = mpegFrames(8);
    const std::string file = stream +
                             lyrics3Block({lyrics3Field("ETT", "Extended title"), "0000xOld value",
                                           lyrics3Field("EAR", "Extended artist")}) +
                             id3v1Tag("Title", "Artist");
    ScratchDir dir;
    for (const TagField field : {tfTitle, tfArtist}) {
        const std::string path = dir.put("a.mp3", file);
        EXPECT_THROW(WriteOneField(path, twkID3v1, field, "New"), platform::FileError);
        EXPECT_TRUE(readFile(path) == file);
    }
    // A text the block holds no long form of is written in the tag alone.
    const std::string path = dir.put("a.mp3", file);
    WriteOneField(path, twkID3v1, tfAlbum, "New album");
    EXPECT_TRUE(readFile(path).starts_with(file.substr(0, file.size() - 128)));
}

}  // namespace
}  // namespace sv::test
