// Copies between the ID3v1 component and the ID3v2 tag.
#include <gtest/gtest.h>

#include "Id3FileFixtures.h"
#include "formats/id3v2/ID3Components.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"

namespace sv::test {
namespace {

// Encoding 0, the language, an empty description closed by its zero byte, then the text itself.
Bytes comment(const std::string& text) {
    return Bytes{0} + bytes("eng") + Bytes{0} + bytes(text);
}

class Exchange : public ::testing::Test {
  protected:
    // Each call writes song.mp3 anew, so a test that calls it in a loop closes the component at
    // the end of each round.
    TJvID3v2& openV2(const std::string& content) {
        path = tree.file("song.mp3", content);
        ids.ID3v2.SetFileName(path);
        ids.ID3v2.Open();
        return ids.ID3v2;
    }

    TempTree tree{"id3exchange"};
    ID3Components ids;
    std::string path;
    const std::string audio = silentFrames(3);
};

TEST_F(Exchange, ToID3v1FillsEmptyFieldsOrOverwrites) {
    openV2(tag(3,
               frame23("TIT2", latin1Text(std::string(40, 'T'))) + frame23("COMM", comment("first")) +
                   frame23("COMM", comment("second")) + frame23("TRCK", latin1Text("3/12")) +
                   frame23("TCON", latin1Text("Rock")) + frame23("TYER", latin1Text("2001")),
               10) +
           audio);
    TJvID3v1& v1 = ids.ID3v1;
    // The one field filled beforehand, so the only one that the copy without overwriting must
    // leave alone.
    v1.Comment = "kept";
    ids.ID3v2.CopyToID3v1Ctrl(&v1, false);
    // An ID3v1 title holds 30 bytes, so the 40 letters are cut.
    EXPECT_EQ(v1.SongName, std::string(30, 'T'));
    EXPECT_EQ(v1.Comment, "kept");
    // Only the number before the slash counts; the total of 12 has no place in ID3v1.
    EXPECT_EQ(v1.AlbumTrack, 3);
    // Rock is number 17 in the ID3v1 genre list.
    EXPECT_EQ(v1.Genre, 17);
    EXPECT_EQ(v1.Year, "2001");

    ids.ID3v2.CopyToID3v1Ctrl(&v1, true);
    // With overwriting the comment is replaced, and of the two COMM frames the first supplies the
    // text.
    EXPECT_EQ(v1.Comment, "first");
}

TEST_F(Exchange, TrackNumbersOutsideAByteGiveNoTrack) {
    // 300 does not fit the single track byte and gives 0, not the 44 that cutting it to eight bits
    // would leave.
    for (const auto& [text, track] : {std::pair<std::string, int>{"3/12", 3}, {"300", 0}, {"x", 0}}) {
        openV2(tag(3, frame23("TRCK", latin1Text(text)), 10) + audio);
        TJvID3v1 v1;
        ids.ID3v2.CopyToID3v1Ctrl(&v1, true);
        EXPECT_EQ(v1.AlbumTrack, track) << text;
        ids.ID3v2.Close();
    }
}

TEST_F(Exchange, FromID3v1ByVersion) {
    for (const uint8_t version : {3, 4}) {
        openV2(tag(version, frameIn(version, "TIT2", latin1Text("Own title")), 10) + audio);
        TJvID3v1 v1;
        v1.SongName = "V1 title";
        v1.Artist = "V1 artist";
        v1.Year = "1999";
        v1.Genre = 17;
        v1.AlbumTrack = 5;
        v1.Comment = "Note";
        ids.ID3v2.CopyFromID3v1Ctrl(&v1, false);
        TJvID3Text& texts = ids.ID3v2.Texts;
        // The tag's own title wins while overwriting is off.
        EXPECT_EQ(texts.GetText(fiTitle), "Own title");
        EXPECT_EQ(texts.GetList(fiLeadArtist), TJvID3StringList{"V1 artist"});
        EXPECT_EQ(texts.GetText(fiTrackNum), "5");
        // The year goes into TDRC in version 2.4 and into TYER in 2.3, never into both.
        EXPECT_EQ(ids.ID3v2.HasFrame(fiRecordingTime), version == 4);
        EXPECT_EQ(ids.ID3v2.HasFrame(fiYear), version == 3);
        if (version == 3) {
            EXPECT_EQ(texts.GetNumber(fiYear), 1999u);
        }
        EXPECT_EQ(TJvID3ContentFrame::Find(&ids.ID3v2, fiComment)->Text(), "Note");

        ids.ID3v2.CopyFromID3v1Ctrl(&v1, true);
        EXPECT_EQ(texts.GetText(fiTitle), "V1 title");
        ids.ID3v2.Close();
    }
}

TEST_F(Exchange, FileRoundTripThroughBothComponents) {
    openV2(tag(3, frame23("TIT2", latin1Text("Title")) + frame23("TPE1", latin1Text("Artist")), 100) + audio);
    // Without an argument the copy reaches the file itself: the ID3v1 component is opened only
    // afterwards and finds the values there.
    ids.ID3v2.CopyToID3v1();
    ids.ID3v1.SetFileName(path);
    ids.ID3v1.Open();
    EXPECT_EQ(ids.ID3v1.SongName, "Title");
    EXPECT_EQ(ids.ID3v1.Artist, "Artist");

    // Empties the ID3v2 side first, so the title reread at the end can only have come by way of
    // ID3v1.
    ids.ID3v2.Erase();
    EXPECT_TRUE(ids.ID3v2.CopyFromID3v1());
    ids.ID3v2.Commit();
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "Title");
    // The audio is still found behind the rewritten tag.
    EXPECT_EQ(reread.FileInfo().Bitrate, 128);
}

}  // namespace
}  // namespace sv::test
