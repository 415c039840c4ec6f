/*
 * Tests frames that hold a list: plain items such as artists, genres and languages, and name and
 * value pairs such as involved people. Bodies are read from memory, the items compared as UTF-8
 * strings, and the frames written back and compared byte by byte. How items are parted depends on
 * the frame: a slash for artists, a terminator for genres and people, and nothing but a length of
 * three for languages. Further tests cover cut lists, corrections, the change between 2.3 and 2.4,
 * and text outside Latin-1.
 */
#include <gtest/gtest.h>

#include "Id3TestSupport.h"
#include "formats/id3v2/frames/Id3DoubleListFrame.h"
#include "formats/id3v2/frames/Id3SimpleListFrame.h"

using namespace sv;
using namespace sv::test;

namespace {

using List = TJvID3StringList;

// The items of the list that the frame's encoding uses.
const List& itemsOf(const TJvID3Frame& frame) {
    // A frame has two lists, and the encoding says which one to look at: List for ISO-8859-1,
    // ListW for the others.
    const bool latin1 = frame.Encoding() == ienISO_8859_1;
    if (const auto* simple = dynamic_cast<const TJvID3SimpleListFrame*>(&frame))
        return latin1 ? simple->List() : simple->ListW();
    // A reference cast, so a frame that is neither kind of list throws instead of yielding a null
    // pointer.
    const auto& pairs = dynamic_cast<const TJvID3DoubleListFrame&>(frame);
    return latin1 ? pairs.List() : pairs.ListW();
}

}  // namespace

TEST(Id3ListFrames, ReadAndWrittenBackUnchangedInEveryVersion) {
    const struct {
        uint8_t version;
        Bytes frame;
        // A pair is one item of the form "name=value", although the frame stores name and value as
        // two terminated strings. An empty item between two slashes is kept: "A//B" gives three
        // items.
        List items;  // of the list the frame's encoding uses
    } cases[] = {
        {2, frame22("TP1", kLatin1 + text("Artist A/Artist B")), {"Artist A", "Artist B"}},
        {2, frame22("TCO", kLatin1 + text("Rock") + kNul + text("(17)") + kNul), {"Rock", "(17)"}},
        {2, frame22("IPL", kLatin1 + text("producer") + kNul + text("X") + kNul), {"producer=X"}},
        {3, frame23("TPE1", kLatin1 + text("A//B")), {"A", "", "B"}},
        {3, frame23("TCOM", kUtf16 + utf16(kCyrillic + u"/B")), {kCyrillicUtf8, "B"}},
        {3,
         frame23("TCON", kUtf16 + utf16(u"Rock") + kNulW + utf16(kCyrillic) + kNulW),
         {"Rock", kCyrillicUtf8}},
        {3, frame23("TLAN", kLatin1 + text("engdeu")), {"eng", "deu"}},
        {3,
         frame23("IPLS", kUtf16 + utf16(u"producer") + kNulW + utf16(kCyrillic) + kNulW + utf16(u"engineer") +
                             kNulW + utf16(u"Y") + kNulW),
         {"producer=" + kCyrillicUtf8, "engineer=Y"}},
        {4,
         frame24("TCON", kUtf8 + text("Rock") + kNul + text(kCyrillicUtf8) + kNul),
         {"Rock", kCyrillicUtf8}},
        {4, frame24("TMCL", kLatin1 + text("guitar") + kNul + text("Z") + kNul), {"guitar=Z"}},
    };
    for (const auto& c : cases) {
        MemoryController controller(c.version);
        controller.ReadBody(c.frame);
        EXPECT_EQ(controller.WriteBody(), c.frame) << int(c.version);
        EXPECT_EQ(itemsOf(*controller.Frames().GetFrame(0)), c.items);
    }
}

// Languages are cut into groups of three, so "engde" gives "eng" and the two letters left over are
// gone once the frame is rewritten. A name without a value becomes "mixer=", and is written as a
// full pair with both terminators.
TEST(Id3ListFrames, ShortAndUnterminatedLists) {
    const struct {
        Bytes frame;
        List items;
        Bytes written;
    } cases[] = {
        // a lone genre number is a genre, however short; a list read without
        // its last terminator is written so again
        {frame23("TCON", kLatin1 + text("17")), {"17"}, frame23("TCON", kLatin1 + text("17"))},
        {frame23("TCON", kLatin1 + text("(17)Rock")),
         {"(17)Rock"},
         frame23("TCON", kLatin1 + text("(17)Rock"))},
        {frame23("TCON", kUtf16 + utf16(u"X")), {"X"}, frame23("TCON", kUtf16 + utf16(u"X"))},
        {frame23("TLAN", kLatin1 + text("engde")), {"eng"}, frame23("TLAN", kLatin1 + text("eng"))},
        {frame23("IPLS", kLatin1 + text("mixer")),
         {"mixer="},
         frame23("IPLS", kLatin1 + text("mixer") + kNul + kNul)},
    };
    for (const auto& c : cases) {
        MemoryController controller;
        controller.ReadBody(c.frame);
        EXPECT_EQ(itemsOf(*controller.Frames().GetFrame(0)), c.items);
        // Writes from the items, because an unchanged frame would go back as stored and the
        // dropped or added bytes would not show.
        EXPECT_EQ(controller.WriteBodyAsEdited(), c.written);
    }
}

TEST(Id3ListFrames, ChecksAndTheirCorrections) {
    MemoryController controller;
    auto& languages = TJvID3SimpleListFrame::FindOrCreate(&controller, fiLanguage);
    languages.SetList({"eng", "abc", "XXX", "DEU"});
    EXPECT_FALSE(languages.CheckFrame(heBoolean));
    EXPECT_EQ(errorOf([&] { languages.CheckFrame(heRaise); }),
              "ID3v2: Error in frame TLAN (ID3v2TLAN), 'abc' is an invalid language value");
    EXPECT_TRUE(languages.CheckFrame(heAutoCorrect));
    // Only the invalid "abc" is replaced, and the list keeps its length and order even though
    // "XXX" now appears twice. "DEU" stays in capitals here, unlike the language of a comment,
    // which the correction puts in lower case.
    EXPECT_EQ(languages.List(), (List{"eng", "XXX", "XXX", "DEU"}));

    auto& artists = TJvID3SimpleListFrame::FindOrCreate(&controller, fiLeadArtist);
    artists.SetList({"AC/DC", "B"});
    // The slash parts the items in this frame: "AC/DC" and "B" would be written as "AC/DC/B" and
    // read back as three artists. The correction removes the character and keeps the item.
    EXPECT_FALSE(artists.CheckFrame(heBoolean));
    EXPECT_EQ(errorOf([&] { artists.CheckFrame(heRaise); }),
              "ID3v2: Error in frame TPE1 (ID3v2TPE1), Invalid char '/' in string 'AC/DC' in list");
    EXPECT_TRUE(artists.CheckFrame(heAutoCorrect));
    EXPECT_EQ(artists.List(), (List{"ACDC", "B"}));
    // One encoding byte and the 6 characters of "ACDC/B" make 7; a frame built by the program has
    // no terminator here.
    EXPECT_EQ(artists.FrameSize(), 1 + std::string("ACDC/B").size());

    artists.Clear();
    EXPECT_TRUE(artists.List().empty());
    EXPECT_TRUE(artists.GetIsEmpty());
}

TEST(Id3ListFrames, InvolvedPeopleBetweenVersions) {
    const Bytes tipl = frame24("TIPL", kLatin1 + text("producer") + kNul + text("X") + kNul +
                                           text("engineer") + kNul + text("Y") + kNul);
    const Bytes tmcl = frame24("TMCL", kLatin1 + text("guitar") + kNul + text("Z") + kNul);
    MemoryController v24(4);
    v24.ReadBody(tipl + tmcl);
    // Version 2.3 has one frame for involved people, so TIPL and TMCL are merged into a single
    // IPLS.
    v24.ChangeVersion(3);
    ASSERT_EQ(v24.Frames().GetFrameNames(), std::vector<std::string>{"IPLS"});
    // converted from the last frame to the first, so TMCL's items come first
    EXPECT_EQ(v24.FrameAt<TJvID3DoubleListFrame>(0).List(), (List{"guitar=Z", "producer=X", "engineer=Y"}));

    // The way back does not split the list again: all three pairs, the guitar one included, end up
    // in TIPL.
    v24.ChangeVersion(4);
    EXPECT_EQ(v24.Frames().GetFrameNames(), std::vector<std::string>{"TIPL"});
    // Pairs count from 0, so index 1 is "producer=X" and index 2 "engineer=Y"; an index out of
    // range gives an empty string.
    EXPECT_EQ(v24.FrameAt<TJvID3DoubleListFrame>(0).GetNameA(1), "producer");
    EXPECT_EQ(v24.FrameAt<TJvID3DoubleListFrame>(0).GetValueA(2), "Y");
    EXPECT_EQ(v24.FrameAt<TJvID3DoubleListFrame>(0).GetValueA(-1), "");
}

TEST(Id3ListFrames, ItemsOutsideLatin1AreWrittenAsUtf16) {
    MemoryController controller;
    // Asks for ISO-8859-1, which cannot hold the Cyrillic items. A frame has one encoding for all
    // its items, so "Rock" is written as UTF-16 too.
    controller.SetWriteEncodingAs(ifeISO_8859_1);
    TJvID3SimpleListFrame::FindOrCreate(&controller, fiContentType).SetList({"Rock", kCyrillicUtf8});
    TJvID3DoubleListFrame::FindOrCreate(&controller, fiInvolvedPeople).SetList({"mix=" + kCyrillicUtf8});
    const Bytes written = controller.WriteBody();
    EXPECT_EQ(written, frame23("TCON", kUtf16 + utf16(u"Rock") + kNulW + utf16(kCyrillic) + kNulW) +
                           frame23("IPLS", kUtf16 + utf16(u"mix") + kNulW + utf16(kCyrillic) + kNulW));
    // Reading the result again shows that the wide terminators part the items where they were
    // parted before.
    MemoryController reread;
    reread.ReadBody(written);
    EXPECT_EQ(itemsOf(*reread.Frames().GetFrame(0)), (List{"Rock", kCyrillicUtf8}));
}
