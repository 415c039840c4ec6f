#pragma once
// One text of a frame in its two forms. Both members hold UTF-8 (this
// platform's 8-bit code page is UTF-8): `Ansi` is the form of frames in
// ISO-8859-1, `Wide` the form of frames in the Unicode encodings. The frame's
// encoding says which member is meant; the other is not looked at.
#include <string>

#include "formats/id3v2/Id3Types.h"

namespace sv {

struct TJvID3StringPair {
    std::string Ansi;
    std::string Wide;
    bool operator==(const TJvID3StringPair&) const = default;
};

// Each raises "Unknown encoding" for an encoding value above 3.
const std::string& PairMember(const TJvID3StringPair& pair, TJvID3Encoding encoding);
std::string PairToAnsi(const TJvID3StringPair& pair, TJvID3Encoding encoding);
std::string PairToWide(const TJvID3StringPair& pair, TJvID3Encoding encoding);
void PairFromAnsi(TJvID3StringPair& pair, TJvID3Encoding encoding, const std::string& text);
void ConvertPair(TJvID3StringPair& pair, TJvID3Encoding from, TJvID3Encoding to);
// Characters of the member meant (UTF-16 code units for the wide member).
size_t PairLength(const TJvID3StringPair& pair, TJvID3Encoding encoding);
// Bytes the text takes when written in `destination`, without a terminator;
// always the count the stream's writing produces.
size_t PairByteSize(const TJvID3StringPair& pair, TJvID3Encoding encoding, TJvID3Encoding destination);
size_t TerminatorSize(TJvID3Encoding encoding);
bool PairIsEmpty(const TJvID3StringPair& pair, TJvID3Encoding encoding);
// Every character of the member meant exists in ISO-8859-1.
bool PairFitsLatin1(const TJvID3StringPair& pair, TJvID3Encoding encoding);
// The text of the member meant with its case folded as SamePair folds it:
// equal for any two pairs SamePair finds the same.
std::string PairCaseBlindKey(const TJvID3StringPair& pair, TJvID3Encoding encoding);
// Exact when both are ISO-8859-1, else case-blind on the wide forms.
bool SamePair(const TJvID3StringPair& a, TJvID3Encoding ea, const TJvID3StringPair& b, TJvID3Encoding eb);
void ClearPair(TJvID3StringPair& pair);
// Cuts the member meant to its first `maxChars` characters.
void TruncatePair(TJvID3StringPair& pair, TJvID3Encoding encoding, size_t maxChars);

// The texts in the form each destination encoding writes them.
namespace id3 {
std::string encodeLatin1(const std::string& utf8);
std::u16string encodeUtf16(const std::string& utf8);
std::string encodeUtf8(const std::string& utf8);  // malformed bytes become U+FFFD
}  // namespace id3

}  // namespace sv
