/*
 * Stores a described text value, with both parts in the encoding named by the frame's first byte.
 * ReadFrame and WriteFrame go through the stream in the order encoding, description, value, and
 * GetFrameSize adds up the same parts for a chosen destination encoding. The checks for emptiness
 * and for Latin-1 look at both parts through the frame's current encoding.
 */
#include "formats/id3v2/frames/Id3UserFrame.h"

#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/frames/Id3WholeFields.h"

namespace sv {

const TJvID3FrameClass TJvID3UserFrame::Class{"TJvID3UserFrame", &ID3_CreateFrame<TJvID3UserFrame>,
                                              &TJvID3UserFrame::CanAddFrame};

void TJvID3UserFrame::SetDescription(const std::string& text) {
    ID3_SetField(*this, FDescription.Ansi, text);
}

void TJvID3UserFrame::SetDescriptionW(const std::string& text) {
    ID3_SetField(*this, FDescription.Wide, text);
}

void TJvID3UserFrame::SetValue(const std::string& text) {
    // Hands over only the Ansi member of the value.
    ID3_SetField(*this, FValue.Ansi, text);
}

void TJvID3UserFrame::ReadFrame() {
    ReadEncoding();
    // Needs the encoding just read, and raises if the description runs to the frame's end, so that
    // a value is not looked for where none can start. The value itself may end with the frame.
    ReadTerminatedEnc(GetStream(), Encoding(), FDescription);
    GetStream().ReadStringEnc(FValue);
}

void TJvID3UserFrame::WriteFrame() {
    WriteEncoding();
    GetStream().WriteUserString(FDescription, FValue);
    // This optional terminator follows the value and must match the doubled terminator in
    // GetFrameSize.
    if (ClosesLastText(false))
        GetStream().WriteTerminatorEnc();
}

uint32_t TJvID3UserFrame::GetFrameSize(TJvID3Encoding destination) const {
    // "mood" and "calm" in Latin-1 take 1 + 4 + 1 + 4 = 10 bytes, or 11 when the value is closed
    // too.
    return static_cast<uint32_t>(1 + PairByteSize(FDescription, Encoding(), destination) +
                                 TerminatorSize(destination) * (ClosesLastText(false) ? 2 : 1) +
                                 PairByteSize(FValue, Encoding(), destination));
}

bool TJvID3UserFrame::TextFitsLatin1() const {
    // One part that does not fit is enough to rule out Latin-1 for the frame, since both share a
    // single encoding byte.
    return PairFitsLatin1(FDescription, Encoding()) && PairFitsLatin1(FValue, Encoding());
}

bool TJvID3UserFrame::GetIsEmpty() const {
    return PairIsEmpty(FDescription, Encoding()) && PairIsEmpty(FValue, Encoding());
}

void TJvID3UserFrame::Assign(const TJvID3Frame& source) {
    // A source of another class leaves both texts unchanged.
    if (const auto* user = dynamic_cast<const TJvID3UserFrame*>(&source)) {
        FDescription = user->FDescription;
        FValue = user->FValue;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3UserFrame::Clear() {
    ClearPair(FDescription);
    ClearPair(FValue);
    TJvID3Frame::Clear();
}

TJvID3UserFrame* TJvID3UserFrame::Find(const TJvID3Controller* controller, int index) {
    return ID3_FindFrameAt<TJvID3UserFrame>(controller, fiUserText, index);
}

TJvID3UserFrame& TJvID3UserFrame::FindOrCreate(TJvID3Controller* controller, int index) {
    if (TJvID3UserFrame* frame = Find(controller, index))
        return *frame;
    // An index beyond the last frame adds one frame and does not fill the gap.
    return ID3_AddFrameOf<TJvID3UserFrame>(controller, fiUserText);
}

}  // namespace sv
