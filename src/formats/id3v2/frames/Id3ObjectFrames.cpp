/*
 * Reads, writes, measures and looks up two ID3v2 frames that wrap binary data: an object with MIME
 * type, file name and description, and audio encryption details with an owner and a preview range.
 * In both, the descriptive fields come first and the data fills the remainder, so the order of
 * reading and writing is fixed. The data belongs to the binary base class, which is why Assign and
 * Clear end by calling it. Keyed lookups go by description or owner, and FindOrCreate adds a frame
 * with that key when none matches.
 */
#include "formats/id3v2/frames/Id3ObjectFrames.h"

#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/frames/Id3WholeFields.h"

namespace sv {
namespace {

// Measures the text as it is written, since its Latin-1 form can differ in length from the string
// held.
size_t latin1Size(const std::string& text) {
    return id3::encodeLatin1(text).size();
}

// A position past the end of the frame gives a negative rest. Without the floor of 0 the cast
// would turn -1 into 4294967295 bytes.
uint32_t restOfFrame(const TJvID3Stream& stream) {
    return static_cast<uint32_t>(std::max<int64_t>(0, stream.GetBytesTillEndOfFrame()));
}

}  // namespace

// ---- TJvID3GeneralObjFrame ----

const TJvID3FrameClass TJvID3GeneralObjFrame::Class{
    "TJvID3GeneralObjFrame", &ID3_CreateFrame<TJvID3GeneralObjFrame>, &TJvID3GeneralObjFrame::CanAddFrame};

void TJvID3GeneralObjFrame::SetMIMEType(const std::string& mimeType) {
    ID3_SetField(*this, FMIMEType, mimeType);
}

void TJvID3GeneralObjFrame::SetFileName(const std::string& text) {
    ID3_SetField(*this, FFileName.Ansi, text);
}

void TJvID3GeneralObjFrame::SetContentDescription(const std::string& text) {
    ID3_SetField(*this, FContentDescription.Ansi, text);
}

void TJvID3GeneralObjFrame::ReadFrame() {
    // The encoding byte has to be read first, as it decides how the file name and description are
    // decoded and where they end. The MIME type does not depend on it.
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    ReadTerminatedA(stream, FMIMEType);
    ReadTerminatedEnc(stream, Encoding(), FFileName);
    ReadTerminatedEnc(stream, Encoding(), FContentDescription);
    ReadData(restOfFrame(stream));
}

void TJvID3GeneralObjFrame::WriteFrame() {
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    stream.WriteStringA(FMIMEType);
    // The MIME type takes the single-byte terminator in every encoding, while the two strings
    // after it take the terminator of the frame's encoding.
    stream.WriteTerminatorA();
    stream.WriteStringEnc(FFileName);
    stream.WriteTerminatorEnc();
    stream.WriteStringEnc(FContentDescription);
    stream.WriteTerminatorEnc();
    // The data is written without a length or an end mark. It runs to the end of the frame, so no
    // field can come after it.
    WriteData();
}

uint32_t TJvID3GeneralObjFrame::GetFrameSize(TJvID3Encoding destination) const {
    // The 2 covers the encoding byte and the MIME type's terminator. In Latin-1, the type
    // "image/png", the file name "a.png", no description and 100 bytes of data give 2 + 9 + 5 + 0
    // + 2 + 100 = 118.
    return static_cast<uint32_t>(2 + latin1Size(FMIMEType) +
                                 PairByteSize(FFileName, Encoding(), destination) +
                                 PairByteSize(FContentDescription, Encoding(), destination) +
                                 2 * TerminatorSize(destination) + Data().size());
}

bool TJvID3GeneralObjFrame::TextFitsLatin1() const {
    // The MIME type is left out because it is written as Latin-1 whatever the frame's encoding.
    return PairFitsLatin1(FFileName, Encoding()) && PairFitsLatin1(FContentDescription, Encoding());
}

bool TJvID3GeneralObjFrame::GetIsEmpty() const {
    return Data().empty() && FMIMEType.empty() && PairIsEmpty(FFileName, Encoding()) &&
           PairIsEmpty(FContentDescription, Encoding());
}

bool TJvID3GeneralObjFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    const auto* object = dynamic_cast<const TJvID3GeneralObjFrame*>(&other);
    // The description alone identifies an object; file name, MIME type and data may differ. Each
    // side is passed with its own encoding, since two frames can hold their text in different
    // members of the pair.
    return object &&
           SamePair(FContentDescription, Encoding(), object->FContentDescription, object->Encoding());
}

std::optional<std::string> TJvID3GeneralObjFrame::DuplicateKey() const {
    // Rests on the same field as SameUniqueIDAs, so a change in what identifies an object concerns
    // both.
    return PairCaseBlindKey(FContentDescription, Encoding());
}

void TJvID3GeneralObjFrame::Assign(const TJvID3Frame& source) {
    // A source of another type leaves these three fields untouched, while the base part is
    // assigned either way.
    if (const auto* object = dynamic_cast<const TJvID3GeneralObjFrame*>(&source)) {
        FMIMEType = object->FMIMEType;
        FFileName = object->FFileName;
        FContentDescription = object->FContentDescription;
    }
    TJvID3BinaryFrame::Assign(source);
}

void TJvID3GeneralObjFrame::Clear() {
    FMIMEType.clear();
    ClearPair(FFileName);
    ClearPair(FContentDescription);
    TJvID3BinaryFrame::Clear();
}

TJvID3GeneralObjFrame* TJvID3GeneralObjFrame::Find(const TJvID3Controller* controller) {
    return ID3_FindFrame<TJvID3GeneralObjFrame>(controller, fiGeneralObject);
}

TJvID3GeneralObjFrame* TJvID3GeneralObjFrame::Find(const TJvID3Controller* controller,
                                                   const std::string& description) {
    // The text sits in one member of the pair, and the encoding passed to SamePair below has to be
    // the one that selects this member.
    const TJvID3StringPair wanted{description, {}};
    return ID3_FindFrameWhere<TJvID3GeneralObjFrame>(
        controller, fiGeneralObject, [&](const TJvID3GeneralObjFrame& f) {
            return SamePair(f.FContentDescription, f.Encoding(), wanted, ienISO_8859_1);
        });
}

TJvID3GeneralObjFrame* TJvID3GeneralObjFrame::FindW(const TJvID3Controller* controller,
                                                    const std::string& description) {
    // The counterpart of Find for wide text: the other member is filled, and so UTF-16 is passed
    // along with it.
    const TJvID3StringPair wanted{{}, description};
    return ID3_FindFrameWhere<TJvID3GeneralObjFrame>(
        controller, fiGeneralObject, [&](const TJvID3GeneralObjFrame& f) {
            return SamePair(f.FContentDescription, f.Encoding(), wanted, ienUTF_16);
        });
}

TJvID3GeneralObjFrame& TJvID3GeneralObjFrame::FindOrCreate(TJvID3Controller* controller) {
    return ID3_FindOrCreateFrame<TJvID3GeneralObjFrame>(controller, fiGeneralObject);
}

TJvID3GeneralObjFrame& TJvID3GeneralObjFrame::FindOrCreate(TJvID3Controller* controller,
                                                           const std::string& description) {
    // A match is returned as it stands, with its data and file name. A new frame gets nothing but
    // the description, so the caller has to fill in the rest.
    if (TJvID3GeneralObjFrame* frame = Find(controller, description))
        return *frame;
    TJvID3GeneralObjFrame& frame = ID3_AddFrameOf<TJvID3GeneralObjFrame>(controller, fiGeneralObject);
    frame.SetContentDescription(description);
    return frame;
}

// ---- TJvID3AudioEncryptionFrame ----

const TJvID3FrameClass TJvID3AudioEncryptionFrame::Class{"TJvID3AudioEncryptionFrame",
                                                         &ID3_CreateFrame<TJvID3AudioEncryptionFrame>,
                                                         &TJvID3AudioEncryptionFrame::CanAddFrame};

void TJvID3AudioEncryptionFrame::SetOwnerID(const std::string& owner) {
    ID3_SetField(*this, FOwnerID, owner);
}

void TJvID3AudioEncryptionFrame::ReadFrame() {
    TJvID3Stream& stream = GetStream();
    ReadTerminatedA(stream, FOwnerID);
    uint8_t preview[4];
    ReadWholeBytes(stream, preview, sizeof preview);
    // Both numbers are 16 bits wide with the high byte first: the bytes 01 2C give 1 * 256 + 44 =
    // 300.
    FPreviewStart = static_cast<uint16_t>(preview[0] << 8 | preview[1]);
    FPreviewLength = static_cast<uint16_t>(preview[2] << 8 | preview[3]);
    ReadData(restOfFrame(stream));
}

void TJvID3AudioEncryptionFrame::WriteFrame() {
    TJvID3Stream& stream = GetStream();
    stream.WriteStringA(FOwnerID);
    stream.WriteTerminatorA();
    // The mirror of ReadFrame: 300 goes out as 1 and 44, because each cast keeps only the low 8
    // bits. Building the bytes by shifts makes the result independent of the machine's byte order.
    const uint8_t preview[4] = {static_cast<uint8_t>(FPreviewStart >> 8), static_cast<uint8_t>(FPreviewStart),
                                static_cast<uint8_t>(FPreviewLength >> 8),
                                static_cast<uint8_t>(FPreviewLength)};
    stream.Write(preview, sizeof preview);
    WriteData();
}

uint32_t TJvID3AudioEncryptionFrame::GetFrameSize(TJvID3Encoding) const {
    // The 5 is the owner's terminator and the four preview bytes. An owner of 10 characters with
    // 100 bytes of data takes 115 bytes.
    return static_cast<uint32_t>(5 + latin1Size(FOwnerID) + Data().size());
}

bool TJvID3AudioEncryptionFrame::GetIsEmpty() const {
    // A preview range without owner or data is enough to make the frame count as filled.
    return Data().empty() && FOwnerID.empty() && FPreviewStart == 0 && FPreviewLength == 0;
}

bool TJvID3AudioEncryptionFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    const auto* encryption = dynamic_cast<const TJvID3AudioEncryptionFrame*>(&other);
    // Preview range and data are not compared. The owner has to match exactly, including upper and
    // lower case.
    return encryption && encryption->FOwnerID == FOwnerID;
}

void TJvID3AudioEncryptionFrame::Assign(const TJvID3Frame& source) {
    if (const auto* encryption = dynamic_cast<const TJvID3AudioEncryptionFrame*>(&source)) {
        FOwnerID = encryption->FOwnerID;
        FPreviewStart = encryption->FPreviewStart;
        FPreviewLength = encryption->FPreviewLength;
    }
    TJvID3BinaryFrame::Assign(source);
}

void TJvID3AudioEncryptionFrame::Clear() {
    FOwnerID.clear();
    FPreviewStart = FPreviewLength = 0;
    TJvID3BinaryFrame::Clear();
}

TJvID3AudioEncryptionFrame* TJvID3AudioEncryptionFrame::Find(const TJvID3Controller* controller,
                                                             const std::string& owner) {
    return ID3_FindFrameWhere<TJvID3AudioEncryptionFrame>(
        controller, fiAudioCrypto,
        [&owner](const TJvID3AudioEncryptionFrame& f) { return f.FOwnerID == owner; });
}

TJvID3AudioEncryptionFrame& TJvID3AudioEncryptionFrame::FindOrCreate(TJvID3Controller* controller,
                                                                     const std::string& owner) {
    // The search uses the same exact comparison as SameUniqueIDAs, so a frame is added only when
    // no existing one has this owner.
    if (TJvID3AudioEncryptionFrame* frame = Find(controller, owner))
        return *frame;
    TJvID3AudioEncryptionFrame& frame = ID3_AddFrameOf<TJvID3AudioEncryptionFrame>(controller, fiAudioCrypto);
    frame.SetOwnerID(owner);
    return frame;
}

}  // namespace sv
