/*
 * Exercises the byte stream that tag frames are read from and written to, together with the string
 * pair, unsynchronisation and date helpers. Most tests load literal bytes, open a read window,
 * read, and compare three things: the value, the count of bytes consumed and the position left
 * behind. Writing tests go the other way and compare the stored bytes. Text depends on state set
 * beforehand: the allowed encodings, then the encoding chosen or read for the frame, then the
 * string itself. Expected failures are matched by their message text through errorOf, so rewording
 * a message breaks a test.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

#include "Id3TestSupport.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3Unsynchronisation.h"

using namespace sv;
using namespace sv::test;

namespace {

// Returns a stream loaded with the given bytes and ready to be read from the start, so callers
// open a window without seeking first.
TJvID3Stream streamOf(const Bytes& content) {
    TJvID3Stream s;
    s.LoadBytes(content.data(), content.size());
    return s;
}

}  // namespace

// A stream holds only bytes it was given: a load from a source that ends early
// keeps what arrived, and a write past the end leaves zeros in the gap.
TEST(Id3Stream, HoldsOnlyTheBytesItWasGiven) {
    TJvID3Stream s = streamOf(bytes("old content"));
    const MemoryByteSource source("0123456789");
    // The source has ten characters, so from offset 6 only "6789" is left: 100 bytes are asked for
    // and 4 are reported.
    EXPECT_EQ(s.LoadFromSource(source, 6, 100), 4u);
    EXPECT_EQ(bytesOf(s), bytes("6789"));
    EXPECT_EQ(s.Position(), 0u);
    // An offset equal to the source's length is no error. It loads nothing, and the four bytes of
    // the previous load are dropped as well.
    EXPECT_EQ(s.LoadFromSource(source, 10, 100), 0u);
    EXPECT_EQ(s.Size(), 0u);

    // The stream is empty here, so position 3 lies beyond its end. The write puts 'x' there and
    // bytes 0 to 2 must come out as zeros, not as remains of the earlier content.
    s.Seek(3);
    s.Write("x", 1);
    EXPECT_EQ(bytesOf(s), (Bytes{0, 0, 0, 'x'}));
    // Growing by SetSize follows the same rule as the gap: the two new bytes are zeros.
    s.SetSize(6);
    EXPECT_EQ(bytesOf(s), (Bytes{0, 0, 0, 'x', 0, 0}));
}

TEST(Id3Stream, ReadStringStopsAtTerminatorOrWindowEnd) {
    TJvID3Stream s = streamOf({0x41, 0x42, 0x00, 0x43, 0x44});
    std::string text;
    // The window covers 41 42 00 43 and leaves 0x44 outside. The first read consumes "AB" and its
    // terminator, 3 bytes; the second finds no terminator and has to stop after one byte, at the
    // window's end.
    s.BeginReadFrame(4);
    EXPECT_EQ(s.ReadStringA(text), 3u);
    EXPECT_EQ(text, "AB");
    EXPECT_EQ(s.ReadStringA(text), 1u) << "the rest of the window, not the byte after it";
    EXPECT_EQ(text, "C");
    s.EndReadFrame();

    s = streamOf({0x41, 0xE9});
    s.BeginReadFrame(2);
    // The count is in stored bytes, not in bytes of the result: two are consumed, while the UTF-8
    // text has three.
    EXPECT_EQ(s.ReadStringA(text), 2u);
    EXPECT_EQ(text, "A\xC3\xA9") << "ISO-8859-1 becomes UTF-8";
}

TEST(Id3Stream, ReadWideStringByByteOrderMarkOrLittleEndianWithout) {
    // The consumed count includes the mark and the terminator: FE FF, 00 41 and 00 00 make 6. A
    // lone 0xFF is less than one 16-bit unit, so nothing is consumed. The units D83C DF35 are a
    // surrogate pair that must become one four-byte UTF-8 character. In the last row the odd fifth
    // byte is left unread, which gives 4.
    const struct {
        Bytes bytes;
        TJvID3Encoding source;
        std::string text;
        size_t consumed;
    } cases[] = {
        {{0xFE, 0xFF, 0x00, 0x41, 0x00, 0x00}, ienUTF_16, "A", 6},
        {{0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00}, ienUTF_16, "A", 6},
        {{0x54, 0x00, 0x69, 0x00, 0x00, 0x00}, ienUTF_16, "Ti", 6},  // no mark, as some writers leave it
        {{0x41, 0x00}, ienUTF_16, "A", 2},
        {{0xFF}, ienUTF_16, "", 0},
        {{0xFF, 0xFE, 0x3C, 0xD8, 0x35, 0xDF}, ienUTF_16, "\xF0\x9F\x8C\xB5", 6},
        {{0x00, 0x41, 0x00, 0x42, 0x00}, ienUTF_16BE, "AB", 4},
    };
    for (const auto& c : cases) {
        TJvID3Stream s = streamOf(c.bytes);
        s.InitAllowedEncodings(ive2_4, ifeDontCare);
        s.SetSourceEncoding(c.source);
        // The window is exactly as long as the data, so the rows without a terminator end at the
        // window.
        s.BeginReadFrame(static_cast<uint32_t>(c.bytes.size()));
        std::string text;
        EXPECT_EQ(s.ReadStringW(text), c.consumed);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Id3Stream, EveryEncodingRoundTripsWithExactSize) {
    const std::string texts[] = {"", "Plain", "Caf\xC3\xA9", "\xE2\x82\xAC \xE2\x99\xAB \xF0\x9D\x84\x9E"};
    for (TJvID3Encoding encoding : {ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8}) {
        for (const std::string& text : texts) {
            // Of the four texts only the last contains the byte E2, so this search is enough to
            // tell which one does not fit ISO-8859-1. A new text outside Latin-1 but without that
            // byte would need another test here.
            const bool latin1 = text.find("\xE2") == std::string::npos;
            if (encoding == ienISO_8859_1 && !latin1)
                continue;
            TJvID3StringPair pair;
            PairFromAnsi(pair, encoding, text);

            TJvID3Stream out;
            out.InitAllowedEncodings(ive2_4, ifeDontCare);
            out.ChooseFrameEncoding(encoding, true);
            // One byte for the encoding, then the text with its mark if it has one, then the
            // terminator. "Plain" as UTF-16 gives 1 + (2 + 10) + 2 = 15.
            const size_t size = 1 + PairByteSize(pair, encoding, encoding) + TerminatorSize(encoding);
            out.BeginWriteFrame(static_cast<uint32_t>(size));
            out.WriteEnc();
            out.WriteStringEnc(pair);
            out.WriteTerminatorEnc();
            // EndWriteFrame throws when the bytes written differ from the size announced to
            // BeginWriteFrame, so its silence proves that the size calculated above is exact.
            EXPECT_NO_THROW(out.EndWriteFrame()) << int(encoding) << " " << text;

            TJvID3Stream in = streamOf(bytesOf(out));
            in.InitAllowedEncodings(ive2_4, ifeDontCare);
            in.BeginReadFrame(static_cast<uint32_t>(size));
            TJvID3Encoding read = ienISO_8859_1;
            // This must come before the string is read: the encoding byte decides how the
            // following bytes are decoded and which member of the pair receives them.
            in.ReadEnc(read);
            TJvID3StringPair back;
            in.ReadStringEnc(back);
            EXPECT_EQ(read, encoding);
            EXPECT_EQ(PairMember(back, read), text) << int(encoding);
            // Nothing left in the window means that the terminator was consumed along with the
            // text.
            EXPECT_EQ(in.GetBytesTillEndOfFrame(), 0);
        }
    }
}

TEST(Id3Stream, WideStringSizeWithAndWithoutMark) {
    // "AB" takes 4 bytes in both encodings. UTF-16 adds a two-byte mark, while the big-endian form
    // is written without one.
    for (auto [encoding, size] : {std::pair{ienUTF_16, 6u}, std::pair{ienUTF_16BE, 4u}}) {
        TJvID3Stream s;
        s.InitAllowedEncodings(ive2_4, ifeDontCare);
        s.ChooseFrameEncoding(encoding, true);
        EXPECT_EQ(s.WriteStringW("AB"), size);
        EXPECT_EQ(s.Size(), size);
    }
}

TEST(Id3Stream, UserStringPairs) {
    // The explicit length 11 keeps the embedded NULs, which would otherwise end the literal early.
    // The window of 10 stops just before the second terminator, so "value" has to end at the
    // window and neither the last NUL nor the 'x' may be touched.
    TJvID3Stream s = streamOf(bytes(std::string("desc\0value\0", 11)) + Bytes{'x'});
    s.InitAllowedEncodings(ive2_3, ifeDontCare);
    TJvID3StringPair first, second;
    s.BeginReadFrame(10);
    EXPECT_EQ(s.ReadUserString(first, second), 10u);
    EXPECT_EQ(first.Ansi, "desc");
    EXPECT_EQ(second.Ansi, "value");
    s.EndReadFrame();

    s = streamOf(bytes(std::string("desc\0", 5)));
    // The window closes right after the first terminator. The second text still holds "value" from
    // the read above and must be emptied.
    s.BeginReadFrame(5);
    s.ReadUserString(first, second);
    EXPECT_EQ(second.Ansi, "") << "the window is used up";

    TJvID3Stream w;
    w.InitAllowedEncodings(ive2_3, ifeDontCare);
    w.ChooseFrameEncoding(ienUTF_16, true);
    TJvID3StringPair a{"", "d"}, b{"", "v"};
    // Each text carries its own mark, so "d" and "v" take 4 bytes each. Only the first is followed
    // by a two-byte terminator; the second runs to the end of the frame.
    EXPECT_EQ(w.WriteUserString(a, b), 4u + 2 + 4);
    EXPECT_EQ(bytesOf(w), (Bytes{0xFF, 0xFE, 'd', 0, 0, 0, 0xFF, 0xFE, 'v', 0}));
    TJvID3Stream r = streamOf(bytesOf(w));
    r.InitAllowedEncodings(ive2_3, ifeDontCare);
    r.SetSourceEncoding(ienUTF_16);
    r.BeginReadFrame(10);
    r.ReadUserString(first, second);
    EXPECT_EQ(first.Wide, "d");
    EXPECT_EQ(second.Wide, "v");
}

TEST(Id3Stream, AllowedAndDestinationEncodings) {
    // A forced encoding replaces the declared one first, and the version then limits the result.
    // UTF-8 and UTF-16BE exist only from 2.4 on, so for 2.2 and 2.3 they turn into UTF-16: in the
    // fifth row ISO-8859-1 is forced to UTF-16BE and ends as UTF-16.
    const struct {
        TJvID3Version version;
        TJvID3ForceEncoding forced;
        TJvID3Encoding declared, written;
    } cases[] = {
        {ive2_3, ifeDontCare, ienUTF_8, ienUTF_16},
        {ive2_3, ifeDontCare, ienISO_8859_1, ienISO_8859_1},
        {ive2_4, ifeDontCare, ienUTF_8, ienUTF_8},
        {ive2_3, ifeUTF_8, ienUTF_8, ienUTF_16},
        {ive2_2, ifeUTF_16BE, ienISO_8859_1, ienUTF_16},
        {ive2_4, ifeUTF_16BE, ienISO_8859_1, ienUTF_16BE},
        {ive2_4, ifeISO_8859_1, ienUTF_16, ienISO_8859_1},
    };
    for (const auto& c : cases) {
        TJvID3Stream s;
        s.InitAllowedEncodings(c.version, c.forced);
        s.ChooseFrameEncoding(c.declared, true);
        EXPECT_EQ(s.DestEncoding(), c.written)
            << int(c.version) << " " << int(c.forced) << " " << int(c.declared);
    }
    TJvID3Stream s;
    EXPECT_EQ(errorOf([&] { s.InitAllowedEncodings(iveHigherThan2_4, ifeDontCare); }), "Unknown version");
}

TEST(Id3Stream, TextOutsideLatin1IsNeverWrittenAsEncodingZero) {
    TJvID3Stream s;
    s.InitAllowedEncodings(ive2_3, ifeISO_8859_1);
    // The second argument tells whether the text fits ISO-8859-1. When it does not, even a forced
    // ISO-8859-1 gives way to UTF-16, because the characters would be lost otherwise.
    s.ChooseFrameEncoding(ienISO_8859_1, false);
    EXPECT_EQ(s.DestEncoding(), ienUTF_16);
    s.ChooseFrameEncoding(ienISO_8859_1, true);
    EXPECT_EQ(s.DestEncoding(), ienISO_8859_1) << "each frame chooses again";
}

TEST(Id3Stream, UnknownEncodingByte) {
    // The encodings are numbered 0 to 3, so 4 is the first value that must be refused.
    TJvID3Stream s = streamOf({4, 'x'});
    s.InitAllowedEncodings(ive2_4, ifeDontCare);
    TJvID3Encoding e;
    EXPECT_EQ(errorOf([&] { s.ReadEnc(e); }), "Unknown encoding");
}

TEST(Id3Stream, SynchsafeIntegers) {
    // Each byte carries seven bits. 257 is 2 * 128 + 1 and is stored as 2, 1. 268435456 is 2^28,
    // one more than four bytes can hold, so its only set bit is lost and zeros are stored.
    const struct {
        uint64_t value;
        size_t width;
        Bytes stored;
    } cases[] = {
        {268435456, 4, {0, 0, 0, 0}},
        {0x0FFFFFFF, 4, {0x7F, 0x7F, 0x7F, 0x7F}},
        {257, 4, {0, 0, 2, 1}},
        {0x7FFFFFFFFull, 5, {0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
    };
    for (const auto& c : cases) {
        TJvID3Stream s;
        s.WriteSyncSafeInteger(static_cast<int64_t>(c.value), c.width);
        EXPECT_EQ(bytesOf(s), c.stored);
        s.Seek(0);
        int64_t back = 0;
        s.ReadSyncSafeInteger(back, c.width);
        // The mask keeps the 7 * width bits that fit, 28 for four bytes and 35 for five, so the
        // overflowing value is expected back as 0.
        EXPECT_EQ(static_cast<uint64_t>(back), c.value & ((1ull << (7 * c.width)) - 1));
    }
    TJvID3Stream s = streamOf({0xFF, 0xFF, 0xFF, 0xFF});
    uint32_t v = 0;
    s.ReadSyncSafeInteger(v);
    EXPECT_EQ(v, 0x0FFFFFFFu) << "top bits are ignored";
}

TEST(Id3Stream, NumbersStayInsideTheWindow) {
    TJvID3Stream s = streamOf({0, 0, 1, 0, 9});
    // Starts at 7 so that the zero expected after the refused read can only have been stored by
    // ReadNumber.
    uint32_t v = 7;
    s.BeginReadFrame(5);
    // Five bytes are too many for a 32-bit number. ReadNumber then consumes nothing and leaves the
    // position alone, so the caller can still treat the data in another way.
    EXPECT_EQ(s.ReadNumber(v), 0u);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(s.Position(), 0u);
    s.EndReadFrame();

    s.Seek(0);
    s.BeginReadFrame(4);
    EXPECT_EQ(s.ReadNumber(v), 4u);
    EXPECT_EQ(v, 256u);
    s.EndReadFrame();

    s.Seek(0);
    s.BeginReadFrame(3);
    // Unlike ReadNumber, the fixed form insists on its four bytes and throws when the window has
    // only three.
    EXPECT_EQ(errorOf([&] { s.ReadFixedNumber(v); }), "Unexpected end of frame data");

    TJvID3Stream w;
    // 0x1000000 is 2^24, the smallest value that does not fit into three bytes.
    EXPECT_EQ(errorOf([&] { w.WriteFixedNumber3(0x1000000); }), "Cannot write value in v2.2; too big");
}

TEST(Id3Stream, DatesAndLanguages) {
    TJvID3DateTime expected = 0, date = -1;
    ASSERT_TRUE(ID3_TryEncodeDate(2009, 12, 31, expected));
    TJvID3Stream s = streamOf(bytes("20091231"));
    s.BeginReadFrame(8);
    EXPECT_EQ(s.ReadDate(date), 8u);
    EXPECT_EQ(date, expected);
    s.EndReadFrame();

    // Eight digits with month 13: the bytes count as read, but the result is reset to 0 instead of
    // keeping the date from the read before.
    s = streamOf(bytes("20091331"));
    s.BeginReadFrame(8);
    EXPECT_EQ(s.ReadDate(date), 8u);
    EXPECT_EQ(date, 0);
    s.EndReadFrame();

    // A character that is no digit means that this is not a date field at all, so nothing is
    // consumed.
    s = streamOf(bytes("2009123x"));
    s.BeginReadFrame(8);
    EXPECT_EQ(s.ReadDate(date), 0u);
    EXPECT_EQ(s.Position(), 0u);

    TJvID3Stream w;
    w.WriteDate(expected);
    EXPECT_EQ(bytesOf(w), bytes("20091231"));
    EXPECT_EQ(errorOf([&] { w.WriteLanguage("en"); }), "Language is not of length 3");

    s = streamOf(bytes("en"));
    // A two-byte window cannot hold a language code. The old "x" must be cleared even though
    // nothing is read.
    std::string language = "x";
    s.BeginReadFrame(2);
    EXPECT_EQ(s.ReadLanguage(language), 0u);
    EXPECT_EQ(language, "");
}

TEST(Id3Stream, WindowRules) {
    TJvID3Stream s = streamOf({1, 2, 3, 4});
    s.BeginReadFrame(2);
    // Windows do not nest: the open one has to be ended before the next begins, and ending one
    // that is not open is an error too.
    EXPECT_EQ(errorOf([&] { s.BeginReadFrame(1); }), "Already reading/writing frame");
    uint8_t buffer[4] = {};
    EXPECT_EQ(s.Read(buffer, 4), 2u) << "never past the window";
    s.EndReadFrame();
    EXPECT_EQ(errorOf([&] { s.EndReadFrame(); }), "Not reading frame");

    TJvID3Stream w;
    w.BeginWriteFrame(3);
    // A window opened for writing refuses questions about reading.
    EXPECT_THROW(w.CanRead(1), std::logic_error);
    // Two bytes against the three announced, so ending the window must fail.
    w.Write(buffer, 2);
    EXPECT_EQ(errorOf([&] { w.EndWriteFrame(); }), "Frame size differs from actually amount of data written");

    TJvID3Stream p;
    p.Write("ab", 2);
    EXPECT_EQ(p.WritePadding(3), 3u);
    EXPECT_EQ(bytesOf(p), (Bytes{'a', 'b', 0, 0, 0}));
}

TEST(Id3StringPair, SizesAndComparison) {
    const TJvID3StringPair cafe{"Caf\xC3\xA9", "Caf\xC3\xA9"};
    // The second argument names the encoding the pair is held in, the third the one to be
    // measured. The four characters take 4 bytes in ISO-8859-1, 2 + 8 in UTF-16 with its mark, 8
    // without it, and 5 in UTF-8.
    EXPECT_EQ(PairByteSize(cafe, ienISO_8859_1, ienISO_8859_1), 4u);
    EXPECT_EQ(PairByteSize(cafe, ienUTF_16, ienUTF_16), 10u);
    EXPECT_EQ(PairByteSize(cafe, ienUTF_16, ienUTF_16BE), 8u);
    EXPECT_EQ(PairByteSize(cafe, ienUTF_16, ienUTF_8), 5u);
    EXPECT_EQ(PairByteSize({"", "\xF0\x9D\x84\x9E"}, ienUTF_8, ienUTF_16BE), 4u) << "a surrogate pair";

    const TJvID3StringPair upper{"CAF\xC3\x89", "CAF\xC3\x89"};
    EXPECT_FALSE(SamePair(cafe, ienISO_8859_1, upper, ienISO_8859_1)) << "exact between 8-bit texts";
    // As soon as one side is a wide text, the comparison ignores case, also for letters outside
    // ASCII.
    EXPECT_TRUE(SamePair(cafe, ienUTF_16, upper, ienISO_8859_1));

    TJvID3StringPair p{"latin", ""};
    ConvertPair(p, ienISO_8859_1, ienUTF_8);
    EXPECT_EQ(p.Wide, "latin");
    EXPECT_EQ(errorOf([&] { PairIsEmpty(p, static_cast<TJvID3Encoding>(4)); }), "Unknown encoding");
}

TEST(Id3Unsynchronisation, ApplyAndRemove) {
    // A zero is put between 0xFF and a following 0x00, 0x41, 0xE0 or 0xFF, but not before 0x1F or
    // after a final 0xFF. The row with 0x00 matters for the way back: stored as it is, FF 00 would
    // lose its own zero on removal.
    const struct {
        Bytes plain, stored;
    } cases[] = {
        {{0xFF, 0xE0}, {0xFF, 0x00, 0xE0}}, {{0xFF, 0x41}, {0xFF, 0x00, 0x41}},
        {{0xFF, 0x00}, {0xFF, 0x00, 0x00}}, {{0xFF, 0x1F}, {0xFF, 0x1F}},
        {{0x01, 0xFF}, {0x01, 0xFF}},       {{0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0xFF, 0x00, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyUnsynchronisationScheme(c.plain.data(), c.plain.size()), c.stored);
        EXPECT_EQ(RemoveUnsynchronisationScheme(c.stored.data(), c.stored.size()), c.plain);
    }
    std::mt19937 random(7);
    Bytes data(4096);
    // At least a third of the bytes are made 0xFF so that runs of it and its critical neighbours
    // occur often. The fixed seed repeats the same data in each run.
    for (auto& b : data) b = random() % 3 == 0 ? 0xFF : static_cast<uint8_t>(random());
    const Bytes stored = ApplyUnsynchronisationScheme(data.data(), data.size());
    EXPECT_EQ(RemoveUnsynchronisationScheme(stored.data(), stored.size()), data);
}

TEST(Id3Stream, LoadsOnlyTheBytesTheSourceHolds) {
    std::istringstream source("abc");
    TJvID3Stream s;
    // The requested size is far beyond the three bytes present. The call reports the error, yet
    // the stream's size follows what arrived and not what was asked for.
    EXPECT_EQ(errorOf([&] { s.ReadFromStream(source, 0xFFFFFFF); }), "Stream read error");
    EXPECT_EQ(s.Size(), 3u);
    std::istringstream exact("abcd");
    s.ReadFromStream(exact, 4);
    EXPECT_EQ(bytesOf(s), bytes("abcd"));
}

TEST(Id3DateTime, CalendarRoundTrip) {
    // Day 0 is 30 December 1899; dates count from there.
    EXPECT_EQ(ID3_DecodeDateTime(0).Year, 1899);
    EXPECT_EQ(ID3_DecodeDateTime(0).Day, 30);
    TJvID3DateTime date = 0, time = 0;
    ASSERT_TRUE(ID3_TryEncodeDate(2004, 2, 29, date));
    ASSERT_TRUE(ID3_TryEncodeTime(7, 8, 9, time));
    // Date and time are encoded separately and joined by adding them, and decoding the sum must
    // give back all six parts without a second lost to rounding.
    const TJvID3DateParts p = ID3_DecodeDateTime(date + time);
    EXPECT_EQ((std::array{p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second}),
              (std::array{2004, 2, 29, 7, 8, 9}));
    EXPECT_FALSE(ID3_TryEncodeDate(2005, 2, 29, date));
    EXPECT_FALSE(ID3_TryEncodeTime(24, 0, 0, time));
}
