// Frames of several fields: comments, lyrics, terms of use, links, user
// texts, counters and ownership.
#include <gtest/gtest.h>

#include "Id3TestSupport.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3CounterFrames.h"
#include "formats/id3v2/frames/Id3ObjectFrames.h"
#include "formats/id3v2/frames/Id3OwnershipFrame.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/id3v2/frames/Id3UserFrame.h"

using namespace sv;
using namespace sv::test;

// Each body mixes frames of several classes in one tag, so a field read too long or too short
// would also disturb the frames behind it.
TEST(Id3FieldFrames, ReadAndWrittenBackUnchangedInEveryVersion) {
    const struct {
        uint8_t version;
        Bytes body;
    } cases[] = {
        {2, frame22("COM", kLatin1 + text("eng") + text("Note") + kNul + text("Caf\xE9")) +
                frame22("ULT", kUtf16 + text("deu") + utf16(u"") + kNulW + utf16(kCyrillic)) +
                frame22("TXX", kLatin1 + text("MOOD") + kNul + text("calm")) +
                frame22("WXX", kUtf16 + utf16(kCyrillic) + kNulW + text("http://a.example/")) +
                frame22("WAR", text("http://artist.example/")) + frame22("CNT", {0, 0, 1, 0}) +
                frame22("POP", text("a@b.example") + kNul + Bytes{196, 0, 0, 0, 7})},
        {3, frame23("COMM", kUtf16 + text("eng") + utf16(kCyrillic) + kNulW + utf16(u"Text")) +
                frame23("USER", kLatin1 + text("eng") + text("Terms")) +
                frame23("OWNE", kLatin1 + text("EUR9.99") + kNul + text("20040506") + text("Shop")) +
                frame23("TXXX", kUtf16 + utf16(u"MOOD") + kNulW + utf16(kCyrillic)) +
                frame23("WCOM", text("http://one.example/")) + frame23("WCOM", text("http://two.example/")) +
                frame23("PCNT", {0, 0, 0, 42}) +
                frame23("POPM", text("x@y.example") + Bytes{0, 255, 0, 0, 1, 0})},
        {4, frame24("COMM", kUtf8 + text("XXX") + text(kCyrillicUtf8) + kNul + text(kCyrillicUtf8)) +
                frame24("USLT", kLatin1 + text("eng") + kNul + text("line 1\nline 2")) +
                frame24("OWNE", kUtf8 + text("") + kNul + text("00000000") + text(kCyrillicUtf8)) +
                frame24("WXXX", kUtf8 + kNul + text("http://u.example/")) +
                frame24("WPAY", text("http://pay.example/"))},
    };
    for (const auto& c : cases) {
        MemoryController controller(c.version);
        controller.ReadBody(c.body);
        // The check runs before the write, so the equality below also shows that checking valid
        // frames changes none of their bytes. The version is cast to int because a uint8_t would
        // be printed as a character.
        EXPECT_TRUE(controller.Frames().CheckFrames(heBoolean)) << int(c.version);
        EXPECT_EQ(controller.WriteBody(), c.body) << int(c.version);
    }

    MemoryController controller(3);
    // The 2.3 body is read again to look at single fields; the Find results below are dereferenced
    // directly and rely on cases[1] holding those frames.
    controller.ReadBody(cases[1].body);
    const auto& comment = *TJvID3ContentFrame::Find(&controller, fiComment);
    EXPECT_EQ(comment.Language(), "eng");
    // The W getters return UTF-8 whatever the stored encoding: this description is UTF-16 in the
    // frame.
    EXPECT_EQ(comment.DescriptionW(), kCyrillicUtf8);
    EXPECT_EQ(comment.TextW(), "Text");
    const auto& owner = *TJvID3OwnershipFrame::Find(&controller);
    TJvID3DateTime purchased = 0;
    // Encodes the same day as the "20040506" in the OWNE frame, so the test compares date values
    // and not text.
    ASSERT_TRUE(ID3_TryEncodeDate(2004, 5, 6, purchased));
    EXPECT_EQ(owner.DateOfPurch(), purchased);
    EXPECT_EQ(owner.PricePayed(), "EUR9.99");
    EXPECT_EQ(owner.Seller(), "Shop");
    EXPECT_EQ(TJvID3UserFrame::Find(&controller, 0)->ValueW(), kCyrillicUtf8);
    EXPECT_EQ(TJvID3PlayCounterFrame::Find(&controller)->Counter(), 42u);
    const auto& rating = *TJvID3PopularimeterFrame::Find(&controller, "x@y.example");
    EXPECT_EQ(rating.Rating(), 255);
    // The four bytes after the rating are 0, 0, 1, 0, a big-endian count: 1 * 256 + 0 = 256.
    EXPECT_EQ(rating.Counter(), 256u);
}

// The valid column is the verdict on the language as set, the corrected column what heAutoCorrect
// leaves. "ENG" passes the plain check and is still put in lower case by the correction, while
// "xxx" is refused although "XXX" is accepted.
TEST(Id3FieldFrames, LanguageCheck) {
    const struct {
        std::string language;
        bool valid;
        std::string corrected;
    } cases[] = {
        {"eng", true, "eng"}, {"ENG", true, "eng"},  {"XXX", true, "XXX"},
        {"", false, "XXX"},   {"zzz", false, "XXX"}, {"xxx", false, "XXX"},
    };
    for (const auto& c : cases) {
        MemoryController controller;
        auto& comment = TJvID3ContentFrame::FindOrCreate(&controller, fiComment);
        comment.SetLanguage(c.language);
        // Has to come before the correcting check, which would replace an invalid language and
        // hide the verdict.
        EXPECT_EQ(comment.CheckFrame(heBoolean), c.valid) << c.language;
        EXPECT_TRUE(comment.CheckFrame(heAutoCorrect));
        EXPECT_EQ(comment.Language(), c.corrected) << c.language;
        // The second pass matters for "XXX": putting it in lower case like "ENG" would give "xxx",
        // which is itself invalid.
        EXPECT_TRUE(comment.CheckFrame(heAutoCorrect));
        EXPECT_EQ(comment.Language(), c.corrected) << "stable at every later check";
    }
    MemoryController controller;
    auto& terms = TJvID3TermsOfUseFrame::FindOrCreate(&controller);
    terms.SetLanguage("zzz");
    // With heRaise the check throws instead of returning false, and the message names the frame
    // and the refused value.
    EXPECT_EQ(errorOf([&] { terms.CheckFrame(heRaise); }),
              "ID3v2: Error in frame USER (ID3v2USER), 'zzz' is an invalid language value");

    // A frame too short for its language is no comment: no check gives it
    // one, and it goes back as it came.
    MemoryController cut;
    // Content of two bytes: the encoding and one letter, where a language takes three.
    const Bytes damaged = frame23("COMM", Bytes{0, 'e'});
    cut.ReadBody(damaged);
    EXPECT_TRUE(cut.Frames().CheckFrames(heAutoCorrect));
    EXPECT_EQ(cut.WriteBody(), damaged);
}

TEST(Id3FieldFrames, EmptinessAndDuplicates) {
    MemoryController controller;
    auto& comment = TJvID3ContentFrame::FindOrCreate(&controller, fiComment);
    comment.SetLanguage("XXX");
    // The language "XXX" does not count as content, so a comment holding nothing else is empty; a
    // real language such as "eng" is enough to make it not empty.
    EXPECT_TRUE(comment.GetIsEmpty());
    comment.SetLanguage("eng");
    EXPECT_FALSE(comment.GetIsEmpty());
    EXPECT_TRUE(TJvID3PlayCounterFrame::FindOrCreate(&controller).CheckFrame(heBoolean));
    EXPECT_FALSE(TJvID3PlayCounterFrame::Find(&controller)->GetIsEmpty()) << "a count of 0 stays";

    // What makes two frames duplicates depends on the kind: language and description for COMM, the
    // e-mail address for POPM, the URL for WCOM, and the ID alone for WOAF. "d" and "D" differ
    // when both comments are ISO-8859-1 but match when one of them is UTF-16. The two TXXX frames
    // have no terminator after the description, so they are opaque and both stay.
    const struct {
        Bytes body;
        std::vector<std::string> kept;
    } cases[] = {
        {frame23("COMM", kLatin1 + text("eng") + text("d") + kNul) +
             frame23("COMM", kLatin1 + text("deu") + text("d") + kNul),
         {"COMM", "COMM"}},
        {frame23("COMM", kLatin1 + text("eng") + text("d") + kNul) +
             frame23("COMM", kLatin1 + text("eng") + text("D") + kNul),
         {"COMM", "COMM"}},  // both ISO-8859-1: compared exactly
        {frame23("COMM", kLatin1 + text("eng") + text("d") + kNul) +
             frame23("COMM", kUtf16 + text("eng") + utf16(u"D") + kNulW),
         {"COMM"}},
        {frame23("POPM", text("a") + Bytes{0, 1}) + frame23("POPM", text("b") + Bytes{0, 2}),
         {"POPM", "POPM"}},
        {frame23("POPM", text("a") + Bytes{0, 1}) + frame23("POPM", text("a") + Bytes{0, 2}), {"POPM"}},
        {frame23("WCOM", text("u1")) + frame23("WCOM", text("u2")) + frame23("WCOM", text("u1")),
         {"WCOM", "WCOM"}},
        {frame23("WOAF", text("u1")) + frame23("WOAF", text("u2")), {"WOAF"}},
        {frame23("TXXX", kLatin1 + text("a")) + frame23("TXXX", kLatin1 + text("a")), {"TXXX", "TXXX"}},
    };
    for (const auto& c : cases) {
        MemoryController tag;
        tag.ReadBody(c.body);
        // As changed by the program: frames read and unchanged stay as the file holds them.
        for (int i = 0; i < tag.Frames().GetCount(); ++i) tag.Frames().GetFrame(i)->Changed();
        EXPECT_TRUE(tag.Frames().CheckFrames(heAutoCorrect));
        // Compares names in order, so it shows how many frames of each kind remain but not which
        // of two duplicates was dropped.
        EXPECT_EQ(tag.Frames().GetFrameNames(), c.kept);
    }

    MemoryController links;
    links.ReadBody(frame23("WOAF", text("u1")) + frame23("WCOM", text("u1")));
    // Adding follows the same rule as the duplicate check: a second WOAF is refused with an
    // exception, while a second WCOM is allowed because its URL may differ.
    EXPECT_EQ(errorOf([&] { links.AddFrame(fiWWWAudioFile); }), "Tag already contains a 'WOAF' frame");
    EXPECT_NE(links.AddFrame(fiWWWCommercialInfo), nullptr);
}

// A count is read from however many bytes the frame has and written with 4. Eight bytes 0, 0, 0,
// 0, AB, CD, EF, 01 lose only their leading zeros, and 1, 0, 0, 0, 0 is 2 to the power of 32, one
// more than 32 bits hold, so it becomes 0xFFFFFFFF. A count of fewer than 4 bytes is not read as a
// number: {0, 7} gives 0, not 7.
TEST(Id3FieldFrames, Counters) {
    const struct {
        Bytes frame;
        uint32_t counter;
        Bytes written;
    } cases[] = {
        // a rating without a count: the count is written with its 4 bytes
        {frame23("POPM", text("a@b") + Bytes{0, 200}), 0,
         frame23("POPM", text("a@b") + Bytes{0, 200, 0, 0, 0, 0})},
        {frame23("POPM", text("a@b") + Bytes{0, 200, 0, 0, 0, 0, 0, 0, 1, 0}), 256,
         frame23("POPM", text("a@b") + Bytes{0, 200, 0, 0, 1, 0})},
        // larger than 32 bits: the largest count rather than 0
        {frame23("PCNT", {1, 0, 0, 0, 0}), 0xFFFFFFFF, frame23("PCNT", {0xFF, 0xFF, 0xFF, 0xFF})},
        {frame23("PCNT", {0, 0, 0, 0, 0xAB, 0xCD, 0xEF, 0x01}), 0xABCDEF01,
         frame23("PCNT", {0xAB, 0xCD, 0xEF, 0x01})},
        {frame23("PCNT", {0, 7}), 0, frame23("PCNT", {0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        MemoryController controller;
        controller.ReadBody(c.frame);
        const TJvID3Frame* frame = controller.Frames().GetFrame(0);
        // The pointer cast gives null for a PCNT frame, which then goes through the reference cast
        // below; a frame of neither class would throw there.
        const auto* rating = dynamic_cast<const TJvID3PopularimeterFrame*>(frame);
        EXPECT_EQ(rating ? rating->Counter() : dynamic_cast<const TJvID3PlayCounterFrame&>(*frame).Counter(),
                  c.counter);
        // Writes from the fields. A plain WriteBody would give an unchanged frame back as stored
        // and never show the 4-byte count.
        EXPECT_EQ(controller.WriteBodyAsEdited(), c.written);
    }
}

// The date takes 8 characters after the price. "2004AB01" is not all digits, so nothing is taken
// as a date and the whole rest, those 8 characters included, becomes the seller.
TEST(Id3FieldFrames, OwnershipDates) {
    MemoryController controller;
    controller.ReadBody(frame23("OWNE", kLatin1 + text("1") + kNul + text("2004AB01seller")));
    auto& owner = *TJvID3OwnershipFrame::Find(&controller);
    EXPECT_EQ(owner.DateOfPurch(), 0);
    // On writing, eight zeros go in front of this seller, so the frame grows by 8 bytes, and a
    // later reader finds a date field where one is expected.
    EXPECT_EQ(owner.Seller(), "2004AB01seller");
    // no date is written as no date, not as 30 December 1899
    EXPECT_EQ(controller.WriteBodyAsEdited(),
              frame23("OWNE", kLatin1 + text("1") + kNul + text("00000000") + text("2004AB01seller")));
}

TEST(Id3FieldFrames, FindAndFindOrCreate) {
    MemoryController controller;
    controller.ReadBody(
        frame23("TXXX", kLatin1 + text("a") + kNul) + frame23("TXXX", kLatin1 + text("b") + kNul) +
        frame23("POPM", text("first") + Bytes{0, 1}) + frame23("POPM", text("second") + Bytes{0, 2}));
    // The index counts only frames of this kind, from 0, and not places in the tag; past the last
    // one Find returns null.
    EXPECT_EQ(TJvID3UserFrame::Find(&controller, 1)->Description(), "b");
    EXPECT_EQ(TJvID3UserFrame::Find(&controller, 2), nullptr);
    // Two TXXX frames exist, so index 2 is the first free one and a frame is created. It goes to
    // the end of the tag, behind the POPM frames, and not next to the others of its kind.
    TJvID3UserFrame::FindOrCreate(&controller, 2);
    EXPECT_EQ(controller.Frames().GetFrameNames(),
              (std::vector<std::string>{"TXXX", "TXXX", "POPM", "POPM", "TXXX"}));

    // Without an address the first POPM frame is taken, whatever its address.
    EXPECT_EQ(TJvID3PopularimeterFrame::Find(&controller)->EMailAddress(), "first");
    EXPECT_EQ(TJvID3PopularimeterFrame::Find(&controller, "second")->Rating(), 2);
    // A frame created for an address already carries it, so the same call would find it next time.
    EXPECT_EQ(TJvID3PopularimeterFrame::FindOrCreate(&controller, "third").EMailAddress(), "third");

    // The ID has to belong to the class asked for; a COMM frame is not a URL frame, so the call
    // throws.
    EXPECT_EQ(errorOf([&] { TJvID3URLFrame::FindOrCreate(&controller, fiComment); }),
              "ID3v2: Frame class 'TJvID3URLFrame' cannot be used to represent frame ID 'COMM'");
    // Creating needs a controller to put the frame in, so null is an error here.
    EXPECT_EQ(errorOf([] { TJvID3PlayCounterFrame::FindOrCreate(nullptr); }), "No controller specified");
    // This controller has read no tag. Find answers with null and does not throw, so callers may
    // ask before anything is loaded.
    TJvID3Controller inactive("ID3v2");
    EXPECT_EQ(TJvID3URLUserFrame::Find(&inactive, 0), nullptr);
}

TEST(Id3FieldFrames, CopyingATagCopiesEveryFrame) {
    // Holds frames of many classes, an ID of no known kind (XYZW) and both forms of ending: TIT2
    // has no terminator, TCON has one. Each must survive the copy in its stored form.
    const Bytes body =
        frame23("TIT2", kUtf16 + utf16(kCyrillic)) + frame23("TYER", kLatin1 + text("2004")) +
        frame23("TCON", kLatin1 + text("Rock") + kNul + text("Pop") + kNul) +
        frame23("IPLS", kUtf16 + utf16(u"a") + kNulW + utf16(u"b") + kNulW) +
        frame23("COMM", kLatin1 + text("eng") + text("d") + kNul + text("t")) +
        frame23("USER", kLatin1 + text("eng") + text("terms")) +
        frame23("OWNE", kLatin1 + text("1") + kNul + text("20040506") + text("s")) +
        frame23("TXXX", kLatin1 + text("d") + kNul + text("v")) + frame23("WOAR", text("http://a/")) +
        frame23("WXXX", kLatin1 + text("d") + kNul + text("http://b/")) + frame23("PCNT", {0, 0, 0, 9}) +
        frame23("POPM", text("m") + Bytes{0, 7, 0, 0, 0, 1}) +
        frame23("APIC", kLatin1 + text("image/png") + kNul + Bytes{3} + text("c") + kNul + Bytes{1, 2}) +
        frame23("GEOB", kLatin1 + text("x/y") + kNul + text("f") + kNul + text("d") + kNul + Bytes{3}) +
        frame23("AENC", text("o") + kNul + Bytes{0, 1, 0, 2, 4}) + frame23("XYZW", {5}) +
        frame23("TYER", kLatin1 + text("2005"));  // a duplicate that only a check removes
    MemoryController original;
    original.ReadBody(body);
    MemoryController copy;
    // Assign has to carry over how a frame was stored as well as its fields, and it runs no check:
    // the second TYER must still be there for the bytes to match.
    copy.Frames().Assign(original.Frames());
    EXPECT_EQ(copy.WriteBody(), body);
}

// A frame whose content ends before a field that is not its last (a comment
// of two bytes, a description without its terminator) is no frame of its kind
// that readers agree on: it is kept as stored, and no field reads or replaces it.
TEST(Id3FieldFrames, ContentTooShortForItsFieldsIsKeptAsStored) {
    // Each frame stops inside or right before a field that other fields should follow. The missing
    // part may be a fixed-length field, such as the language, or the terminator of a text; without
    // that terminator nothing tells where the text ends and the next field begins.
    const struct {
        uint8_t version;
        Bytes frame;
    } cases[] = {
        {3, frame23("COMM", kLatin1 + text("e"))},  // no language
        {3, frame23("COMM", kLatin1 + text("eng"))},
        {3, frame23("COMM", kLatin1 + text("eng") + text("desc"))},  // the description runs to the end
        {4, frame24("USLT", kUtf16 + text("eng") + Bytes{0xFF, 0xFE, 'a', 0})},
        {2, frame22("ULT", kLatin1 + text("en"))},
        {3, frame23("USER", kLatin1 + text("en"))},
        {3, frame23("TXXX", kLatin1 + text("MOOD"))},
        {3, frame23("WXXX", kUtf16 + Bytes{0xFF, 0xFE, 'd', 0})},
        {3, frame23("APIC", kLatin1 + text("image/png"))},         // no MIME type's end
        {3, frame23("APIC", kLatin1 + text("image/png") + kNul)},  // no picture type
        {3, frame23("APIC", kLatin1 + text("image/png") + kNul + Bytes{3} + text("cover"))},
        {2, frame22("PIC", kLatin1 + text("PN"))},
        {3, frame23("GEOB", kLatin1 + text("x/y") + kNul + text("file"))},
        {3, frame23("POPM", text("a@b.example"))},
        {3, frame23("POPM", text("a@b.example") + kNul)},  // no rating
        {3, frame23("OWNE", kLatin1 + text("EUR9.99"))},
        {3, frame23("AENC", text("owner") + kNul + Bytes{0, 1})},
    };
    for (const auto& c : cases) {
        // A frame starts with its ID, 3 characters in version 2.2 and 4 in the later ones, so the
        // label can be cut from the bytes.
        const std::string id(c.frame.begin(), c.frame.begin() + (c.version == 2 ? 3 : 4));
        SCOPED_TRACE(id);
        const auto title = [&](const std::string& t) {
            return c.version == 2   ? frame22("TT2", kLatin1 + text(t))
                   : c.version == 3 ? frame23("TIT2", kLatin1 + text(t))
                                    : frame24("TIT2", kLatin1 + text(t));
        };
        // The damaged frame stands between two whole ones, so the test also shows that reading
        // picks up again at the right place behind it.
        const Bytes body = title("before") + c.frame + title("after");
        MemoryController controller(c.version);
        controller.ReadBody(body);
        ASSERT_EQ(controller.GetFrameCount(), 3);
        // An opaque frame keeps its bytes and offers no fields.
        EXPECT_TRUE(controller.Frames().GetFrame(1)->IsOpaque());
        EXPECT_EQ(controller.WriteBody(), body);
        const TJvID3FrameID frameID = controller.Frames().GetFrame(1)->FrameID();
        // The frame keeps its ID in the tag, yet a search for that ID passes over it, so no caller
        // gets a frame whose fields were never read.
        EXPECT_EQ(ID3_FindFrameAt<TJvID3Frame>(&controller, frameID, 0), nullptr);
    }
    // The same fields whole are read.
    MemoryController whole(3);
    // The shortest contents that count as whole: the description is terminated, though empty in
    // the COMM frame, and the last field may be missing altogether. The text, the value and the
    // count are such last fields.
    whole.ReadBody(frame23("COMM", kLatin1 + text("eng") + kNul) +
                   frame23("TXXX", kLatin1 + text("MOOD") + kNul) +
                   frame23("POPM", text("a@b.example") + Bytes{0, 1}));
    for (int i = 0; i < whole.GetFrameCount(); ++i) EXPECT_FALSE(whole.Frames().GetFrame(i)->IsOpaque()) << i;
}
