/*
 * Picks the member of a text pair that an encoding calls for, then measures, converts, compares or
 * cuts it. Functions that take an encoding reach the member choice through one check, so a value
 * above 3 raises an error instead of selecting a member. Stored text stays UTF-8; lengths, case
 * folding and cuts work on temporary UTF-16 or ISO-8859-1 forms.
 */
#include "formats/id3v2/Id3StringPair.h"

#include "formats/id3v2/Id3Error.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

void checkEncoding(TJvID3Encoding encoding) {
    if (encoding > ienUTF_8)
        ID3Error("Unknown encoding");
}

bool isUnicode(TJvID3Encoding encoding) {
    checkEncoding(encoding);
    return encoding != ienISO_8859_1;
}

// Simple case folding for the comparison of descriptions: ASCII, Latin-1,
// Greek and Cyrillic capitals.
char16_t foldCase(char16_t c) {
    // Lower case lies 32 above in these ranges: 0xC9 (É) becomes 0xE9 (é). 0xD7 is the
    // multiplication sign, and adding 32 would make it equal to the division sign 0xF7.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    // This Cyrillic block lies 80 below its small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    return c;
}

}  // namespace

namespace id3 {
std::string encodeLatin1(const std::string& utf8) {
    return platform::utf8ToLatin1(utf8);
}
std::u16string encodeUtf16(const std::string& utf8) {
    return platform::utf8ToUtf16(utf8);
}
// Valid text is returned as it is; only malformed text takes the round trip through UTF-16, which
// replaces the bad bytes.
std::string encodeUtf8(const std::string& utf8) {
    return platform::isValidUtf8(utf8) ? utf8 : platform::utf16ToUtf8(platform::utf8ToUtf16(utf8));
}
}  // namespace id3

const std::string& PairMember(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    return isUnicode(encoding) ? pair.Wide : pair.Ansi;
}

std::string PairToAnsi(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    return PairMember(pair, encoding);
}

std::string PairToWide(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    return PairMember(pair, encoding);
}

void PairFromAnsi(TJvID3StringPair& pair, TJvID3Encoding encoding, const std::string& text) {
    (isUnicode(encoding) ? pair.Wide : pair.Ansi) = text;
}

// Copies only when the change crosses between the two members; UTF-16 to UTF-8 leaves the pair
// alone. The source member keeps its text, and Ansi may receive characters that ISO-8859-1 lacks.
void ConvertPair(TJvID3StringPair& pair, TJvID3Encoding from, TJvID3Encoding to) {
    const bool fromUnicode = isUnicode(from), toUnicode = isUnicode(to);
    if (!fromUnicode && toUnicode)
        pair.Wide = pair.Ansi;
    else if (fromUnicode && !toUnicode)
        pair.Ansi = pair.Wide;
}

size_t PairLength(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    return isUnicode(encoding) ? id3::encodeUtf16(pair.Wide).size() : id3::encodeLatin1(pair.Ansi).size();
}

size_t PairByteSize(const TJvID3StringPair& pair, TJvID3Encoding encoding, TJvID3Encoding destination) {
    const std::string& text = PairMember(pair, encoding);
    switch (destination) {
        case ienISO_8859_1:
            return id3::encodeLatin1(text).size();
        case ienUTF_16:
            // The extra 2 is the byte order mark, counted even for empty text: "Ab" takes 6 bytes
            // here and 4 as UTF-16BE.
            return 2 * id3::encodeUtf16(text).size() + 2;
        case ienUTF_16BE:
            return 2 * id3::encodeUtf16(text).size();
        case ienUTF_8:
            return id3::encodeUtf8(text).size();
    }
    ID3Error("Unknown encoding");
}

size_t TerminatorSize(TJvID3Encoding encoding) {
    return isUnicode(encoding) && encoding != ienUTF_8 ? 2 : 1;
}

bool PairIsEmpty(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    return PairMember(pair, encoding).empty();
}

bool PairFitsLatin1(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    return platform::fitsLatin1(PairMember(pair, encoding));
}

// The key holds raw UTF-16 units in the machine's byte order, so it serves for comparison, not
// display. Two ISO-8859-1 texts differing only in case share a key although SamePair tells them
// apart.
std::string PairCaseBlindKey(const TJvID3StringPair& pair, TJvID3Encoding encoding) {
    std::u16string units = id3::encodeUtf16(PairToWide(pair, encoding));
    for (char16_t& unit : units) unit = foldCase(unit);
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
}

bool SamePair(const TJvID3StringPair& a, TJvID3Encoding ea, const TJvID3StringPair& b, TJvID3Encoding eb) {
    if (!isUnicode(ea) && !isUnicode(eb))
        return a.Ansi == b.Ansi;
    std::u16string x = id3::encodeUtf16(PairToWide(a, ea)), y = id3::encodeUtf16(PairToWide(b, eb));
    // Folding maps one unit to one unit, so unequal lengths cannot match, and the loop may index
    // both texts by one counter.
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (foldCase(x[i]) != foldCase(y[i]))
            return false;
    return true;
}

void ClearPair(TJvID3StringPair& pair) {
    pair = {};
}

void TruncatePair(TJvID3StringPair& pair, TJvID3Encoding encoding, size_t maxChars) {
    std::string& text = isUnicode(encoding) ? pair.Wide : pair.Ansi;
    std::u16string units = id3::encodeUtf16(text);
    if (units.size() <= maxChars)
        return;
    // Characters outside the basic plane take two units; never keep half of one.
    const bool splitsPair = units[maxChars - 1] >= 0xD800 && units[maxChars - 1] <= 0xDBFF;
    // With maxChars 3, "ab" plus an emoji has 4 units and the third is a high surrogate, so 2
    // units remain.
    units.resize(maxChars - (splitsPair ? 1 : 0));
    text = platform::utf16ToUtf8(units);
}

}  // namespace sv
