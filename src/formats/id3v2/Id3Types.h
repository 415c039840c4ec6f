#pragma once
// Enumerations shared by the whole ID3v2 engine. Ordinals are stored in tags
// and tables, so their order is fixed.
#include <cstdint>
#include <initializer_list>

namespace sv {

enum TJvID3Version : uint8_t { iveLowerThan2_2, ive2_2, ive2_3, ive2_4, iveHigherThan2_4 };
enum TJvID3ForceVersion : uint8_t { ifvDontCare, ifv2_2, ifv2_3, ifv2_4 };

// The ordinal is the text-encoding byte that begins most frames.
enum TJvID3Encoding : uint8_t { ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8 };
enum TJvID3ForceEncoding : uint8_t { ifeDontCare, ifeISO_8859_1, ifeUTF_16, ifeUTF_16BE, ifeUTF_8 };

enum TJvID3FrameHeaderFlag : uint8_t {
    fhfOnTagAlterDiscardFrame,
    fhfOnFileAlterDiscardFrame,
    fhfReadOnly,
    fhfIsCompressed,
    fhfIsEncrypted,
    fhfContainsGroupInformation,
    fhfUnsynchronisationApplied,
    fhfDataLengthIndicator
};

enum TJvID3HeaderFlag : uint8_t {
    hfUnsynchronisation,
    hfExtendedHeader,
    hfExperimentalIndicator,
    hfFooterPresent
};

enum TJvID3HandleError : uint8_t { heAutoCorrect, heRaise, heBoolean };
enum TJvID3Event : uint8_t { ideFrameChange, ideID3Change, ideFrameListChange };
enum TJvID3ControllerState : uint8_t { icsReading, icsWriting, icsUsingTempStream };

// A set of a small enumeration, bit n for ordinal n (the on-disk form of the
// frame header flags).
template <typename E>
class TJvID3Set {
  public:
    constexpr TJvID3Set() = default;
    constexpr TJvID3Set(std::initializer_list<E> items) {
        for (E e : items) Include(e);
    }
    static constexpr TJvID3Set FromBits(uint32_t bits) {
        TJvID3Set s;
        s.FBits = bits;
        return s;
    }
    constexpr bool Contains(E e) const { return (FBits >> static_cast<unsigned>(e)) & 1u; }
    constexpr void Include(E e) { FBits |= 1u << static_cast<unsigned>(e); }
    constexpr void Exclude(E e) { FBits &= ~(1u << static_cast<unsigned>(e)); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TJvID3Set operator&(TJvID3Set o) const { return FromBits(FBits & o.FBits); }
    constexpr TJvID3Set operator|(TJvID3Set o) const { return FromBits(FBits | o.FBits); }
    constexpr bool operator==(const TJvID3Set&) const = default;

  private:
    uint32_t FBits = 0;
};

using TJvID3Encodings = TJvID3Set<TJvID3Encoding>;
using TJvID3FrameHeaderFlags = TJvID3Set<TJvID3FrameHeaderFlag>;
using TJvID3ControllerStates = TJvID3Set<TJvID3ControllerState>;
using TJvID3HeaderFlags = TJvID3Set<TJvID3HeaderFlag>;

// How a frame read from a tag stored its texts. A changed frame keeps that
// form where its version allows, so that an edit of the same length writes a
// frame of the same length and the frames after it stay where they are.
struct TJvID3TextForm {
    bool Read = false;         // the frame was read from a tag: the fields below hold
    bool HasEncoding = false;  // it has an encoding byte
    TJvID3Encoding Encoding = ienISO_8859_1;
    bool BigEndianMark = false;  // UTF-16 marked FE FF
    bool Terminated = false;     // its last text ends with a terminator
};

constexpr TJvID3Version CForceVersionToVersion[] = {ive2_3, ive2_2, ive2_3, ive2_4};
constexpr TJvID3Encoding CForceEncodingToEncoding[] = {ienISO_8859_1, ienISO_8859_1, ienUTF_16, ienUTF_16BE,
                                                       ienUTF_8};

// Dates travel as day numbers counted from 30 December 1899 with the time of
// day as the fraction, the form the tag frames compute with; 0 means no date.
using TJvID3DateTime = double;

}  // namespace sv
