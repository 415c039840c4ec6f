/*
 * Builds tag bodies byte by byte, has a controller read them into its frame list, and compares the
 * list and the bytes written back with what is expected. Tests reach into the list by index or ID
 * between reading and writing, so the order of the frames in a body matters. Some use the
 * controller's own frame classes, others a controller that hands out a small local class for text
 * IDs, and a downcast has to match the controller in use. A recurring rule is that a frame left
 * unchanged keeps its stored bytes, while a changed one is encoded again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Id3TestSupport.h"
#include "formats/id3v2/Id3FrameRegistry.h"
#include "formats/id3v2/frames/Id3BinaryFrame.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3TextFrame.h"

using namespace sv;
using namespace sv::test;

namespace {

// A frame of the text frames' shape (encoding byte, one text), standing in
// for them to show how the frame model handles encodings and faults.
class SampleTextFrame : public TJvID3Frame {
  public:
    // Defined after the class, where the type is complete, because its factory creates a
    // SampleTextFrame.
    static const TJvID3FrameClass Class;
    SampleTextFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    TJvID3StringPair Text;

    // Has to agree with what WriteFrame puts out: one encoding byte, then the text as stored in
    // the destination encoding. Three Cyrillic letters in UTF-16 make 1 + 2 + 6 = 9 bytes, the 2
    // being the byte order mark.
    uint32_t GetFrameSize(TJvID3Encoding destination) const override {
        return static_cast<uint32_t>(1 + PairByteSize(Text, Encoding(), destination));
    }
    bool GetIsEmpty() const override { return PairIsEmpty(Text, Encoding()); }
    // The ID alone decides, so two TIT2 frames count as the same one whatever their texts are.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override { return other.FrameID() == FrameID(); }
    // Accepts any content, so where CheckFrames fails in these tests the cause is not the text of
    // a frame.
    bool CheckFrame(TJvID3HandleError) override { return true; }
    bool TextFitsLatin1() const override { return PairFitsLatin1(Text, Encoding()); }

  protected:
    // The encoding byte has to be taken first: it decides how the text is decoded, and left in the
    // stream it would be read as part of the text.
    void ReadFrame() override {
        ReadEncoding();
        GetStream().ReadStringEnc(Text);
    }
    // Mirrors ReadFrame, in the same order.
    void WriteFrame() override {
        WriteEncoding();
        GetStream().WriteStringEnc(Text);
    }
};

// The last entry is true only while the tag holds no frame with the given ID; DuplicatesAndAdding
// sees a second TIT2 refused.
const TJvID3FrameClass SampleTextFrame::Class{
    "TSampleTextFrame",
    [](TJvID3Controller& owner, TJvID3FrameID id) -> std::unique_ptr<TJvID3Frame> {
        return std::make_unique<SampleTextFrame>(owner, id);
    },
    [](const TJvID3Controller& c, TJvID3FrameID id) { return !c.Frames().FindFrame(id); }};

// Represents the plain text frames by SampleTextFrame.
class SampleController : public MemoryController {
  public:
    using MemoryController::MemoryController;
    // Only IDs of the plain text kind are redirected; others, such as MCDI, get the class the base
    // controller would choose.
    const TJvID3FrameClass& GetFrameClass(TJvID3FrameID id) const override {
        return ID3_FrameKindOf(id) == TJvID3FrameKind::Text ? SampleTextFrame::Class
                                                            : TJvID3Controller::GetFrameClass(id);
    }
};

// A frame of another class makes the reference cast throw std::bad_cast, so a wrong index or a
// plain MemoryController fails the test at once.
SampleTextFrame& textFrame(TJvID3Controller& c, int index) {
    return dynamic_cast<SampleTextFrame&>(*c.Frames().GetFrame(index));
}

// Longer than the 10-byte frame header of versions 2.3 and 2.4, so the reader meets a whole header
// of zeros and has to take it as the end of the frames.
const Bytes kPadding(12, 0);

}  // namespace

TEST(Id3Frames, ReadingEndsAtPaddingShortRestOrFramesThatCannotBeToldApart) {
    // The explicit length keeps the leading zero, the encoding byte, at which a plain C string
    // would end.
    const Bytes title = frame23("TIT2", bytes(std::string("\0Song", 5)));
    const Bytes unknown = frame23("XYZW", {1, 2, 3});
    // In the third case the header's size disagrees with the data, so the place of the next header
    // is lost and reading stops with a reason. The fourth leaves fewer bytes than a frame header
    // needs, which counts as an ordinary end and leaves the tag whole.
    const struct {
        Bytes body;
        std::vector<std::string> names;
        bool whole;  // else the tag is read in part and not written
    } cases[] = {
        {title + unknown + kPadding, {"TIT2", "XYZW"}, true},
        // an invalid ID is kept as read where its size leads to the next frame
        {title + frame23("tit2", {0, 'x'}) + unknown, {"TIT2", "tit2", "XYZW"}, true},
        {title + frame23("tit2", {0, 'x'}, 0, 0, 1) + unknown, {"TIT2"}, false},
        {title + bytes("TPE1\0\0\0"), {"TIT2"}, true},
        // runs past the tag's end: what the tag holds of it is read; nothing of it is no frame
        {title + frame23("TPE1", {0, 'a', 'b'}, 0, 0, 256), {"TIT2", "TPE1"}, true},
        {title + frame23("TPE1", {}, 0, 0, 256), {"TIT2"}, true},
    };
    for (const auto& c : cases) {
        MemoryController controller;
        controller.ReadBody(c.body);
        EXPECT_EQ(controller.Frames().GetFrameNames(), c.names);
        EXPECT_EQ(controller.PartReason().empty(), c.whole);
    }
    MemoryController v22(2);
    // Version 2.2 headers take 6 bytes, so five zeros are too short for one. The three-letter IDs
    // are reported by their four-letter counterparts.
    v22.ReadBody(frame22("TT2", {0, 'a'}) + frame22("COM", {0}) + Bytes(5, 0));
    EXPECT_EQ(v22.Frames().GetFrameNames(), (std::vector<std::string>{"TIT2", "COMM"}));
}

TEST(Id3Frames, FramesWithoutClassTravelByteForByte) {
    for (uint8_t version : {2, 3, 4}) {
        Bytes body;
        if (version == 2)
            body = frame22("TT2", {1, 0xFF, 0xFE, 'A', 0}) + frame22("XYZ", {9, 8, 7}) + frame22("CRM", {1});
        else if (version == 3)
            body = frame23("TIT2", {0, 'A'}) + frame23("XYZW", {9}, 0x40) + frame23("PRIV", {}) +
                   frame23("SYLT", {3, 'e', 'n', 'g', 2, 1, 0}, 0, 0x20);
        else
            body = frame24("TDRC", bytes("\x03"
                                         "2004")) +
                   frame24("XYZW", {1, 2}, 0x20);
        MemoryController controller(version);
        // The padding is read past but is not part of what WriteBody returns, hence the comparison
        // with the bare body.
        controller.ReadBody(body + kPadding);
        EXPECT_EQ(controller.WriteBody(), body) << int(version);
    }
    MemoryController controller;
    controller.ReadBody(frame23("XYZW", {1, 2, 3}));
    const TJvID3Frame& unknown = *controller.Frames().GetFrame(0);
    EXPECT_EQ(&unknown.FrameClass(), &TJvID3SkipFrame::Class);
    // The ID value no longer says which frame this was; the text in FrameName does.
    EXPECT_EQ(unknown.FrameID(), fiUnknownFrame);
    EXPECT_EQ(unknown.FrameName(), "XYZW");
    EXPECT_EQ(unknown.Name(), "ID3v2JvID3SkipFrame") << "named before its ID text is known";
}

TEST(Id3Frames, ADamagedFrameHidesNoOtherFrame) {
    const Bytes artist = frame23("TPE2", bytes(std::string("\0Artist", 7)));
    // Each is written back as stored.
    const struct {
        uint8_t version;
        Bytes damaged;
    } cases[] = {
        {3, frame23("TIT2", {5, 'x'})},  // unknown encoding
        {3, frame23("TENC", {})},        // empty, as some taggers write it
        {4, frame24("TENC", {})},
        // compressed and grouped: 5 header extras in a 2-byte frame
        {3, frame23("TALB", {1, 2}, 0, 0xA0)},
        // data-length indicator in a 3-byte frame
        {4, frame24("TIT2", {0, 0, 1}, 0, 0x01)},
    };
    for (const auto& c : cases) {
        const Bytes other = c.version == 3 ? artist : frame24("TPE2", bytes(std::string("\0Artist", 7)));
        SampleController controller(c.version);
        controller.ReadBody(c.damaged + other + kPadding);
        // Asserted rather than expected, since the next line reaches for the frame at index 1.
        ASSERT_EQ(controller.Frames().GetCount(), 2) << int(c.version);
        EXPECT_EQ(textFrame(controller, 1).Text.Ansi, "Artist");
        // Both calls may remove or correct frames, yet must leave alone one that was read this way
        // and not changed since, or the comparison below would fail.
        controller.Frames().RemoveEmptyFrames();
        EXPECT_TRUE(controller.Frames().CheckFrames(heAutoCorrect));
        EXPECT_EQ(controller.WriteBody(), c.damaged + other);
    }
}

TEST(Id3Frames, TextOutsideLatin1IsWrittenAsUtf16) {
    SampleController controller;
    // This asks for ISO-8859-1 on writing; the first title can follow it, the Cyrillic text cannot
    // and goes out with encoding 1.
    controller.SetWriteEncodingAs(ifeISO_8859_1);
    controller.ReadBody(frame23("TIT2", bytes(std::string("\0Caf\xE9", 5))) + frame23("TPE2", {0, 'x'}));
    // Ansi holds UTF-8 in memory: these six bytes are U+041F, U+0440 and U+0438, which appear
    // below as 1F 04, 40 04 and 38 04. Assigning the member does not mark the frame as changed, so
    // the test writes with WriteBodyAsEdited.
    textFrame(controller, 1).Text.Ansi = "\xD0\x9F\xD1\x80\xD0\xB8";  // Cyrillic
    const Bytes written = controller.WriteBodyAsEdited();
    EXPECT_EQ(written, frame23("TIT2", bytes(std::string("\0Caf\xE9", 5))) +
                           frame23("TPE2", {1, 0xFF, 0xFE, 0x1F, 0x04, 0x40, 0x04, 0x38, 0x04}));

    SampleController reread;
    reread.ReadBody(written);
    // Text read as UTF-16 lands in Wide and text read with encoding 0 in Ansi, both as UTF-8. The
    // stored byte E9 therefore comes back as C3 A9.
    EXPECT_EQ(textFrame(reread, 1).Text.Wide, "\xD0\x9F\xD1\x80\xD0\xB8");
    EXPECT_EQ(textFrame(reread, 0).Text.Ansi, "Caf\xC3\xA9");

    // A frame read in UTF-16 stays so, also where its text would fit encoding 0.
    SampleController unicode;
    unicode.SetWriteEncodingAs(ifeISO_8859_1);
    // The first text, U+00E9, would fit ISO-8859-1, while the second, U+20AC, would not; both have
    // to keep encoding 1.
    const Bytes stored =
        frame23("TIT2", {1, 0xFF, 0xFE, 0xE9, 0}) + frame23("TPE2", {1, 0xFF, 0xFE, 0xAC, 0x20});
    unicode.ReadBody(stored);
    EXPECT_EQ(unicode.WriteBodyAsEdited(), stored);
}

TEST(Id3Frames, CompressedOrEncryptedFramesStayOpaque) {
    // In version 2.3 the flags 0xA0 combine compression (0x80) and grouping (0x20). Five extras
    // therefore precede the data: a four-byte unpacked size of 9 and the group byte 0x42.
    const Bytes compressed = frame23("TALB", {0, 0, 0, 9, 0x42, 'z', 'l', 'i', 'b'}, 0, 0xA0);
    // Encryption is flag 0x04 in version 2.4.
    const Bytes encrypted = frame24("TIT2", {0x80, 1, 2, 3}, 0, 0x04);
    for (const auto& [version, body] : {std::pair<uint8_t, Bytes>{3, compressed}, {4, encrypted}}) {
        SampleController controller(version);
        controller.ReadBody(body);
        const TJvID3Frame& frame = *controller.Frames().GetFrame(0);
        EXPECT_TRUE(frame.IsOpaque());
        controller.Frames().RemoveEmptyFrames();
        EXPECT_TRUE(controller.Frames().CheckFrames(heBoolean));
        EXPECT_EQ(controller.WriteBody(), body) << "flags and extras kept";
        // Converts the frame list itself, so the frame is gone from memory as well, unlike with
        // SetWriteVersionAs below.
        controller.Frames().ChangeToVersion(version == 3 ? ive2_4 : ive2_3);
        EXPECT_EQ(controller.Frames().GetCount(), 0) << "not carried into another version";
    }
    SampleController controller(3);
    controller.ReadBody(compressed);
    // The list stays in version 2.3 and only the output changes, so here the writer has to leave
    // the frame out, which makes the body empty.
    controller.SetWriteVersionAs(ifv2_4);
    EXPECT_EQ(controller.WriteBody(), Bytes{}) << "nor written in another version";
}

// A frame with no ID in the target version has to be dropped: a header starting with zero bytes
// would pass for padding and hide the frames after it. Both routes are tried, the forced write
// version and the conversion of the list.
TEST(Id3Frames, NoFrameIsWrittenWithANulId) {
    MemoryController controller(2);
    // Only TT2 has a counterpart in version 2.3, TIT2; XYZ is unknown and CRM was given no
    // successor.
    controller.ReadBody(frame22("TT2", {0, 'a'}) + frame22("XYZ", {1}) + frame22("CRM", {2}));
    controller.SetWriteVersionAs(ifv2_3);
    EXPECT_EQ(controller.WriteBody(), frame23("TIT2", {0, 'a'})) << "forced write version";
    controller.Frames().ChangeToVersion(ive2_3);
    EXPECT_EQ(controller.Frames().GetFrameNames(), std::vector<std::string>{"TIT2"});

    MemoryController v24(4);
    v24.ReadBody(frame24("TIT2", {0, 'a'}) + frame24("TDRC", {0, '1'}) + frame24("ASPI", {1}));
    v24.SetWriteVersionAs(ifv2_2);
    EXPECT_EQ(v24.WriteBody(), frame22("TT2", {0, 'a'}));
    v24.Frames().ChangeToVersion(ive2_2);
    EXPECT_EQ(v24.Frames().GetFrameNames(), std::vector<std::string>{"TIT2"})
        << "no v2.2 IDs for TDRC and ASPI";
    EXPECT_EQ(errorOf([&] { v24.Frames().ChangeToVersion(iveHigherThan2_4); }),
              "ID3v2: Version not supported");
}

TEST(Id3Frames, PerFrameUnsynchronisationOfVersion24) {
    SampleController controller(4);
    controller.ReadBody(frame24("TIT2", {0, 'x'}));
    SampleTextFrame& title = textFrame(controller, 0);
    // UTF-8 for U+00FF and U+00E0. In ISO-8859-1 they become FF E0, a pair that looks like an MPEG
    // sync and so calls for unsynchronisation.
    title.Text.Ansi = "\xC3\xBF\xC3\xA0";  // ISO-8859-1 bytes FF E0
    title.SetFlags({fhfUnsynchronisationApplied, fhfDataLengthIndicator});
    const Bytes written = controller.WriteBody();
    // The content 00 FF E0 is 3 bytes, and that is the data length. Unsynchronisation puts a zero
    // after FF, making 4, and the length field itself adds 4, so the header says 8.
    EXPECT_EQ(written,
              (bytes("TIT2") + synchsafe(4 + 4) + Bytes{0, 0x03} + synchsafe(3) + Bytes{0, 0xFF, 0, 0xE0}))
        << "size after unsynchronisation, data length before";

    SampleController reread(4);
    reread.ReadBody(written);
    EXPECT_EQ(textFrame(reread, 0).Text.Ansi, "\xC3\xBF\xC3\xA0");
    // Still 3, the length before the extra zero was put in.
    EXPECT_EQ(reread.Frames().GetFrame(0)->DataLengthIndicator(), 3u);
}

TEST(Id3Frames, DuplicatesAndAdding) {
    SampleController controller;
    controller.ReadBody(frame23("TIT2", {0, 'a'}) + frame23("TIT2", {0, 'b'}) + frame23("MCDI", {1}));
    EXPECT_EQ(controller.Frames().GetFrameNames(), (std::vector<std::string>{"TIT2", "TIT2", "MCDI"}));
    // The first TIT2 already has the plain name, so the second gets the number 2 appended.
    EXPECT_EQ(controller.Frames().GetFrame(1)->Name(), "ID3v2TIT22");
    EXPECT_TRUE(controller.Frames().CheckFrames(heBoolean))
        << "frames read and unchanged stay, repeated or not";
    textFrame(controller, 1).Text.Ansi = "changed";
    // Assigning Text does not tell the frame it was altered; this call does. From here on the
    // frame loses the leniency granted to frames kept as read, and its repetition counts as an
    // error.
    textFrame(controller, 1).Changed();
    EXPECT_FALSE(controller.Frames().CheckFrames(heBoolean));
    EXPECT_EQ(errorOf([&] { controller.Frames().CheckFrames(heRaise); }),
              "ID3v2: Error in frame TIT2 (ID3v2TIT22), Frame is a duplicate of another frame in the tag");
    // Correcting removes the changed duplicate and keeps the earlier frame, so three frames become
    // two and the text "a" stays.
    EXPECT_TRUE(controller.Frames().CheckFrames(heAutoCorrect));
    EXPECT_EQ(controller.Frames().GetCount(), 2);
    EXPECT_EQ(textFrame(controller, 0).Text.Ansi, "a");

    EXPECT_EQ(errorOf([&] { controller.AddFrame(fiTitle); }), "Tag already contains a 'TIT2' frame");
    EXPECT_EQ(errorOf([&] { controller.AddFrame(fiCDID); }), "Tag already contains a 'MCDI' frame");
    EXPECT_EQ(errorOf([&] { controller.AddFrame(fiPrivate); }), "Tag already contains a 'PRIV' frame")
        << "frames without a class only come from reading";
    EXPECT_NE(controller.AddFrame(fiBand), nullptr);
    EXPECT_TRUE(controller.Modified());

    TJvID3Controller inactive("ID3v2");
    EXPECT_EQ(errorOf([&] { inactive.AddFrame(fiTitle); }), "ID3v2: Controller is not active");
}

TEST(Id3Frames, FrameIdentityAndFlags) {
    SampleController controller;
    controller.ReadBody(frame23("TIT2", {0, 'a'}) + frame23("TALB", {0, 'b'}) + frame23("TPE2", {0, 'c'}));
    TJvID3Frame& title = *controller.Frames().GetFrame(0);
    // The name is matched without regard to case, and setting it changes the frame's ID along with
    // it.
    title.SetFrameName("tit3");
    EXPECT_EQ(title.FrameID(), fiSubTitle);
    // TXXX carries a description besides its value, so a plain text frame cannot take that ID.
    EXPECT_EQ(errorOf([&] { title.SetFrameName("TXXX"); }),
              "Frame ID string 'TXXX' not supported by this frame");
    EXPECT_EQ(errorOf([&] { title.SetFrameID(fiCDID); }), "Frame ID 'MCDI' not supported by this frame");

    EXPECT_EQ(errorOf([&] { title.SetFlags({fhfIsCompressed}); }),
              "ID3v2: Controller does not support compression");
    EXPECT_EQ(errorOf([&] { title.SetFlags({fhfIsEncrypted}); }),
              "ID3v2: Controller does not support encryption");
    // The refused calls left nothing behind; the flags are as they were before.
    EXPECT_TRUE(title.Flags().Empty());

    // An index beyond the end is brought down to the last place: with three frames, 99 moves the
    // title from 0 to 2.
    title.SetIndex(99);
    EXPECT_EQ(controller.Frames().GetFrameNames(), (std::vector<std::string>{"TALB", "TPE2", "TIT3"}));
    EXPECT_EQ(controller.Frames().FindFrame("talb"), controller.Frames().GetFrame(0));
    EXPECT_TRUE(controller.Frames().GetFrameIDs().test(fiSubTitle));
    EXPECT_EQ(errorOf([&] { controller.Frames().FrameByID(fiYear); }), "ID3v2: Frame not found");
}

TEST(Id3Frames, HeaderLimitsAndEmptyFrames) {
    MemoryController controller(2);
    controller.ReadBody(frame22("MCI", {1}) + frame22("XYZ", {}) + frame22("TT2", {0, 'x'}));
    // SetText marks the frame as changed, unlike the direct assignment to Text in other tests, and
    // that is what lets RemoveEmptyFrames drop it while the empty XYZ stays.
    dynamic_cast<TJvID3TextFrame&>(*controller.Frames().GetFrame(2)).SetText("");
    controller.Frames().RemoveEmptyFrames();
    ASSERT_EQ(controller.Frames().GetFrameNames(), (std::vector<std::string>{"MCDI", "XYZ"}))
        << "an empty frame read stays as the tag held it; one emptied goes";
    auto& cd = dynamic_cast<TJvID3BinaryFrame&>(*controller.Frames().GetFrame(0));
    // A version 2.2 header stores the size in three bytes, at most 0xFFFFFF, and this is one byte
    // more.
    const Bytes big(0x1000000, 0x55);
    // SetData takes the oversized block; the limit shows only on writing, when the version is
    // known.
    ASSERT_TRUE(cd.SetData(big.data(), big.size()));
    EXPECT_EQ(errorOf([&] { controller.WriteBody(); }), "ID3v2MCDI: Frame size is too big");
    // A null pointer with a length is refused, and the earlier data stays in place.
    EXPECT_FALSE(cd.SetData(nullptr, 10));
    EXPECT_EQ(cd.Data().size(), big.size());
}

TEST(Id3Frames, HeaderExtrasBelongToTheFrameSize) {
    MemoryController v23(3);
    // The header counts five bytes, the group byte 7 and the four data bytes, whereas FrameSize
    // gives only the 4 of the data.
    const Bytes grouped = frame23("MCDI", {7, 'd', 'a', 't', 'a'}, 0, 0x20);
    v23.ReadBody(grouped + frame23("TIT2", {0, 'x'}));
    const auto& cd = dynamic_cast<const TJvID3BinaryFrame&>(*v23.Frames().GetFrame(0));
    EXPECT_EQ(cd.GroupID(), 7);
    EXPECT_EQ(cd.Data(), bytes("data"));
    EXPECT_EQ(cd.FrameSize(), 4u);
    EXPECT_EQ(v23.Frames().GetCount(), 2) << "the next frame starts after the counted extras";

    MemoryController v24(4);
    // grouped, with a data-length value that no longer matches
    v24.ReadBody(frame24("MCDI", Bytes{9} + synchsafe(99) + bytes("ab"), 0, 0x41));
    EXPECT_EQ(v24.Frames().GetFrame(0)->DataLengthIndicator(), 99u);
    // Reading keeps the stored 99, but writing anew counts the data again and puts 2 for "ab".
    EXPECT_EQ(v24.WriteBodyAsEdited(), frame24("MCDI", Bytes{9} + synchsafe(2) + bytes("ab"), 0, 0x41));
}

namespace {

// A frame the program did not change is written back as it was read, whatever
// its class makes of it (the further values of a user text, an encoding the
// writer would not choose, a per-frame unsynchronisation); a changed one is
// written anew.
TEST(Id3Frames, UnchangedFramesKeepTheirBytesAndChangedOnesAreWrittenAnew) {
    // One description followed by three values, A, B and C, more than the single value a user text
    // is meant to hold.
    const Bytes userText = frame24("TXXX", Bytes{0} + bytes("ARTISTS") + Bytes{0} + bytes("A") + Bytes{0} +
                                               bytes("B") + Bytes{0} + bytes("C"));
    const Bytes utf16Title = frame24("TIT2", Bytes{1, 0xFF, 0xFE, 'T', 0});
    const Bytes unsynchronised = frame24("TALB", synchsafe(3) + Bytes{0, 0xFF, 0, 0xE0}, 0, 0x03);
    const Bytes comment = frame24("COMM", Bytes{0} + bytes("eng") + Bytes{0} + bytes("old"));
    MemoryController controller(4);
    // With this setting a rewritten title would turn to encoding 0, so the kept UTF-16 title shows
    // that its stored bytes were used.
    controller.SetWriteEncodingAs(ifeISO_8859_1);
    controller.ReadBody(userText + utf16Title + unsynchronised + comment);
    EXPECT_EQ(controller.WriteBody(), userText + utf16Title + unsynchronised + comment);

    // Marks the fourth frame alone as changed; the three before it must still come out byte for
    // byte.
    dynamic_cast<TJvID3ContentFrame&>(*controller.Frames().GetFrame(3)).SetText("new");
    EXPECT_EQ(controller.WriteBody(), userText + utf16Title + unsynchronised +
                                          frame24("COMM", Bytes{0} + bytes("eng") + Bytes{0} + bytes("new")));
    // In another version every frame is written anew.
    controller.SetWriteVersionAs(ifv2_3);
    const Bytes v23 = controller.WriteBody();
    EXPECT_EQ(Bytes(v23.begin(), v23.begin() + 4), bytes("TXXX"));
    // The search skips the 10-byte header, which may differ between versions in any case. Not
    // finding the old content shows that the frame was encoded again and not copied under a new
    // header.
    EXPECT_EQ(std::search(v23.begin(), v23.end(), userText.begin() + 10, userText.end()), v23.end());
}

TEST(Id3Frames, FramesOfAnotherVersionThatWritersPutInATagStayInIt) {
    // Sort frames of version 2.4 in a 2.3 tag, and the year frames of 2.3 in a
    // 2.4 tag, as several writers store them.
    const Bytes sortOrder = frame23("TSOP", latin1Text("Beatles, The"));
    const Bytes title23 = frame23("TIT2", latin1Text("Song"));
    const Bytes year = frame24("TYER", latin1Text("1999")) + frame24("TDAT", latin1Text("0101"));
    const Bytes title24 = frame24("TIT2", latin1Text("Song"));
    const struct {
        uint8_t version;
        Bytes kept, title;
    } cases[] = {{3, sortOrder, title23}, {4, year, title24}};
    for (const auto& c : cases) {
        MemoryController controller(c.version);
        controller.ReadBody(c.kept + c.title);
        // The edit forces a rewrite of the title only. The frames before it, whose IDs do not
        // belong to the tag's version, have to pass through as stored.
        dynamic_cast<TJvID3TextFrame&>(*controller.Frames().FindFrame(fiTitle)).SetText("New");
        EXPECT_EQ(controller.WriteBody(), c.kept + frameIn(c.version, "TIT2", latin1Text("New")))
            << int(c.version);
    }
}

}  // namespace
