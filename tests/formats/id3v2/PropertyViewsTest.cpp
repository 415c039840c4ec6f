// The ID3v2 component's views of the open tag.
#include <gtest/gtest.h>

#include "Id3FileFixtures.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"

namespace sv::test {
namespace {

// The bytes after the MIME type are its closing zero, the picture type and the closing zero of an
// empty description.
Bytes picture(const std::string& mime, uint8_t type, const Bytes& data) {
    return Bytes{0} + bytes(mime) + Bytes{0, type, 0} + data;
}

class PropertyViews : public ::testing::Test {
  protected:
    TJvID3v2& open(const std::string& content) {
        path = tree.file("song.mp3", content);
        id3.SetFileName(path);
        id3.Open();
        return id3;
    }
    // Values asserted after this call come from the file, not from frames left in memory, provided
    // the test has committed its changes first.
    TJvID3v2& reopen() {
        id3.Close();
        id3.Open();
        return id3;
    }

    TempTree tree{"id3views"};
    TJvID3v2 id3;
    std::string path;
    const std::string audio = silentFrames(3);
};

TEST_F(PropertyViews, InactiveViewsReadEmptyAndIgnoreWrites) {
    open(tag(3, frame23("TIT2", latin1Text("Song")), 10) + audio);
    id3.Close();
    EXPECT_EQ(id3.Texts.GetText(fiTitle), "");
    // A write to a closed component is dropped without an exception.
    id3.Texts.SetText(fiTitle, "Ignored");
    id3.Popularimeter.SetRating(5);
    EXPECT_EQ(id3.GetFrameCount(), 0);
    // -1 stands for no current item, which is the answer for a closed tag too.
    EXPECT_EQ(id3.UserDefinedText.ItemIndex(), -1);
    EXPECT_TRUE(id3.Texts.GetList(fiLeadArtist).empty());
}

TEST_F(PropertyViews, ReadingAMissingListAddsAnEmptyFrameThatACommitDrops) {
    open(tag(3, frame23("TIT2", latin1Text("Song")), 100) + audio);
    // On an open tag GetList is no mere look: where the frame is missing it adds one, so HasFrame
    // turns true straight after the read.
    EXPECT_TRUE(id3.Texts.GetList(fiLeadArtist).empty());
    EXPECT_TRUE(id3.HasFrame(fiLeadArtist));
    // The added frame is empty and is left out on writing, so a plain read leaves no trace in the
    // file.
    id3.Commit();
    EXPECT_FALSE(reopen().HasFrame(fiLeadArtist));
}

TEST_F(PropertyViews, ARatingOnAnUntaggedFileWritesAVersion24Popularimeter) {
    open(audio);
    id3.Popularimeter.SetRating(255);
    id3.Commit();
    // The file now starts with a tag header, "ID3" and then the major version, so byte 3 holds the
    // 4.
    EXPECT_EQ(contentOf(path)[3], 4);
    reopen();
    EXPECT_EQ(id3.GetFrameCount(), 1);
    // 255 is the highest value the single rating byte can hold, so it must come back without a
    // sign or a cut.
    EXPECT_EQ(id3.Popularimeter.Rating(), 255);
}

TEST_F(PropertyViews, ValuesWrittenThroughTheViewsReadBackAfterACommit) {
    open(audio);
    id3.Texts.SetText(fiTitle, "Title");
    id3.Texts.SetNumber(fiBPM, 120);
    id3.Web.SetText(fiWWWArtist, "http://example.org/");
    id3.Owner.SetSeller("Shop");
    id3.SetPlayCounter(9);
    id3.UserDefinedText.Add("Mood", "calm");
    id3.UserDefinedWeb.Add("Home", "http://example.net/");
    id3.Commit();
    reopen();
    EXPECT_EQ(id3.Texts.GetText(fiTitle), "Title");
    EXPECT_EQ(id3.Texts.GetNumber(fiBPM), 120u);
    EXPECT_EQ(id3.Web.GetText(fiWWWArtist), "http://example.org/");
    EXPECT_EQ(id3.Owner.Seller(), "Shop");
    EXPECT_EQ(id3.PlayCounter(), 9u);
    // The item index chooses which user text Value refers to, so it is set before the value is
    // read.
    id3.UserDefinedText.SetItemIndex(0);
    EXPECT_EQ(id3.UserDefinedText.Value(), "calm");
    id3.UserDefinedWeb.SetItemIndex(0);
    EXPECT_EQ(id3.UserDefinedWeb.URL(), "http://example.net/");
}

TEST_F(PropertyViews, UserTextCursorStaysWithinTheFrames) {
    open(tag(3,
             frame23("TXXX", Bytes{0} + bytes("A") + Bytes{0} + bytes("1")) +
                 frame23("TXXX", Bytes{0} + bytes("B") + Bytes{0} + bytes("2")),
             10) +
         audio);
    EXPECT_EQ(id3.UserDefinedText.ItemCount(), 2);
    // An index beyond the end is limited to the last item, here 1 of the two frames 0 and 1.
    id3.UserDefinedText.SetItemIndex(5);
    EXPECT_EQ(id3.UserDefinedText.ItemIndex(), 1);
    EXPECT_EQ(id3.UserDefinedText.Description(), "B");
    // Writes to the item under the cursor, frame B, and leaves the cursor where it is.
    id3.UserDefinedText.SetValue("3");
    EXPECT_EQ(id3.UserDefinedText.Value(), "3");
    // A view may be made without a controller; the error comes only when Add needs one.
    TJvID3UDText detached(nullptr);
    EXPECT_EQ(errorOf([&] { detached.Add("x", "y"); }), "No controller specified");
}

TEST_F(PropertyViews, InvolvedPeopleEntries) {
    // The frame holds a flat list of strings, and the view takes them in pairs: Alice with Guitar
    // as item 0, Bob with Drums as item 1.
    open(tag(3,
             frame23("IPLS", Bytes{0} + bytes("Alice") + Bytes{0} + bytes("Guitar") + Bytes{0} +
                                 bytes("Bob") + Bytes{0} + bytes("Drums") + Bytes{0}),
             10) +
         audio);
    EXPECT_EQ(id3.InvolvedPeople.ItemCount(), 2);
    id3.InvolvedPeople.SetItemIndex(1);
    EXPECT_EQ(id3.InvolvedPeople.Person(), "Bob");
    EXPECT_EQ(id3.InvolvedPeople.Job(), "Drums");
    // Replaces only the second string of the pair; the person beside it has to stay.
    id3.InvolvedPeople.SetJob("Bass");
    EXPECT_EQ(id3.InvolvedPeople.Person(), "Bob");
    EXPECT_EQ(id3.InvolvedPeople.Job(), "Bass");
}

TEST_F(PropertyViews, PicturesStayBytesEvenWhenNoDecoderCouldReadThem) {
    // The content contradicts its MIME type on purpose: opening must succeed and hand over the
    // bytes without trying to decode them.
    const Bytes notAnImage = bytes("certainly not a JPEG");
    open(tag(3, frame23("APIC", picture("image/jpeg", ptCoverFront, notAnImage)), 10) + audio);
    ASSERT_TRUE(id3.Active());
    const TJvID3Picture& front = id3.Images.Pictures.GetPicture(ptCoverFront);
    EXPECT_EQ(front.Data, notAnImage);
    // The format name comes from the MIME type image/jpeg, since the data could not supply it.
    EXPECT_EQ(front.Format, "jpg");
    EXPECT_TRUE(id3.Images.Pictures.GetPicture(ptCoverBack).Empty());

    const Bytes bitmap = bytes("BM-bytes");
    // Replaces data and format in one step; the MIME type asserted below follows from the name
    // "bmp".
    id3.Images.Pictures.SetPicture(ptCoverFront, {bitmap, "bmp"});
    // The description belongs to the same frame, and setting it must not disturb the picture data
    // checked next.
    id3.Images.Infos.SetText(ptCoverFront, "Front");
    const auto* frame = TJvID3PictureFrame::Find(&id3, ptCoverFront);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Data(), bitmap);
    EXPECT_EQ(frame->MIMEType(), "image/bitmap");
    EXPECT_EQ(id3.Images.Infos.GetText(ptCoverFront), "Front");
    id3.Close();
    // After closing, the view answers with an empty picture, as it does for a type the tag lacks.
    EXPECT_TRUE(id3.Images.Pictures.GetPicture(ptCoverFront).Empty());
}

TEST_F(PropertyViews, EachPictureTypeTakesTheFirstFrameOfItsType) {
    // The back cover stands first, so the type and not the position has to decide; of the two
    // front covers the earlier one is taken.
    open(tag(3,
             frame23("APIC", picture("image/png", ptCoverBack, bytes("back"))) +
                 frame23("APIC", picture("image/jpeg", ptCoverFront, bytes("first front"))) +
                 frame23("APIC", picture("image/jpeg", ptCoverFront, bytes("second front"))),
             10) +
         audio);
    EXPECT_EQ(id3.Images.Pictures.GetPicture(ptCoverFront), (TJvID3Picture{bytes("first front"), "jpg"}));
    EXPECT_EQ(id3.Images.Pictures.GetPicture(ptCoverBack), (TJvID3Picture{bytes("back"), "png"}));
    EXPECT_TRUE(id3.Images.Pictures.GetPicture(ptOther).Empty());
}

TEST(PictureFormats, MIMETypeByFormatName) {
    // The upper-case entry shows that case does not matter, and both spellings of the JPEG name
    // lead to one MIME type.
    for (const auto& [format, mime] : {std::pair<std::string, std::string>{"jpeg", "image/jpeg"},
                                       {"JPG", "image/jpeg"},
                                       {"bmp", "image/bitmap"},
                                       {"gif", "image/gif"},
                                       {"png", "image/png"}})
        EXPECT_EQ(ID3_PictureFormatToMIMEType(format), mime);
}

}  // namespace
}  // namespace sv::test
