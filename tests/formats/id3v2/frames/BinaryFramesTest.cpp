// Pictures, encapsulated objects, audio encryption and frames kept as bytes.
#include <gtest/gtest.h>

#include "Id3TestSupport.h"
#include "formats/id3v2/frames/Id3ObjectFrames.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"

using namespace sv;
using namespace sv::test;

namespace {

// Contains NULs and 0xFF, so picture data that is cut at a terminator or changed around 0xFF fails
// the comparison.
const Bytes kJpegStart{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};

// A picture of `size` bytes that holds NULs, 0xFF and every other value.
Bytes pictureBytes(size_t size) {
    Bytes data(size);
    // Since 7 is odd, i * 7 runs through all 256 byte values in each block of 256. Adding i / 256
    // shifts every block by one, so data[0] is 0 and data[256] is 1, and a block that is missing
    // or swapped shows up.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return data;
}

}  // namespace

TEST(Id3BinaryFrames, ReadAndWrittenBackUnchangedInEveryVersion) {
    const Bytes big = pictureBytes(1 << 20);
    // The bodies mix known frames, links, empty texts and identifiers that no class handles, some
    // with hardly any content. None of this may be normalised when the tag is written back without
    // a change.
    const struct {
        uint8_t version;
        Bytes body;
    } cases[] = {
        {2,
         frame22("PIC", kLatin1 + text("JPG") + Bytes{3} + text("Cover") + kNul + kJpegStart) +
             frame22("PIC", kUtf16 + text("-->") + Bytes{4} + utf16(kCyrillic) + kNulW + text("back.png")) +
             frame22("GEO",
                     kLatin1 + text("text/plain") + kNul + text("a.txt") + kNul + kNul + text("hello")) +
             frame22("CRA", text("owner") + kNul + Bytes{0, 1, 0, 2, 9}) + frame22("MCI", {1, 2, 3}) +
             frame22("XYZ", {0, 0xFF, 0})},
        {3, frame23("APIC", kLatin1 + text("image/png") + kNul + Bytes{3} + kNul + big) +
                frame23("APIC", kUtf16 + text("-->") + kNul + Bytes{0} + utf16(kCyrillic) + kNulW +
                                    text("http://cover.example/a.jpg")) +
                frame23("GEOB", kUtf16 + text("") + kNul + utf16(kCyrillic) + kNulW + utf16(u"d") + kNulW +
                                    Bytes{0, 1}) +
                frame23("AENC", text("owner") + kNul + Bytes{0xFF, 0xFF, 0, 0}) +
                frame23("PRIV", text("x") + kNul) + frame23("XYZW", {1, 2, 3})},
        {4,
         frame24("APIC", kUtf8 + text("image/jpeg") + kNul + Bytes{20} + text(kCyrillicUtf8) + kNul + big) +
             frame24("RVA2", {0, 1, 2}) + frame24("XYZW", {})},
    };
    for (const auto& c : cases) {
        MemoryController controller(c.version);
        controller.ReadBody(c.body);
        EXPECT_TRUE(controller.Frames().CheckFrames(heBoolean)) << int(c.version);
        EXPECT_EQ(controller.WriteBody(), c.body) << int(c.version);
    }

    // Equal bytes alone would not show that the fields were understood, so the 2.3 body is read
    // once more and its frames are looked up by their content.
    MemoryController controller(3);
    controller.ReadBody(cases[1].body);
    const auto& cover = *TJvID3PictureFrame::Find(&controller, ptCoverFront);
    EXPECT_EQ(cover.MIMEType(), "image/png");
    EXPECT_EQ(cover.Data(), big);
    const auto& link = *TJvID3PictureFrame::Find(&controller, ptOther);
    // The MIME type "-->" marks a link: the bytes after the description are then the URL and not
    // picture data.
    EXPECT_TRUE(link.Data().empty());
    EXPECT_EQ(link.URL(), "http://cover.example/a.jpg");
    EXPECT_EQ(link.DescriptionW(), kCyrillicUtf8);
    // The stored description is a small "d". FindW ignores case and finds it by "D".
    EXPECT_EQ(TJvID3GeneralObjFrame::FindW(&controller, "D")->FileNameW(), kCyrillicUtf8);
    const auto& encryption = *TJvID3AudioEncryptionFrame::Find(&controller, "owner");
    // The two bytes FF FF must be read as unsigned, giving 65535 and not -1.
    EXPECT_EQ(encryption.PreviewStart(), 0xFFFF);
    EXPECT_TRUE(encryption.Data().empty());
}

TEST(Id3BinaryFrames, PictureLayoutAndSize) {
    MemoryController controller;
    auto& cover = TJvID3PictureFrame::FindOrCreate(&controller, ptCoverFront);
    cover.SetMIMEType("image/jpeg");
    cover.SetDescription("Cover");
    const Bytes data = pictureBytes(1000);
    cover.SetData(data.data(), data.size());
    // The 3 stands for the single bytes: encoding, the NUL after the MIME type and the picture
    // type. Then come 10 for "image/jpeg", 5 for "Cover", 1 for its NUL and the 1000 bytes of
    // data, 1019 in all.
    EXPECT_EQ(cover.FrameSize(), 3u + 10 + 5 + 1 + 1000);

    auto& link = TJvID3PictureFrame::FindOrCreate(&controller, ptCoverBack);
    // Setting a URL is enough to make the frame a link; the expected bytes below show "-->" as its
    // MIME type and the URL at the end without a terminator.
    link.SetURL("cover.jpg");
    EXPECT_EQ(controller.WriteBody(),
              frame23("APIC", kLatin1 + text("image/jpeg") + kNul + Bytes{3} + text("Cover") + kNul + data) +
                  frame23("APIC", kLatin1 + text("-->") + kNul + Bytes{4} + kNul + text("cover.jpg")));

    MemoryController odd;
    // Picture type 21 is one past the last known type and reads as ptOther. The second frame has
    // no NUL after its MIME type, so it cannot be split into fields.
    odd.ReadBody(frame23("APIC", kLatin1 + text("image/gif") + kNul + Bytes{21} + kNul + Bytes{1}) +
                 frame23("APIC", kLatin1 + text("image/gif")));
    EXPECT_EQ(odd.FrameAt<TJvID3PictureFrame>(0).PictureType(), ptOther);
    EXPECT_TRUE(odd.Frames().GetFrame(1)->IsOpaque()) << "ends inside its MIME type: kept as stored";
    // Only a changed frame is built anew from its fields. That is when type 21 turns into 0, while
    // the opaque frame beside it is still written as it was stored.
    odd.Frames().GetFrame(0)->Changed();
    EXPECT_EQ(odd.WriteBody(),
              frame23("APIC", kLatin1 + text("image/gif") + kNul + Bytes{0} + kNul + Bytes{1}) +
                  frame23("APIC", kLatin1 + text("image/gif")));
}

TEST(Id3BinaryFrames, VersionTwoPicturesGetAMimeType) {
    const struct {
        std::string format;
        std::string mimeType;
    } cases[] = {{"JPG", "image/jpeg"}, {"PNG", "image/png"}, {"gif", "image/gif"},
                 {"BMP", "image/bmp"},  {"XYZ", "image/xyz"}, {"", "image/"}};
    for (const auto& c : cases) {
        // The format field of a 2.2 picture is always three characters. The empty format cannot be
        // stored in it, so that case reads "JPG" and has its MIME type replaced afterwards.
        const std::string stored = c.format.size() == 3 ? c.format : "JPG";
        const Bytes v22 = frame22("PIC", kLatin1 + text(stored) + Bytes{3} + kNul + kJpegStart);
        const Bytes v23 = frame23("APIC", kLatin1 + text(c.mimeType) + kNul + Bytes{3} + kNul + kJpegStart);
        if (c.format.size() == 3) {
            MemoryController forced(2);
            forced.ReadBody(v22);
            // Reading keeps the three characters as they are. They become a MIME type only on
            // output, when the version written differs from the version read.
            EXPECT_EQ(forced.FrameAt<TJvID3PictureFrame>(0).MIMEType(), c.format);
            EXPECT_EQ(forced.FrameAt<TJvID3PictureFrame>(0).Data(), kJpegStart);
            forced.SetWriteVersionAs(ifv2_3);
            EXPECT_EQ(forced.WriteBody(), v23) << "written as 2.3 without converting: " << c.format;
        }
        MemoryController converted(2);
        converted.ReadBody(v22);
        // Here the frame itself is converted. The step to version 4 already turns the format into
        // a MIME type, and the following step to version 3 must not alter it again.
        converted.FrameAt<TJvID3PictureFrame>(0).SetMIMEType(c.format);
        converted.ChangeVersion(4);
        EXPECT_EQ(converted.FrameAt<TJvID3PictureFrame>(0).MIMEType(), c.mimeType);
        converted.ChangeVersion(3);
        EXPECT_EQ(converted.WriteBody(), v23) << c.format;
    }
    // and back: a MIME type becomes the three characters of version 2.2
    MemoryController controller(3);
    controller.ReadBody(frame23("APIC", kLatin1 + text("image/png") + kNul + Bytes{3} + kNul + Bytes{1}) +
                        frame23("APIC", kLatin1 + text("image/webp") + kNul + Bytes{4} + kNul + Bytes{2}) +
                        frame23("APIC", kLatin1 + text("-->") + kNul + Bytes{5} + kNul + text("a.png")));
    // The part after the slash is cut to three characters and put in capitals, so "image/webp"
    // becomes "WEB". The link mark "-->" already has three characters and stays, along with its
    // URL.
    controller.ChangeVersion(2);
    EXPECT_EQ(controller.WriteBody(),
              frame22("PIC", kLatin1 + text("PNG") + Bytes{3} + kNul + Bytes{1}) +
                  frame22("PIC", kLatin1 + text("WEB") + Bytes{4} + kNul + Bytes{2}) +
                  frame22("PIC", kLatin1 + text("-->") + Bytes{5} + kNul + text("a.png")));
}

TEST(Id3BinaryFrames, PictureChecksAndDuplicates) {
    MemoryController controller;
    auto& picture = TJvID3PictureFrame::FindOrCreate(&controller, ptCoverFront);
    // The description is longer than the 64 characters allowed. heBoolean only reports this, while
    // heAutoCorrect cuts the text and succeeds, so the order of the two checks matters.
    picture.SetDescriptionW(std::string(69, 'x') + kCyrillicUtf8);
    picture.SetEncoding(ienUTF_16);
    EXPECT_FALSE(picture.CheckFrame(heBoolean));
    EXPECT_TRUE(picture.CheckFrame(heAutoCorrect));
    EXPECT_EQ(picture.DescriptionW(), std::string(64, 'x'));

    // Types 1 and 2 may occur once in a tag, whatever their descriptions. For the other types
    // here, a picture is a duplicate only if both type and description are equal.
    const struct {
        std::vector<std::pair<uint8_t, std::string>> pictures;  // type, description
        int kept;
    } cases[] = {
        {{{1, "a"}, {1, "b"}}, 1},  // one file icon, whatever its description
        {{{2, "a"}, {2, "b"}}, 1}, {{{3, "a"}, {3, "b"}}, 2},
        {{{3, "a"}, {3, "a"}}, 1}, {{{3, "a"}, {4, "a"}}, 2},
    };
    for (const auto& c : cases) {
        Bytes body;
        for (const auto& [type, description] : c.pictures)
            body = body + frame23("APIC", kLatin1 + text("image/png") + kNul + Bytes{type} +
                                              text(description) + kNul + Bytes{1});
        MemoryController tag;
        tag.ReadBody(body);
        EXPECT_TRUE(tag.Frames().CheckFrames(heAutoCorrect));
        EXPECT_EQ(tag.Frames().GetCount(), 2) << "frames read and unchanged stay as the file holds them";
        // Marks each frame as changed, which lets the second check remove duplicates. It is a loop
        // of its own because a removal during the check would shift the indexes.
        for (int i = 0; i < tag.Frames().GetCount(); ++i) tag.Frames().GetFrame(i)->Changed();
        EXPECT_TRUE(tag.Frames().CheckFrames(heAutoCorrect));
        EXPECT_EQ(tag.Frames().GetCount(), c.kept);
    }
}

TEST(Id3BinaryFrames, ObjectsAndEncryption) {
    MemoryController controller;
    controller.ReadBody(frame23("AENC", text("owner") + kNul + Bytes{0, 0, 0, 0}) +
                        frame23("GEOB", kLatin1 + text("application/x-a") + kNul + text("f") + kNul +
                                            text("Desc") + kNul + Bytes{7, 8}) +
                        frame23("GEOB", kLatin1 + text("") + kNul + kNul + text("desc") + kNul));
    const auto& encryption = controller.FrameAt<TJvID3AudioEncryptionFrame>(0);
    EXPECT_EQ(encryption.PreviewStart(), 0);
    EXPECT_EQ(encryption.PreviewLength(), 0);
    EXPECT_TRUE(encryption.Data().empty());
    // An owner counts as content, so the frame is not empty although its numbers are 0 and it has
    // no data.
    EXPECT_FALSE(encryption.GetIsEmpty());

    EXPECT_EQ(TJvID3GeneralObjFrame::Find(&controller, "desc"), &controller.FrameAt<TJvID3GeneralObjFrame>(2))
        << "exact between ISO-8859-1 texts";
    // The wide search ignores case, so it already stops at "Desc" in frame 1, which the exact
    // search above passes over.
    EXPECT_EQ(TJvID3GeneralObjFrame::FindW(&controller, "desc"),
              &controller.FrameAt<TJvID3GeneralObjFrame>(1));
    EXPECT_EQ(controller.FrameAt<TJvID3GeneralObjFrame>(1).Data(), (Bytes{7, 8}));
    EXPECT_TRUE(controller.Frames().CheckFrames(heAutoCorrect));
    EXPECT_EQ(controller.Frames().GetCount(), 3) << "descriptions differ in case";
    // No frame has this owner, so one is added with the owner already set, and the count rises
    // from 3 to 4.
    EXPECT_EQ(TJvID3AudioEncryptionFrame::FindOrCreate(&controller, "other").OwnerID(), "other");
    EXPECT_EQ(controller.Frames().GetCount(), 4);
}

TEST(Id3BinaryFrames, DataFromAndToFiles) {
    const std::string path = ::testing::TempDir() + "id3_binary_frame_data.bin";
    MemoryController controller;
    auto& cd = TJvID3BinaryFrame::FindOrCreate(&controller, fiCDID);
    const Bytes data = pictureBytes(5000);
    cd.SetData(data.data(), data.size());
    cd.SaveToFile(path);
    // Emptied between saving and loading, so the bytes compared below can only have come from the
    // file.
    cd.Clear();
    cd.LoadFromFile(path);
    EXPECT_EQ(cd.Data(), data);
    // Cleans up and at the same time sets up the next check, which needs a path that no longer
    // exists.
    std::remove(path.c_str());
    EXPECT_THROW(cd.LoadFromFile(path), std::runtime_error);
    EXPECT_EQ(cd.Data(), data) << "unchanged when the file cannot be read";
}
