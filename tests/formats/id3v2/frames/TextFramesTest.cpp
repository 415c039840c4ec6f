/*
 * Feeds hand-built bodies of ID3v2 versions 2.2 to 2.4 through a MemoryController and checks what
 * the text, number, timestamp and list frames make of them. The usual path is to construct the
 * controller with a version, call ReadBody, fetch a frame by its position and type with FrameAt,
 * then compare its value or the bytes WriteBody returns. Written bodies are compared whole, so
 * frame order, encoding bytes and closing NULs count as much as the text. The correction tests
 * start from FindOrCreate and SetText instead, so that a frame can hold texts and dates that break
 * its format.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Id3TestSupport.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"
#include "formats/id3v2/frames/Id3SimpleListFrame.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"

using namespace sv;
using namespace sv::test;

namespace {

// Date and time are encoded separately and added up, so a call with only a date means midnight.
// The checks are EXPECT_TRUE because the fatal ASSERT form cannot be used in a function that
// returns a value.
TJvID3DateTime dateTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    TJvID3DateTime date = 0, time = 0;
    EXPECT_TRUE(ID3_TryEncodeDate(y, mo, d, date));
    EXPECT_TRUE(ID3_TryEncodeTime(h, mi, s, time));
    return date + time;
}

// The frame's own encoding goes in beside its text, so a test can compare the text without caring
// whether the frame was read as Latin-1 or UTF-16.
std::string textOf(const TJvID3CustomTextFrame& frame) {
    return PairMember(frame.GetText(), frame.Encoding());
}

}  // namespace

TEST(Id3TextFrames, ReadAndWrittenBackUnchangedInEveryVersion) {
    const struct {
        uint8_t version;
        Bytes body;
        std::function<void(MemoryController&)> check;
    } cases[] = {
        {2,
         frame22("TT2", kLatin1 + bytes("Caf\xE9")) + frame22("TP2", kUtf16 + utf16(kCyrillic)) +
             frame22("TYE", kLatin1 + bytes("2004")) + frame22("TRK", kLatin1 + bytes("3/12")),
         [](MemoryController& c) {
             // The Latin-1 byte E9 must come out as the two UTF-8 bytes C3 A9; a plain copy of the
             // byte would fail here.
             EXPECT_EQ(c.FrameAt<TJvID3TextFrame>(0).Text(), "Caf\xC3\xA9");
             EXPECT_EQ(c.FrameAt<TJvID3TextFrame>(1).TextW(), kCyrillicUtf8);
             EXPECT_EQ(c.FrameAt<TJvID3NumberFrame>(2).Value(), 2004u);
         }},
        {3,
         frame23("TIT2", kUtf16 + utf16(kCyrillic)) + frame23("TYER", kLatin1 + bytes("0123")) +
             frame23("TDAT", kLatin1 + bytes("0605")) + frame23("TIME", kLatin1 + bytes("0708")) +
             frame23("TBPM", kLatin1 + bytes("0")) + frame23("TLEN", kLatin1 + bytes("215000")),
         [](MemoryController& c) {
             // The text is "0123". Its value loses the leading zero, yet the zero must still be in
             // the written frame, so the number cannot simply be printed again on writing.
             EXPECT_EQ(c.FrameAt<TJvID3NumberFrame>(1).Value(), 123u);
             EXPECT_EQ(c.FrameAt<TJvID3NumberFrame>(5).Value(), 215000u);
             EXPECT_FALSE(c.FrameAt<TJvID3NumberFrame>(4).GetIsEmpty()) << "a tempo of 0 is a tempo";
         }},
        {4,
         frame24("TIT2", kUtf8 + bytes(kCyrillicUtf8)) + frame24("TIT3", kUtf16BE + utf16be(kCyrillic)) +
             frame24("TDRC", kLatin1 + bytes("2004-05-06T07:08:09")) +
             frame24("TDOR", kLatin1 + bytes("2004")) + frame24("TDRL", kLatin1 + bytes("2004-05")) +
             frame24("TDTG", kLatin1 + bytes("2004-05-06T07")),
         [](MemoryController& c) {
             EXPECT_EQ(c.FrameAt<TJvID3TextFrame>(0).TextW(), kCyrillicUtf8);
             EXPECT_EQ(c.FrameAt<TJvID3TimestampFrame>(2).Value(), dateTime(2004, 5, 6, 7, 8, 9));
             // A missing month or day counts as 1 in the value, so "2004" equals 1 January 2004.
             // The text alone still shows how much of the date was given.
             EXPECT_EQ(c.FrameAt<TJvID3TimestampFrame>(3).Value(), dateTime(2004, 1, 1));
             EXPECT_EQ(c.FrameAt<TJvID3TimestampFrame>(4).Value(), dateTime(2004, 5, 1));
         }},
    };
    for (const auto& c : cases) {
        MemoryController controller(c.version);
        controller.ReadBody(c.body);
        // Written before the check runs, so this covers frames that were only read. Any
        // normalising of text, encoding or order while reading shows up as a difference from the
        // input.
        EXPECT_EQ(controller.WriteBody(), c.body) << int(c.version);
        c.check(controller);
    }
}

// The value is built from the leading fields that are valid, and the frame's text is formed again
// from just those fields. For "2004-02-30" the day fails, which leaves year and month: the value
// is 1 February 2004 and the text "2004-02". Without a usable year the value is 0 and the text is
// empty, whatever follows the year.
TEST(Id3TextFrames, TimestampTexts) {
    const struct {
        std::string text;
        TJvID3DateTime value;
        std::string written;
    } cases[] = {
        {"2004-5-06", dateTime(2004, 1, 1), "2004"},  // parsing stops at the short month
        {"2004-05-06 07:08", dateTime(2004, 5, 6, 7, 8), "2004-05-06T07:08"},
        // Invalid later fields leave the valid leading ones, as other readers show the year.
        {"2004-02-30", dateTime(2004, 2, 1), "2004-02"},
        {"2004-13", dateTime(2004, 1, 1), "2004"},
        {"2004-05-06T25:00", dateTime(2004, 5, 6), "2004-05-06"},
        {"0000-05-06", 0, ""},
        {"garbage", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        MemoryController controller(4);
        controller.ReadBody(frame24("TDRC", kLatin1 + bytes(c.text)));
        auto& frame = controller.FrameAt<TJvID3TimestampFrame>(0);
        EXPECT_EQ(frame.Value(), c.value) << c.text;
        EXPECT_EQ(textOf(frame), c.written) << c.text;
        EXPECT_EQ(frame.GetIsEmpty(), c.value == 0) << "no date is an empty frame: " << c.text;
    }
    // A text a writer may store as typed: whole, or not (its fields would be cut).
    for (const char* whole : {"2004", "2004-05", "2004-05-06", "2004-05-06T07", "2004-05-06 07:08:09"})
        EXPECT_TRUE(ID3_IsWholeTimestamp(whole)) << whole;
    // The rejected texts cover each way of not being whole: empty, a field with too few digits, a
    // dangling separator, a field out of range and characters after the seconds. A space is
    // accepted in place of the T, as the last text of the list above shows.
    for (const char* cut : {"", "20", "2004-", "2004-13", "2004-5-06", "2004-05-06T0", "2004-05-06T25:00",
                            "2004-05-06T07:08:09Z"})
        EXPECT_FALSE(ID3_IsWholeTimestamp(cut)) << cut;

    MemoryController controller(4);
    controller.ReadBody(frame24("TDRC", kLatin1 + bytes("2004")));
    auto& frame = controller.FrameAt<TJvID3TimestampFrame>(0);
    // Read as "2004", the frame already has the value of 1 January 2004, so setting that same date
    // must not lengthen the text.
    frame.SetValue(dateTime(2004, 1, 1));
    EXPECT_EQ(textOf(frame), "2004") << "the same date keeps its precision";
    // A different date no longer fits a bare year, so the text grows to the day. The time is
    // midnight and is left out.
    frame.SetValue(dateTime(2004, 5, 6));
    EXPECT_EQ(textOf(frame), "2004-05-06");
    // One second past midnight is enough to need the time, and then hours, minutes and seconds are
    // all written.
    frame.SetValue(dateTime(2004, 5, 6, 0, 0, 1));
    EXPECT_EQ(textOf(frame), "2004-05-06T00:00:01");
}

// CheckFrame is tried in its three modes: heBoolean only answers, heAutoCorrect replaces a bad
// text, and heRaise throws. Date texts are day then month, so "3112" passes, while "3113" has
// month 13 and "0012" has day 0; both become "0101". A number pair is cut back to its valid first
// number, or emptied when there is none, as in "/12". A title has no format to break, so the same
// slash and colon pass there.
TEST(Id3TextFrames, ChecksAndTheirCorrections) {
    const struct {
        TJvID3FrameID id;
        std::string text;
        bool valid;
        std::string corrected;
    } cases[] = {
        {fiDate, "3112", true, "3112"},
        {fiDate, "3113", false, "0101"},
        {fiDate, "0012", false, "0101"},
        {fiDate, "311", false, "0101"},
        {fiTime, "2359", true, "2359"},
        {fiTime, "2400", false, "0000"},
        {fiTrackNum, "3/12", true, "3/12"},
        {fiTrackNum, "7", true, "7"},
        {fiTrackNum, "", true, ""},
        {fiTrackNum, "/12", false, ""},
        {fiTrackNum, "a/3", false, ""},
        {fiTrackNum, "3/", false, "3"},  // keeps its track number
        {fiPartInSet, "1/x", false, "1"},
        {fiPartInSet, "-1", false, ""},
        {fiTitle, "A/B 13:99", true, "A/B 13:99"},
    };
    for (const auto& c : cases) {
        MemoryController controller;
        auto& frame = TJvID3TextFrame::FindOrCreate(&controller, c.id);
        frame.SetText(c.text);
        // This has to come before the correcting call, which replaces the text that is being
        // judged.
        EXPECT_EQ(frame.CheckFrame(heBoolean), c.valid) << c.text;
        // The correcting mode returns true both for a text that was fine and for one it had to
        // replace, so its result does not tell whether anything changed.
        EXPECT_TRUE(frame.CheckFrame(heAutoCorrect));
        EXPECT_EQ(frame.Text(), c.corrected) << c.text;
        if (!c.valid) {
            // One byte for the encoding plus one for each character. The size must follow the
            // corrected text, for example 1 + 4 after "311" became "0101".
            EXPECT_EQ(frame.FrameSize(), 1 + c.corrected.size()) << "size refreshed";
        }
    }
    MemoryController controller;
    auto& date = TJvID3TextFrame::FindOrCreate(&controller, fiDate);
    date.SetText("3113");
    EXPECT_EQ(errorOf([&] { date.CheckFrame(heRaise); }),
              "ID3v2: Error in frame TDAT (ID3v2TDAT), '3113' is an invalid date value.\r\n"
              "Value must be of format 'DDMM'");
}

TEST(Id3TextFrames, Years) {
    MemoryController controller;
    // Neither text is a plain year: the first carries a month as well, the second has no digits at
    // all.
    controller.ReadBody(frame23("TYER", kLatin1 + bytes("2004-05")) + frame23("TORY", kLatin1 + bytes("x")));
    auto& year = controller.FrameAt<TJvID3NumberFrame>(0);
    EXPECT_EQ(year.Value(), 2004u) << "the year a date-like text begins with";
    EXPECT_TRUE(controller.FrameAt<TJvID3NumberFrame>(1).GetIsEmpty()) << "no year is an empty frame";

    // Five digits do not fit a year. The value is stored all the same; only CheckFrame objects to
    // it.
    year.SetValue(12345);
    EXPECT_FALSE(year.CheckFrame(heBoolean));
    EXPECT_EQ(errorOf([&] { year.CheckFrame(heRaise); }),
              "ID3v2: Error in frame TYER (ID3v2TYER), '12345' is an invalid value. Value is too big");
    // Correcting sets the year to 0 instead of cutting digits off, so it must follow the two
    // checks that need the bad value.
    EXPECT_TRUE(year.CheckFrame(heAutoCorrect));
    EXPECT_EQ(year.Value(), 0u);
    EXPECT_EQ(controller.WriteBody(), frame23("TYER", kLatin1) + frame23("TORY", kLatin1 + bytes("x")))
        << "a year 0 writes no digits; the untouched TORY keeps all its bytes";
}

// A frame keeps exactly its own bytes, whatever size its class computes from
// what it read (an empty UTF-16 year would take a byte-order mark more).
TEST(Id3TextFrames, AFrameReadKeepsToItsOwnBytes) {
    MemoryController controller;
    // The body holds a year with an encoding byte and no text, a TXXX whose encoding byte 7 is not
    // among the 0 to 3 that ID3v2 defines, and a second TYER. None of them may be repaired,
    // dropped or merged by a mere read and write.
    const Bytes body = frame23("TYER", kUtf16) + frame23("TXXX", Bytes{7} + bytes("damaged")) +
                       frame23("TYER", kUtf16 + utf16(u"2007"));
    controller.ReadBody(body);
    EXPECT_EQ(controller.WriteBody(), body);
}

// Going up to 2.4, year, day-month and time frames merge into one TDRC: "2004", "0605" and "0708"
// give 2004-05-06T07:08:00. Going down, TDRC is split again and loses its seconds, and TDOR keeps
// only its year.
TEST(Id3TextFrames, DatesBetweenVersions) {
    const struct {
        uint8_t from, to;
        Bytes body;
        Bytes expected;
    } cases[] = {
        {3, 4,
         frame23("TYER", kLatin1 + bytes("2004")) + frame23("TDAT", kLatin1 + bytes("0605")) +
             frame23("TIME", kLatin1 + bytes("0708")) + frame23("TORY", kLatin1 + bytes("1999")),
         frame24("TDOR", kLatin1 + bytes("1999")) + frame24("TDRC", kLatin1 + bytes("2004-05-06T07:08:00"))},
        // a year alone stays a year, rather than gaining 1 January
        {3, 4, frame23("TYER", kLatin1 + bytes("2004")), frame24("TDRC", kLatin1 + bytes("2004"))},
        // a date without a year makes no recording time of the current year
        {3, 4, frame23("TDAT", kLatin1 + bytes("0605")), {}},
        {4, 3,
         frame24("TDRC", kLatin1 + bytes("2004-05-06T07:08:09")) +
             frame24("TDOR", kLatin1 + bytes("1999-03-04")),
         frame23("TORY", kLatin1 + bytes("1999")) + frame23("TYER", kLatin1 + bytes("2004")) +
             frame23("TDAT", kLatin1 + bytes("0605")) + frame23("TIME", kLatin1 + bytes("0708"))},
        {4, 3, frame24("TDRC", kLatin1 + bytes("2004")), frame23("TYER", kLatin1 + bytes("2004"))},
        // an existing year keeps the tag's own date frames as they are
        {4, 2, frame24("TYER", kLatin1 + bytes("1999")) + frame24("TDRC", kLatin1 + bytes("2004-05-06")),
         frame22("TYE", kLatin1 + bytes("1999"))},
        // no date becomes no TYER 1899 and no TDAT "3012"
        {4, 3, frame24("TDRC", kLatin1 + bytes("garbage")) + frame24("TDOR", kLatin1), {}},
    };
    // Frames are converted from the last to the first; new ones are appended.
    for (const auto& c : cases) {
        MemoryController controller(c.from);
        controller.ReadBody(c.body);
        // The order of the expected frames follows from the conversion order: in the first case
        // TORY comes last in the body, so its TDOR is appended ahead of TDRC.
        controller.ChangeVersion(c.to);
        // An empty expected body means that no frame may be left at all, not even one with an
        // empty text.
        EXPECT_EQ(controller.WriteBody(), c.expected) << int(c.from) << " to " << int(c.to);
    }
}

// A version 2.4 text frame holds several values, each ended by a NUL; they
// show joined by the value separator and a changed text is stored apart
// again. A number, a date or a part in set keeps one value.
TEST(Id3TextFrames, Version24ValuesShowJoinedAndAreStoredApart) {
    MemoryController controller(4);
    // The two lists end differently: TPE1 has a NUL after its last value, TIT2 only between its
    // values. In UTF-16 the separator is two zero bytes.
    controller.ReadBody(frame24("TPE1", kLatin1 + bytes("One") + Bytes{0} + bytes("Two") + Bytes{0}) +
                        frame24("TIT2", kUtf16 + utf16(u"A") + Bytes{0, 0} + utf16(u"B")) +
                        frame24("TRCK", kLatin1 + bytes("1/10")));
    EXPECT_EQ(textOf(controller.FrameAt<TJvID3SimpleListFrame>(0)), "One; Two");
    EXPECT_EQ(textOf(controller.FrameAt<TJvID3TextFrame>(1)), "A; B");
    EXPECT_EQ(controller.FrameAt<TJvID3TextFrame>(2).Text(), "1/10");

    // The list gets a single string, so the values have to be split at the separator inside it;
    // the three parts are then stored with a NUL each.
    controller.FrameAt<TJvID3SimpleListFrame>(0).SetList({"Three; Four; Five"});
    // The changed track number must not gain a closing NUL, because it was read without one.
    controller.FrameAt<TJvID3TextFrame>(2).SetText("2/10");
    // The values keep the closing NUL they were read with.
    EXPECT_EQ(controller.WriteBody(), frame24("TPE1", kLatin1 + bytes("Three") + Bytes{0} + bytes("Four") +
                                                          Bytes{0} + bytes("Five") + Bytes{0}) +
                                          frame24("TIT2", kUtf16 + utf16(u"A") + Bytes{0, 0} + utf16(u"B")) +
                                          frame24("TRCK", kLatin1 + bytes("2/10")));

    // Version 2.3 knows one value: the text stays whole.
    MemoryController v23(3);
    v23.ReadBody(frame23("TIT2", kLatin1 + bytes("X")));
    // The same separator is ordinary text here and must reach the file as typed.
    v23.FrameAt<TJvID3TextFrame>(0).SetText("A; B");
    EXPECT_EQ(v23.WriteBody(), frame23("TIT2", kLatin1 + bytes("A; B")));
}
