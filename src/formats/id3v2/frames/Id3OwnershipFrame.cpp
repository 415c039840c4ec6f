/*
 * Reads, writes, sizes and compares a frame made of a price, a date and a seller. The encoding
 * byte comes first in both directions, because it decides how the seller is stored; the price
 * stays ISO-8859-1 whatever that byte says. GetFrameSize has to count just what WriteFrame puts
 * out, so a change to one needs the same change in the other.
 */
#include "formats/id3v2/frames/Id3OwnershipFrame.h"

#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/frames/Id3WholeFields.h"

namespace sv {
namespace {

// The date has a fixed width, so it needs no terminator and adds a constant to the frame size.
constexpr size_t kDateDigits = 8;

}  // namespace

const TJvID3FrameClass TJvID3OwnershipFrame::Class{
    "TJvID3OwnershipFrame", &ID3_CreateFrame<TJvID3OwnershipFrame>, &TJvID3OwnershipFrame::CanAddFrame};

void TJvID3OwnershipFrame::SetSeller(const std::string& text) {
    ID3_SetField(*this, FSeller.Ansi, text);
}

void TJvID3OwnershipFrame::ReadFrame() {
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    ReadTerminatedA(stream, FPricePayed);
    stream.ReadDate(FDateOfPurch);
    // The seller is the last field and runs to the end of the frame, which is why WriteFrame ends
    // it with no terminator.
    stream.ReadStringEnc(FSeller);
}

void TJvID3OwnershipFrame::WriteFrame() {
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    stream.WriteStringA(FPricePayed);
    stream.WriteTerminatorA();
    stream.WriteDate(FDateOfPurch);
    stream.WriteStringEnc(FSeller);
}

uint32_t TJvID3OwnershipFrame::GetFrameSize(TJvID3Encoding destination) const {
    // The 2 is the encoding byte and the terminator of the price. Price "USD10" and seller "Shop",
    // both in ISO-8859-1, give 2 + 8 + 5 + 4 = 19. The price is measured after conversion, as a
    // character outside ASCII takes more bytes in UTF-8 than in the file.
    return static_cast<uint32_t>(2 + kDateDigits + id3::encodeLatin1(FPricePayed).size() +
                                 PairByteSize(FSeller, Encoding(), destination));
}

bool TJvID3OwnershipFrame::GetIsEmpty() const {
    return FPricePayed.empty() && FDateOfPurch == 0 && PairIsEmpty(FSeller, Encoding());
}

bool TJvID3OwnershipFrame::SupportsVersion(TJvID3Version version) const {
    return version == ive2_3 || version == ive2_4;
}

void TJvID3OwnershipFrame::Assign(const TJvID3Frame& source) {
    // A source of another type fails the cast; then only the base class copies what it knows.
    if (const auto* ownership = dynamic_cast<const TJvID3OwnershipFrame*>(&source)) {
        FPricePayed = ownership->FPricePayed;
        FDateOfPurch = ownership->FDateOfPurch;
        FSeller = ownership->FSeller;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3OwnershipFrame::Clear() {
    FPricePayed.clear();
    FDateOfPurch = 0;
    ClearPair(FSeller);
    TJvID3Frame::Clear();
}

bool TJvID3OwnershipFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    // One frame of this id per controller: a second is refused while the first is there.
    return !controller.Frames().FindFrame(id);
}

TJvID3OwnershipFrame* TJvID3OwnershipFrame::Find(const TJvID3Controller* controller) {
    return ID3_FindFrame<TJvID3OwnershipFrame>(controller, fiOwnership);
}

TJvID3OwnershipFrame& TJvID3OwnershipFrame::FindOrCreate(TJvID3Controller* controller) {
    return ID3_FindOrCreateFrame<TJvID3OwnershipFrame>(controller, fiOwnership);
}

}  // namespace sv
