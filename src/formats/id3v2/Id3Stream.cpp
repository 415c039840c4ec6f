/*
 * Keeps tag data as bytes in memory and reads or writes it at a single position, as numbers,
 * dates, language codes and texts in four encodings. Frame work sits between a Begin and an End
 * call: a read window stops reads at the frame's end, and a write window checks that exactly the
 * announced length was written. Text has a source and a destination encoding; InitAllowedEncodings
 * sets the permitted destinations, and ReadEnc or ChooseFrameEncoding then settles both for a
 * frame.
 */
#include "formats/id3v2/Id3Stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3Error.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

constexpr size_t kDateDigits = 8;
constexpr size_t kLanguageLength = 3;
// The largest number that three bytes hold, 16,777,215.
constexpr uint32_t kLargestV22Number = 0xFFFFFF;
constexpr size_t kReadChunk = 64 * 1024;

[[noreturn]] void unknownEncoding() {
    ID3Error("Unknown encoding");
}

}  // namespace

// ---- plain stream ----

size_t TJvID3Stream::readableBytes() const {
    size_t end = FBytes.size();
    if (FReadingFrame)
        end = std::min(end, FFrameStart + FFrameLength);
    return end > FPosition ? end - FPosition : 0;
}

// A short read is no error here: the result tells how many bytes came. Callers that need all of
// them use readExact or ask CanRead first.
size_t TJvID3Stream::Read(void* buffer, size_t count) {
    const size_t n = std::min(count, readableBytes());
    if (n > 0)
        std::memcpy(buffer, FBytes.data() + FPosition, n);
    FPosition += n;
    return n;
}

// On failure the bytes that were left have already been consumed.
void TJvID3Stream::readExact(uint8_t* buffer, size_t count) {
    if (Read(buffer, count) != count)
        ID3Error("Unexpected end of frame data");
}

// The position stays where it is, even beyond a smaller end; reads then give nothing and the next
// non-empty Write fills the gap.
void TJvID3Stream::SetSize(size_t size) {
    FBytes.resize(size, 0);
}

void TJvID3Stream::Write(const void* buffer, size_t count) {
    // Returning here keeps an empty write from growing the buffer up to a position beyond the end.
    if (count == 0)
        return;
    // Bytes between the end and a position beyond it become zeros, as in any memory stream.
    if (FPosition > FBytes.size())
        FBytes.resize(FPosition, 0);
    // Existing bytes are overwritten in place; the buffer grows only by the part that passes its
    // end.
    if (FPosition + count > FBytes.size())
        FBytes.resize(FPosition + count);
    std::memcpy(FBytes.data() + FPosition, buffer, count);
    FPosition += count;
}

void TJvID3Stream::ReadFromStream(std::istream& source, size_t count) {
    // Grows with the bytes that really arrive, so a size field that promises
    // more than the source holds costs no memory.
    FBytes.clear();
    FPosition = 0;
    while (FBytes.size() < count) {
        // A count of 150,000 is read as 65,536, 65,536 and 18,928 bytes.
        const size_t chunk = std::min(kReadChunk, count - FBytes.size());
        const size_t old = FBytes.size();
        FBytes.resize(old + chunk);
        source.read(reinterpret_cast<char*>(FBytes.data() + old), static_cast<std::streamsize>(chunk));
        if (static_cast<size_t>(source.gcount()) != chunk) {
            // Cuts off the zeros of the unfilled chunk before raising, so the buffer holds only
            // bytes from the source.
            FBytes.resize(old + static_cast<size_t>(source.gcount()));
            ID3Error("Stream read error");
        }
    }
}

void TJvID3Stream::LoadBytes(const uint8_t* data, size_t count) {
    FBytes.assign(data, data + count);
    FPosition = 0;
}

// Unlike ReadFromStream, this takes memory for the whole count at once and treats a short read as
// a result, not an error; the caller compares the returned number with the count.
size_t TJvID3Stream::LoadFromSource(const ByteSource& source, uint64_t offset, size_t count) {
    FPosition = 0;
    FBytes.clear();
    FBytes.resize(count);
    size_t arrived = 0;
    try {
        arrived = source.readAt(offset, FBytes.data(), count);
    } catch (...) {
        // Without this the zeros from resize would remain and look like loaded content.
        FBytes.clear();
        throw;
    }
    FBytes.resize(arrived);
    return arrived;
}

// ---- frame windows ----

void TJvID3Stream::BeginReadFrame(uint32_t length) {
    // Windows cannot nest, because both kinds share one start and one length.
    if (FReadingFrame || FWritingFrame)
        ID3Error("Already reading/writing frame");
    FFrameStart = FPosition;
    FFrameLength = length;
    FReadingFrame = true;
}

// The length must be known before the frame is written, since EndWriteFrame compares it with the
// bytes written.
void TJvID3Stream::BeginWriteFrame(uint32_t length) {
    if (FReadingFrame || FWritingFrame)
        ID3Error("Already reading/writing frame");
    FFrameStart = FPosition;
    FFrameLength = length;
    FWritingFrame = true;
}

void TJvID3Stream::EndReadFrame() {
    if (!FReadingFrame)
        ID3Error("Not reading frame");
    // Goes to the frame's end however much of it was read, so a parser that stops early does not
    // disturb the next frame.
    MoveToNextFrame();
    FReadingFrame = false;
}

void TJvID3Stream::EndWriteFrame() {
    if (!FWritingFrame)
        ID3Error("Not writing frame");
    // Must run while FWritingFrame is still set, or the size check in MoveToNextFrame would be
    // skipped.
    MoveToNextFrame();
    FWritingFrame = false;
}

void TJvID3Stream::MoveToNextFrame() {
    if (FWritingFrame && FPosition != FFrameStart + FFrameLength)
        ID3Error("Frame size differs from actually amount of data written");
    // For a reader this may lie beyond the buffer when a frame announces more than is there;
    // readableBytes then gives 0.
    FPosition = FFrameStart + FFrameLength;
}

// Signed, so a position past the frame's end gives a negative number and not a huge one.
int64_t TJvID3Stream::GetBytesTillEndOfFrame() const {
    return static_cast<int64_t>(FFrameStart + FFrameLength) - static_cast<int64_t>(FPosition);
}

int64_t TJvID3Stream::GetBytesTillEndOfTag() const {
    return static_cast<int64_t>(FBytes.size()) - static_cast<int64_t>(FPosition);
}

bool TJvID3Stream::CanRead(size_t count) const {
    if (FWritingFrame)
        throw std::logic_error("Cannot call CanRead while writing");
    return readableBytes() >= count;
}

// Overwrites from the position on and does not insert: at position 30 a count of 20 zeroes bytes
// 30 to 49 and ends at 50. Zero or negative counts do nothing.
size_t TJvID3Stream::WritePadding(int64_t count) {
    if (count <= 0)
        return 0;
    const size_t end = FPosition + static_cast<size_t>(count);
    FBytes.reserve(end);
    if (FBytes.size() < end)
        FBytes.resize(end);
    std::fill(FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition),
              FBytes.begin() + static_cast<std::ptrdiff_t>(end), 0);
    FPosition = end;
    return static_cast<size_t>(count);
}

// ---- encodings ----

void TJvID3Stream::InitAllowedEncodings(TJvID3Version version, TJvID3ForceEncoding forced) {
    const bool olderVersion = version == ive2_2 || version == ive2_3;
    FVersionKnowsEveryEncoding = version == ive2_4;
    if (forced == ifeDontCare) {
        if (olderVersion)
            FAllowedEncodings = {ienISO_8859_1, ienUTF_16};
        else if (version == ive2_4)
            FAllowedEncodings = {ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8};
        else
            ID3Error("Unknown version");
    } else {
        // Checked before the value is used as an index into the table.
        if (forced > ifeUTF_8)
            unknownEncoding();
        const TJvID3Encoding encoding = CForceEncodingToEncoding[forced];
        const bool unknownToVersion = encoding == ienUTF_16BE || encoding == ienUTF_8;
        // Versions 2.2 and 2.3 know only ISO 8859-1 and UTF-16, so forcing UTF-8 on a 2.3 tag
        // gives UTF-16.
        FAllowedEncodings = {olderVersion && unknownToVersion ? ienUTF_16 : encoding};
    }
    UpdateDestEncoding();
}

void TJvID3Stream::SetSourceEncoding(TJvID3Encoding encoding) {
    // An unchanged source leaves the destination alone, including one that ChooseFrameEncoding
    // picked.
    if (encoding != FSourceEncoding) {
        FSourceEncoding = encoding;
        UpdateDestEncoding();
    }
}

void TJvID3Stream::UpdateDestEncoding() {
    if (FAllowedEncodings.Empty())
        throw std::logic_error("FAllowedEncodings is empty");
    // Keeping the source encoding avoids a conversion.
    if (FAllowedEncodings.Contains(FSourceEncoding)) {
        FDestEncoding = FSourceEncoding;
        return;
    }
    // The Unicode encodings come first because ISO 8859-1 cannot hold every character. UTF-8 text
    // read for a 2.3 tag with no forced encoding therefore becomes UTF-16.
    for (TJvID3Encoding e : {ienUTF_16, ienUTF_16BE, ienUTF_8, ienISO_8859_1})
        if (FAllowedEncodings.Contains(e)) {
            FDestEncoding = e;
            return;
        }
    ID3Error("Could not find allowable encoding");
}

void TJvID3Stream::ChooseFrameEncoding(TJvID3Encoding frameEncoding, bool textFitsLatin1,
                                       const TJvID3TextForm& stored) {
    // Set directly and always followed by an update, because FDestEncoding may still hold the
    // choice made for an earlier frame, which SetSourceEncoding would keep when the source is the
    // same.
    FSourceEncoding = frameEncoding;
    UpdateDestEncoding();
    FBigEndianMark = false;
    const bool versionKnowsStored =
        FVersionKnowsEveryEncoding || stored.Encoding == ienISO_8859_1 || stored.Encoding == ienUTF_16;
    // A frame that was read keeps its stored form, byte order included, if the version knows it
    // and the text still fits. The test asks what the version knows, not what FAllowedEncodings
    // contains.
    if (stored.HasEncoding && versionKnowsStored && (stored.Encoding != ienISO_8859_1 || textFitsLatin1)) {
        FDestEncoding = stored.Encoding;
        FBigEndianMark = stored.BigEndianMark;
        return;
    }
    // Text with a Greek letter, for example, would lose it in ISO 8859-1; UTF-16 is known to all
    // the versions handled here.
    if (FDestEncoding == ienISO_8859_1 && !textFitsLatin1)
        FDestEncoding = ienUTF_16;
}

// Takes over the encoding state only; bytes, position and frame window stay as they are.
void TJvID3Stream::CopyEncodingsFrom(const TJvID3Stream& other) {
    FSourceEncoding = other.FSourceEncoding;
    FDestEncoding = other.FDestEncoding;
    FAllowedEncodings = other.FAllowedEncodings;
    FVersionKnowsEveryEncoding = other.FVersionKnowsEveryEncoding;
    FBigEndianMark = other.FBigEndianMark;
}

size_t TJvID3Stream::ReadEnc(TJvID3Encoding& encoding) {
    uint8_t byte = 0;
    readExact(&byte, 1);
    // Rejected before the cast, so FSourceEncoding never takes a value from the tag that the
    // switches below do not handle.
    if (byte > ienUTF_8)
        unknownEncoding();
    // Keeps the byte order of an earlier text from being taken for that of this frame.
    FLastMarkBigEndian = false;
    SetSourceEncoding(static_cast<TJvID3Encoding>(byte));
    // Reports the destination, not the byte read, because ReadStringEnc and ReadUserString deliver
    // their texts converted to it.
    encoding = FDestEncoding;
    return 1;
}

size_t TJvID3Stream::WriteEnc() {
    const uint8_t byte = FDestEncoding;
    Write(&byte, 1);
    return 1;
}

// ---- numbers ----

uint64_t TJvID3Stream::readBigEndian(size_t bytes) {
    // Eight bytes is the most a caller may ask for, here and in writeBigEndian.
    uint8_t buffer[8] = {};
    readExact(buffer, bytes);
    uint64_t value = 0;
    // The bytes 00 00 01 02 give 258.
    for (size_t i = 0; i < bytes; ++i) value = value << 8 | buffer[i];
    return value;
}

size_t TJvID3Stream::writeBigEndian(uint64_t value, size_t bytes) {
    uint8_t buffer[8] = {};
    // The highest byte goes first: 258 in three bytes uses shifts of 16, 8 and 0 and gives 00 01
    // 02.
    for (size_t i = 0; i < bytes; ++i) buffer[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    Write(buffer, bytes);
    return bytes;
}

uint64_t TJvID3Stream::readSyncSafe(size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
        uint8_t b = 0;
        readExact(&b, 1);
        // Each byte carries seven bits and its top bit is ignored: 00 00 02 01 gives 2 * 128 + 1 =
        // 257.
        value = value << 7 | (b & 0x7F);
    }
    return value;
}

size_t TJvID3Stream::writeSyncSafe(uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        const size_t shift = 7 * (bytes - 1 - i);
        // From eleven bytes on the first shifts reach 70 or more, which C++ leaves undefined for a
        // 64-bit value, so those bytes are set to 0. Bits above 7 * bytes are dropped; four bytes
        // hold 28 bits.
        const uint8_t b = shift < 64 ? static_cast<uint8_t>((value >> shift) & 0x7F) : 0;
        Write(&b, 1);
    }
    return bytes;
}

size_t TJvID3Stream::ReadFixedNumber(uint32_t& value) {
    value = static_cast<uint32_t>(readBigEndian(4));
    return 4;
}

size_t TJvID3Stream::WriteFixedNumber(uint32_t value) {
    return writeBigEndian(value, 4);
}

size_t TJvID3Stream::ReadFixedNumber3(uint32_t& value) {
    value = static_cast<uint32_t>(readBigEndian(3));
    return 3;
}

size_t TJvID3Stream::WriteFixedNumber3(uint32_t value) {
    // Three bytes would silently lose the top byte of a larger value.
    if (value > kLargestV22Number)
        throw std::logic_error("Cannot write value in v2.2; too big");
    return writeBigEndian(value, 3);
}

size_t TJvID3Stream::ReadNumber(uint32_t& value) {
    if (!FReadingFrame)
        ID3Error("Not reading frame");
    value = 0;
    // Only a remainder of exactly four bytes counts as a number; otherwise nothing is consumed and
    // the value stays 0. CanRead also covers a frame that announces more than the buffer holds.
    if (GetBytesTillEndOfFrame() != 4 || !CanRead(4))
        return 0;
    return ReadFixedNumber(value);
}

size_t TJvID3Stream::ReadSyncSafeInteger(uint32_t& value) {
    return ReadSyncSafeInteger(value, 4);
}

size_t TJvID3Stream::ReadSyncSafeInteger(uint32_t& value, size_t bytes) {
    // Keeps the low 32 bits; five bytes carry 35, for which the 64-bit overload has room.
    value = static_cast<uint32_t>(readSyncSafe(bytes));
    return bytes;
}

size_t TJvID3Stream::ReadSyncSafeInteger(int64_t& value, size_t bytes) {
    value = static_cast<int64_t>(readSyncSafe(bytes));
    return bytes;
}

size_t TJvID3Stream::WriteSyncSafeInteger(uint32_t value) {
    return writeSyncSafe(value, 4);
}

size_t TJvID3Stream::WriteSyncSafeInteger(uint32_t value, size_t bytes) {
    return writeSyncSafe(value, bytes);
}

size_t TJvID3Stream::WriteSyncSafeInteger(int64_t value, size_t bytes) {
    return writeSyncSafe(static_cast<uint64_t>(value), bytes);
}

size_t TJvID3Stream::ReadLanguage(std::string& language) {
    language.clear();
    // With fewer than three bytes left nothing is consumed and the language stays empty.
    if (!CanRead(kLanguageLength))
        return 0;
    char code[kLanguageLength];
    Read(code, kLanguageLength);
    language = platform::latin1ToUtf8(std::string_view(code, kLanguageLength));
    return kLanguageLength;
}

size_t TJvID3Stream::WriteLanguage(const std::string& language) {
    const std::string code = id3::encodeLatin1(language);
    // The length is tested after encoding, since a character outside ASCII takes more bytes in
    // UTF-8 than in ISO 8859-1.
    if (code.size() != kLanguageLength)
        ID3Error("Language is not of length 3");
    Write(code.data(), code.size());
    return code.size();
}

// Fails in two ways. Without eight digits it returns 0 and leaves the position; with eight digits
// that are no date, such as 20231340, it consumes them, returns 8 and sets the date to 0.
size_t TJvID3Stream::ReadDate(TJvID3DateTime& date) {
    date = 0;
    if (readableBytes() < kDateDigits)
        return 0;
    const uint8_t* p = FBytes.data() + FPosition;
    if (!std::all_of(p, p + kDateDigits, [](uint8_t c) { return c >= '0' && c <= '9'; }))
        return 0;
    // For "20240315" the three calls below give 2024, 3 and 15.
    const auto number = [p](size_t from, size_t count) {
        int n = 0;
        for (size_t i = from; i < from + count; ++i) n = n * 10 + (p[i] - '0');
        return n;
    };
    if (!ID3_TryEncodeDate(number(0, 4), number(4, 2), number(6, 2), date))
        date = 0;
    FPosition += kDateDigits;
    return kDateDigits;
}

size_t TJvID3Stream::WriteDate(TJvID3DateTime date) {
    char text[kDateDigits + 1] = "00000000";  // no date, rather than 30 December 1899
    const TJvID3DateParts d = ID3_DecodeDateTime(date);
    // The clamp holds the year to four digits, so the text always fills exactly eight places;
    // snprintf's closing zero is not written to the stream.
    if (date != 0)
        std::snprintf(text, sizeof text, "%.4d%.2d%.2d", std::clamp(d.Year, 0, 9999), d.Month, d.Day);
    Write(text, kDateDigits);
    return kDateDigits;
}

// ---- texts ----

std::string TJvID3Stream::readRawString() {
    // Tells afterwards whether a zero byte ended the text or the data simply ran out.
    FLastTextTerminated = false;
    if (readableBytes() == 0)
        return {};
    const uint8_t* begin = FBytes.data() + FPosition;
    const size_t available = readableBytes();
    const uint8_t* end = begin + available;
    const uint8_t* zero = std::find(begin, end, 0);
    std::string raw(begin, zero);
    FLastTextTerminated = zero != end;
    // The terminator is consumed but not returned: for "ab", a zero and "c" the result is "ab" and
    // the position moves by 3.
    FPosition += raw.size() + (FLastTextTerminated ? 1 : 0);
    return raw;
}

// The result counts bytes consumed, terminator included, which can differ from the length of the
// text.
size_t TJvID3Stream::ReadStringA(std::string& text) {
    const size_t start = FPosition;
    std::string raw = readRawString();
    // ASCII bytes are the same in both encodings and need no conversion.
    text = platform::isAscii(raw) ? std::move(raw) : platform::latin1ToUtf8(raw);
    return FPosition - start;
}

size_t TJvID3Stream::ReadStringUTF8(std::string& text) {
    const size_t start = FPosition;
    text = id3::encodeUtf8(readRawString());
    return FPosition - start;
}

size_t TJvID3Stream::ReadStringW(std::string& text) {
    const size_t start = FPosition;
    text.clear();
    FLastTextTerminated = false;
    // This default serves UTF-16BE, which has no byte-order mark here; for UTF-16 the mark
    // replaces it.
    bool bigEndian = true;
    if (FSourceEncoding == ienUTF_16) {
        if (!CanRead(2))
            return 0;
        uint8_t mark[2];
        Read(mark, 2);
        bigEndian = mark[0] == 0xFE && mark[1] == 0xFF;
        FLastMarkBigEndian = bigEndian;
        // Some writers leave the byte-order mark out; their text is little-endian,
        // and the two bytes are its first character.
        if (!bigEndian && !(mark[0] == 0xFF && mark[1] == 0xFE))
            FPosition -= 2;
    }
    std::u16string units;
    // A single byte left at the end is no character and stays unread.
    while (CanRead(2)) {
        uint8_t b[2];
        Read(b, 2);
        // In little-endian order the bytes 41 00 give 0x0041, the letter A.
        const auto unit = static_cast<char16_t>(bigEndian ? (b[0] << 8 | b[1]) : (b[1] << 8 | b[0]));
        // The whole unit must be zero, since ASCII letters in UTF-16 contain a zero byte each.
        if (unit == 0) {
            FLastTextTerminated = true;
            break;
        }
        units += unit;
    }
    text = platform::utf16ToUtf8(units);
    return FPosition - start;
}

size_t TJvID3Stream::readEncodedString(std::string& text, bool& unicodeMember) {
    // Tells the caller which member of the pair receives the text: Wide for the three Unicode
    // encodings, Ansi otherwise.
    unicodeMember = FSourceEncoding != ienISO_8859_1;
    switch (FSourceEncoding) {
        case ienISO_8859_1:
            return ReadStringA(text);
        case ienUTF_16:
        case ienUTF_16BE:
            return ReadStringW(text);
        case ienUTF_8:
            return ReadStringUTF8(text);
    }
    unknownEncoding();
}

size_t TJvID3Stream::ReadStringEnc(TJvID3StringPair& pair) {
    bool unicode = false;
    std::string text;
    const size_t n = readEncodedString(text, unicode);
    (unicode ? pair.Wide : pair.Ansi) = std::move(text);
    // Brings the pair into the encoding that ReadEnc reported.
    if (FDestEncoding != FSourceEncoding)
        ConvertPair(pair, FSourceEncoding, FDestEncoding);
    return n;
}

size_t TJvID3Stream::ReadUserString(TJvID3StringPair& first, TJvID3StringPair& second) {
    bool unicode = false;
    std::string a, b;
    size_t n = readEncodedString(a, unicode);
    // A frame that ends after the first text leaves the second one empty.
    if (CanRead(TerminatorSize(FSourceEncoding)))
        n += readEncodedString(b, unicode);
    (unicode ? first.Wide : first.Ansi) = std::move(a);
    (unicode ? second.Wide : second.Ansi) = std::move(b);
    if (FDestEncoding != FSourceEncoding) {
        ConvertPair(first, FSourceEncoding, FDestEncoding);
        ConvertPair(second, FSourceEncoding, FDestEncoding);
    }
    return n;
}

size_t TJvID3Stream::WriteStringA(const std::string& text) {
    const std::string bytes = id3::encodeLatin1(text);
    Write(bytes.data(), bytes.size());
    return bytes.size();
}

size_t TJvID3Stream::WriteStringW(const std::string& text) {
    const std::u16string units = id3::encodeUtf16(text);
    // The mark is written even for an empty text, which then takes 2 bytes; UTF-16BE gets none.
    // "A" becomes FF FE 41 00, or FE FF 00 41 when FBigEndianMark is set.
    const bool withMark = FDestEncoding == ienUTF_16;
    const bool littleEndian = withMark && !FBigEndianMark;
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * units.size() + 2);
    if (withMark)
        bytes.insert(bytes.end(), {littleEndian ? uint8_t{0xFF} : uint8_t{0xFE},
                                   littleEndian ? uint8_t{0xFE} : uint8_t{0xFF}});
    for (char16_t u : units) {
        const auto high = static_cast<uint8_t>(u >> 8), low = static_cast<uint8_t>(u & 0xFF);
        if (littleEndian)
            bytes.insert(bytes.end(), {low, high});
        else
            bytes.insert(bytes.end(), {high, low});
    }
    Write(bytes.data(), bytes.size());
    return bytes.size();
}

size_t TJvID3Stream::WriteStringUTF8(const std::string& text) {
    const std::string bytes = id3::encodeUtf8(text);
    Write(bytes.data(), bytes.size());
    return bytes.size();
}

// Writes no terminator; a caller that needs one calls WriteTerminatorEnc.
size_t TJvID3Stream::WriteStringEnc(const TJvID3StringPair& pair) {
    switch (FDestEncoding) {
        case ienISO_8859_1:
            return WriteStringA(PairToAnsi(pair, FSourceEncoding));
        case ienUTF_16:
        case ienUTF_16BE:
            return WriteStringW(PairToWide(pair, FSourceEncoding));
        case ienUTF_8:
            return WriteStringUTF8(PairToWide(pair, FSourceEncoding));
    }
    unknownEncoding();
}

size_t TJvID3Stream::WriteTerminatorA() {
    const uint8_t zero = 0;
    Write(&zero, 1);
    return 1;
}

size_t TJvID3Stream::WriteTerminatorW() {
    const uint8_t zeros[2] = {};
    Write(zeros, 2);
    return 2;
}

size_t TJvID3Stream::WriteTerminatorEnc() {
    if (FDestEncoding > ienUTF_8)
        unknownEncoding();
    // The width follows the destination encoding: two zero bytes where a character unit takes two,
    // otherwise one.
    return TerminatorSize(FDestEncoding) == 2 ? WriteTerminatorW() : WriteTerminatorA();
}

// The destination picks the writer: only ISO 8859-1 starts from the Ansi form, while UTF-8 and
// both UTF-16 forms start from the wide one.
size_t TJvID3Stream::WriteUserString(const TJvID3StringPair& first, const TJvID3StringPair& second) {
    switch (FDestEncoding) {
        case ienISO_8859_1:
            return WriteUserStringA(PairToAnsi(first, FSourceEncoding), PairToAnsi(second, FSourceEncoding));
        case ienUTF_16:
        case ienUTF_16BE:
            return WriteUserStringW(PairToWide(first, FSourceEncoding), PairToWide(second, FSourceEncoding));
        case ienUTF_8:
            return WriteUserStringUTF8(PairToWide(first, FSourceEncoding),
                                       PairToWide(second, FSourceEncoding));
    }
    unknownEncoding();
}

size_t TJvID3Stream::WriteUserStringA(const std::string& first, const std::string& second) {
    return WriteStringA(first) + WriteTerminatorA() + WriteStringA(second);
}

size_t TJvID3Stream::WriteUserStringW(const std::string& first, const std::string& second) {
    return WriteStringW(first) + WriteTerminatorW() + WriteStringW(second);
}

size_t TJvID3Stream::WriteUserStringUTF8(const std::string& first, const std::string& second) {
    return WriteStringUTF8(first) + WriteTerminatorA() + WriteStringUTF8(second);
}

}  // namespace sv
