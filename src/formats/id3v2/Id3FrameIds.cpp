/*
 * Translates ID3v2 frame IDs between their stored text and TJvID3FrameID, and gives each ID the
 * kind of frame that represents it. One constexpr table, indexed by the enum value, is the source
 * of it all: going from an ID to its text or kind is a plain array access. Going from text to an
 * ID uses two indexes derived from that table at compile time, one per ID length, each sorted by a
 * packed numeric key and searched by bisection. Converting an ID text to the other length chains
 * the two directions, after trying a small list of pairs the table cannot convert. Everything here
 * is constant data, so no call depends on an earlier one.
 */
#include "formats/id3v2/Id3FrameIds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "formats/id3v2/Id3Error.h"

namespace sv {
namespace {

// One table row. An empty form keeps the row out of the index for that length and makes
// ID3_FrameIDToString answer with NUL characters.
struct FrameIDRow {
    std::string_view v22;  // empty: no ID3v2.2 form
    std::string_view v23;  // empty: no ID3v2.3/2.4 form
    TJvID3FrameKind kind;
};

// A row's position is its TJvID3FrameID value, so rows must stay in the exact order of the enum;
// the trailing names are only comments and the compiler does not compare them. A row too many
// fails to compile, but a missing one shifts those after it and leaves an empty Skip row at the
// end without any error. A new ID therefore needs its enumerator, its row at the same position and
// a higher kID3FrameIDCount together.
constexpr FrameIDRow kFrameIDs[kID3FrameIDCount] = {
    {"", "", TJvID3FrameKind::Skip},                    // fiErrorFrame
    {"", "", TJvID3FrameKind::Skip},                    // fiPaddingFrame
    {"", "", TJvID3FrameKind::Skip},                    // fiUnknownFrame
    {"CRA", "AENC", TJvID3FrameKind::AudioEncryption},  // fiAudioCrypto
    {"PIC", "APIC", TJvID3FrameKind::Picture},          // fiPicture
    {"", "ASPI", TJvID3FrameKind::Skip},                // fiAudioSeekPoint
    {"COM", "COMM", TJvID3FrameKind::Content},          // fiComment
    {"", "COMR", TJvID3FrameKind::Skip},                // fiCommercial
    {"", "ENCR", TJvID3FrameKind::Skip},                // fiCryptoReg
    {"", "EQU2", TJvID3FrameKind::Skip},                // fiEqualization2
    {"EQU", "EQUA", TJvID3FrameKind::Skip},             // fiEqualization
    {"ETC", "ETCO", TJvID3FrameKind::Skip},             // fiEventTiming
    {"GEO", "GEOB", TJvID3FrameKind::GeneralObj},       // fiGeneralObject
    {"", "GRID", TJvID3FrameKind::Skip},                // fiGroupingReg
    {"IPL", "IPLS", TJvID3FrameKind::DoubleList},       // fiInvolvedPeople
    {"LNK", "LINK", TJvID3FrameKind::Skip},             // fiLinkedInfo
    {"MCI", "MCDI", TJvID3FrameKind::Binary},           // fiCDID
    {"MLL", "MLLT", TJvID3FrameKind::Skip},             // fiMPEGLookup
    {"", "OWNE", TJvID3FrameKind::Ownership},           // fiOwnership
    {"", "PRIV", TJvID3FrameKind::Skip},                // fiPrivate
    {"CNT", "PCNT", TJvID3FrameKind::PlayCounter},      // fiPlayCounter
    {"POP", "POPM", TJvID3FrameKind::Popularimeter},    // fiPopularimeter
    {"", "POSS", TJvID3FrameKind::Skip},                // fiPositionsync
    {"BUF", "RBUF", TJvID3FrameKind::Skip},             // fiBufferSize
    {"", "RVA2", TJvID3FrameKind::Skip},                // fiVolumeAdj2
    {"RVA", "RVAD", TJvID3FrameKind::Skip},             // fiVolumeAdj
    {"REV", "RVRB", TJvID3FrameKind::Skip},             // fiReverb
    {"", "SEEK", TJvID3FrameKind::Skip},                // fiSeekFrame
    {"", "SIGN", TJvID3FrameKind::Skip},                // fiSignature
    {"SLT", "SYLT", TJvID3FrameKind::Skip},             // fiSyncedLyrics
    {"STC", "SYTC", TJvID3FrameKind::Skip},             // fiSyncedTempo
    {"TAL", "TALB", TJvID3FrameKind::Text},             // fiAlbum
    {"TBP", "TBPM", TJvID3FrameKind::Number},           // fiBPM
    {"TCM", "TCOM", TJvID3FrameKind::SimpleList},       // fiComposer
    {"TCO", "TCON", TJvID3FrameKind::SimpleList},       // fiContentType
    {"TCR", "TCOP", TJvID3FrameKind::Text},             // fiCopyright
    {"TDA", "TDAT", TJvID3FrameKind::Text},             // fiDate
    {"", "TDEN", TJvID3FrameKind::Timestamp},           // fiEncodingTime
    {"TDY", "TDLY", TJvID3FrameKind::Number},           // fiPlaylistDelay
    {"", "TDOR", TJvID3FrameKind::Timestamp},           // fiOrigReleaseTime
    {"", "TDRC", TJvID3FrameKind::Timestamp},           // fiRecordingTime
    {"", "TDRL", TJvID3FrameKind::Timestamp},           // fiReleaseTime
    {"", "TDTG", TJvID3FrameKind::Timestamp},           // fiTaggingTime
    {"", "TIPL", TJvID3FrameKind::DoubleList},          // fiInvolvedPeople2
    {"TEN", "TENC", TJvID3FrameKind::Text},             // fiEncodedBy
    {"TXT", "TEXT", TJvID3FrameKind::SimpleList},       // fiLyricist
    {"TFT", "TFLT", TJvID3FrameKind::Text},             // fiFileType
    {"TIM", "TIME", TJvID3FrameKind::Text},             // fiTime
    {"TT1", "TIT1", TJvID3FrameKind::Text},             // fiContentGroup
    {"TT2", "TIT2", TJvID3FrameKind::Text},             // fiTitle
    {"TT3", "TIT3", TJvID3FrameKind::Text},             // fiSubTitle
    {"TKE", "TKEY", TJvID3FrameKind::Text},             // fiInitialKey
    {"TLA", "TLAN", TJvID3FrameKind::SimpleList},       // fiLanguage
    {"TLE", "TLEN", TJvID3FrameKind::Number},           // fiSongLen
    {"", "TMCL", TJvID3FrameKind::DoubleList},          // fiMusicianCreditList
    {"TMT", "TMED", TJvID3FrameKind::Text},             // fiMediaType
    {"", "TMOO", TJvID3FrameKind::Text},                // fiMood
    {"TOT", "TOAL", TJvID3FrameKind::Text},             // fiOrigAlbum
    {"TOF", "TOFN", TJvID3FrameKind::Text},             // fiOrigFileName
    {"TOL", "TOLY", TJvID3FrameKind::SimpleList},       // fiOrigLyricist
    {"TOA", "TOPE", TJvID3FrameKind::SimpleList},       // fiOrigArtist
    {"TOR", "TORY", TJvID3FrameKind::Number},           // fiOrigYear
    {"", "TOWN", TJvID3FrameKind::Text},                // fiFileOwner
    {"TP1", "TPE1", TJvID3FrameKind::SimpleList},       // fiLeadArtist
    {"TP2", "TPE2", TJvID3FrameKind::Text},             // fiBand
    {"TP3", "TPE3", TJvID3FrameKind::Text},             // fiConductor
    {"TP4", "TPE4", TJvID3FrameKind::Text},             // fiMixArtist
    {"TPA", "TPOS", TJvID3FrameKind::Text},             // fiPartInSet
    {"", "TPRO", TJvID3FrameKind::Text},                // fiProducedNotice
    {"TPB", "TPUB", TJvID3FrameKind::Text},             // fiPublisher
    {"TRK", "TRCK", TJvID3FrameKind::Text},             // fiTrackNum
    {"TRD", "TRDA", TJvID3FrameKind::Text},             // fiRecordingDates
    {"TRN", "TRSN", TJvID3FrameKind::Text},             // fiNetRadioStation
    {"TRO", "TRSO", TJvID3FrameKind::Text},             // fiNetRadioOwner
    {"TSI", "TSIZ", TJvID3FrameKind::Number},           // fiSize
    {"", "TSOA", TJvID3FrameKind::Text},                // fiAlbumSortOrder
    {"", "TSOP", TJvID3FrameKind::Text},                // fiPerformerSortOrder
    {"", "TSOT", TJvID3FrameKind::Text},                // fiTitleSortOrder
    {"TRC", "TSRC", TJvID3FrameKind::Text},             // fiISRC
    {"TSS", "TSSE", TJvID3FrameKind::Text},             // fiEncoderSettings
    {"", "TSST", TJvID3FrameKind::Text},                // fiSetSubTitle
    {"TXX", "TXXX", TJvID3FrameKind::User},             // fiUserText
    {"TYE", "TYER", TJvID3FrameKind::Number},           // fiYear
    {"UFI", "UFID", TJvID3FrameKind::Skip},             // fiUniqueFileID
    {"", "USER", TJvID3FrameKind::TermsOfUse},          // fiTermsOfUse
    {"ULT", "USLT", TJvID3FrameKind::Content},          // fiUnsyncedLyrics
    {"WCM", "WCOM", TJvID3FrameKind::URL},              // fiWWWCommercialInfo
    {"WCP", "WCOP", TJvID3FrameKind::URL},              // fiWWWCopyright
    {"WAF", "WOAF", TJvID3FrameKind::URL},              // fiWWWAudioFile
    {"WAR", "WOAR", TJvID3FrameKind::URL},              // fiWWWArtist
    {"WAS", "WOAS", TJvID3FrameKind::URL},              // fiWWWAudioSource
    {"WRA", "WORS", TJvID3FrameKind::URL},              // fiWWWRadioPage
    {"WPY", "WPAY", TJvID3FrameKind::URL},              // fiWWWPayment
    {"WPB", "WPUB", TJvID3FrameKind::URL},              // fiWWWPublisher
    {"WXX", "WXXX", TJvID3FrameKind::URLUser},          // fiWWWUser
    {"CRM", "", TJvID3FrameKind::Skip},                 // fiMetaCrypto
    {"CDM", "", TJvID3FrameKind::Skip},                 // fiMetaCompression
};

// A frame ID of 3 or 4 characters packed into one number, first character
// highest: among IDs of one length the numbers sort as the texts do, and a
// look-up compares numbers instead of texts.
constexpr uint32_t packedID(std::string_view text) {
    uint32_t key = 0;
    // A three-character ID gets a zero lowest byte: "TT2" becomes 0x54543200, while "TIT2" becomes
    // 0x54495432. The cast to unsigned char keeps a character above 0x7F from being sign-extended
    // over the bytes already packed. Characters past the fourth are ignored, so callers must check
    // the length first.
    for (size_t i = 0; i < 4; ++i)
        key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return key;
}

// Sorting moves entries away from their table position, so each one carries the ID it came from.
struct IDIndexEntry {
    uint32_t key;
    TJvID3FrameID id;
};

// The IDs of one length, sorted for binary search; computed by the compiler.
template <size_t N>
constexpr auto sortedIDs(std::string_view FrameIDRow::*form) {
    // N must equal the number of non-empty forms: a smaller one would overrun the array, and a
    // larger one would leave entries of key 0 that sort to the front.
    std::array<IDIndexEntry, N> out{};
    size_t n = 0;
    for (int i = 0; i < kID3FrameIDCount; ++i)
        if (!(kFrameIDs[i].*form).empty())
            out[n++] = {packedID(kFrameIDs[i].*form), static_cast<TJvID3FrameID>(i)};
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return out;
}

// Uses the same non-empty test as sortedIDs, so its result is the exact array size that function
// fills. It is constexpr because that size is a template argument.
constexpr size_t countForms(std::string_view FrameIDRow::*form) {
    size_t n = 0;
    for (const auto& row : kFrameIDs) n += !(row.*form).empty();
    return n;
}

// One index per length, so that a text is only ever compared with IDs of its own version family.
constexpr auto kSorted3 = sortedIDs<countForms(&FrameIDRow::v22)>(&FrameIDRow::v22);
constexpr auto kSorted4 = sortedIDs<countForms(&FrameIDRow::v23)>(&FrameIDRow::v23);

template <typename Index>
constexpr bool allDistinct(const Index& index) {
    // Comparing neighbours is enough because the index is sorted, which puts equal keys side by
    // side.
    for (size_t i = 1; i < index.size(); ++i)
        if (index[i - 1].key == index[i].key)
            return false;
    return true;
}
// With a duplicate key the search would reach only one of the two rows, and the other ID could be
// written but never recognised when read.
static_assert(allDistinct(kSorted3) && allDistinct(kSorted4), "a frame ID may name one frame kind only");

template <typename Index>
TJvID3FrameID lookUp(const Index& index, std::string_view text) {
    const uint32_t key = packedID(text);
    // Finds the first key not below the wanted one, which may belong to another ID, hence the
    // equality test afterwards. "TS2", for example, lands on the entry of "TSI", the keys differ,
    // and the result is fiUnknownFrame.
    const auto it = std::lower_bound(index.begin(), index.end(), key,
                                     [](const IDIndexEntry& e, uint32_t k) { return e.key < k; });
    return it != index.end() && it->key == key ? it->id : fiUnknownFrame;
}

}  // namespace

std::string ID3_FrameIDToString(TJvID3FrameID id, int size) {
    if (size != 3 && size != 4)
        ID3Error("Frame ID size can only be 3 or 4");
    // The ID indexes the table unchecked here, unlike in ID3_FrameKindOf, so it must be a declared
    // enumerator.
    const std::string_view form = size == 3 ? kFrameIDs[id].v22 : kFrameIDs[id].v23;
    // The NUL text has the requested length, so the result is `size` characters long either way.
    // Callers detect a missing form by its first character, not by emptiness.
    return form.empty() ? std::string(static_cast<size_t>(size), '\0') : std::string(form);
}

TJvID3FrameID ID3_StringToFrameID(std::string_view text) {
    // Has to precede the character check, which would turn NULs into fiErrorFrame. The explicit
    // lengths are needed because a view built from the bare literal would end at its first NUL.
    if (text.empty() || text == std::string_view("\0\0\0", 3) || text == std::string_view("\0\0\0\0", 4))
        return fiPaddingFrame;
    if (text.size() != 3 && text.size() != 4)
        return fiErrorFrame;
    // Separates malformed text from well-formed but unlisted IDs: "Tst" gives fiErrorFrame, while
    // "TST" passes and comes out of the look-up as fiUnknownFrame.
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return fiErrorFrame;
    return text.size() == 3 ? lookUp(kSorted3, text) : lookUp(kSorted4, text);
}

std::string ID3_FrameIDForLength(std::string_view text, size_t length) {
    // Frames of version 2.2 that players write and the table does not name,
    // with the IDs that the later versions give them.
    static constexpr std::pair<std::string_view, std::string_view> kPlayerFrames[] = {
        {"TST", "TSOT"}, {"TSA", "TSOA"}, {"TSP", "TSOP"}, {"TS2", "TSO2"}, {"TSC", "TSOC"},
        {"TCP", "TCMP"}, {"GP1", "GRP1"}, {"MVN", "MVNM"}, {"MVI", "MVIN"}};
    // An ID already of the wanted length is returned unchanged, without any validity check, so
    // unknown IDs survive as they are.
    if (text.size() == length)
        return std::string(text);
    // Searched before the table, which would lose these: "TCP" is unknown to it, and "TSOT" is
    // listed there but without a three-character form. For length 4, "TST" gives "TSOT"; for
    // length 3, "TSOT" gives "TST".
    for (const auto& [short22, long23] : kPlayerFrames)
        if (text == (length == 4 ? short22 : long23))
            return std::string(length == 4 ? long23 : short22);
    const TJvID3FrameID id = ID3_StringToFrameID(text);
    // The length test keeps ID3_FrameIDToString from raising, so an unusable length yields an
    // empty result instead.
    if (id == fiErrorFrame || id == fiPaddingFrame || id == fiUnknownFrame || (length != 3 && length != 4))
        return {};
    const std::string form = ID3_FrameIDToString(id, static_cast<int>(length));
    // Turns the NUL text of a missing form into an empty string: "TT2" gives "TIT2" for length 4,
    // but "CRM" gives nothing there, and neither does "TDRC" for length 3.
    return form.front() == '\0' ? std::string() : form;
}

// The enum's underlying byte can hold values past the last row; those count as Skip, the kind that
// unknown IDs have too.
TJvID3FrameKind ID3_FrameKindOf(TJvID3FrameID id) {
    return id < kID3FrameIDCount ? kFrameIDs[id].kind : TJvID3FrameKind::Skip;
}

}  // namespace sv
