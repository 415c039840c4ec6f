/*
 * Reads, writes, measures, copies and looks up two ID3v2 frames that carry a play count. Both
 * parse the count through readCounter, which consumes whatever is left of the frame, so the count
 * has to be the last field read. Both write it back as a fixed number, and GetFrameSize has to
 * agree with the bytes that WriteFrame puts out. A play counter is admitted only while its frame
 * ID is not yet taken, while popularimeters may repeat and are told apart by their e-mail address.
 */
#include "formats/id3v2/frames/Id3CounterFrames.h"

#include <limits>

#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/frames/Id3WholeFields.h"

namespace sv {
namespace {

// The shortest count accepted on reading, and also the size reckoned for the count on writing.
constexpr int64_t kCounterBytes = 4;

// The counter fills the rest of the frame: 4 bytes or more, as counts grow.
// A count larger than the field holds is kept as the largest it can hold
// rather than read as 0; fewer than 4 bytes are no count.
uint32_t readCounter(TJvID3Stream& stream) {
    if (stream.GetBytesTillEndOfFrame() < kCounterBytes)
        return 0;
    uint64_t value = 0;
    uint8_t byte = 0;
    // Bytes come most significant first. The value is shifted only while it is at most 0xFFFFFF;
    // beyond that a shift would pass 32 bits, so it sticks at 0xFFFFFFFF. The bytes 00 00 00 01 00
    // give 256, while 01 00 00 00 00 stand at 0x01000000 after four bytes and end at the largest
    // count.
    while (stream.Read(&byte, 1) == 1)
        value = value > (std::numeric_limits<uint32_t>::max() >> 8) ? std::numeric_limits<uint32_t>::max()
                                                                    : value << 8 | byte;
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

// ---- TJvID3PlayCounterFrame ----

const TJvID3FrameClass TJvID3PlayCounterFrame::Class{
    "TJvID3PlayCounterFrame", &ID3_CreateFrame<TJvID3PlayCounterFrame>, &TJvID3PlayCounterFrame::CanAddFrame};

void TJvID3PlayCounterFrame::SetCounter(uint32_t counter) {
    ID3_SetField(*this, FCounter, counter);
}

void TJvID3PlayCounterFrame::ReadFrame() {
    FCounter = readCounter(GetStream());
}

void TJvID3PlayCounterFrame::WriteFrame() {
    GetStream().WriteFixedNumber(FCounter);
}

uint32_t TJvID3PlayCounterFrame::GetFrameSize(TJvID3Encoding) const {
    // The size stays the same even when the count was read from a longer field, since it is held
    // in 32 bits. The encoding plays no part because the frame has no text.
    return kCounterBytes;
}

void TJvID3PlayCounterFrame::Assign(const TJvID3Frame& source) {
    // A source of another frame type leaves the count as it was, but the base part is assigned in
    // either case.
    if (const auto* counter = dynamic_cast<const TJvID3PlayCounterFrame*>(&source))
        FCounter = counter->FCounter;
    TJvID3Frame::Assign(source);
}

void TJvID3PlayCounterFrame::Clear() {
    FCounter = 0;
    TJvID3Frame::Clear();
}

bool TJvID3PlayCounterFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    return !controller.Frames().FindFrame(id);
}

TJvID3PlayCounterFrame* TJvID3PlayCounterFrame::Find(const TJvID3Controller* controller) {
    return ID3_FindFrame<TJvID3PlayCounterFrame>(controller, fiPlayCounter);
}

TJvID3PlayCounterFrame& TJvID3PlayCounterFrame::FindOrCreate(TJvID3Controller* controller) {
    return ID3_FindOrCreateFrame<TJvID3PlayCounterFrame>(controller, fiPlayCounter);
}

// ---- TJvID3PopularimeterFrame ----

const TJvID3FrameClass TJvID3PopularimeterFrame::Class{"TJvID3PopularimeterFrame",
                                                       &ID3_CreateFrame<TJvID3PopularimeterFrame>,
                                                       &TJvID3PopularimeterFrame::CanAddFrame};

void TJvID3PopularimeterFrame::SetEMailAddress(const std::string& address) {
    ID3_SetField(*this, FEMailAddress, address);
}

void TJvID3PopularimeterFrame::SetRating(uint8_t rating) {
    ID3_SetField(*this, FRating, rating);
}

void TJvID3PopularimeterFrame::SetCounter(uint32_t counter) {
    ID3_SetField(*this, FCounter, counter);
}

void TJvID3PopularimeterFrame::ReadFrame() {
    TJvID3Stream& stream = GetStream();
    // The address ends at its terminator, the rating is one byte and the count takes the
    // remainder. Reading the count any earlier would swallow the fields behind it.
    ReadTerminatedA(stream, FEMailAddress);
    ReadWholeBytes(stream, &FRating, 1);
    FCounter = readCounter(stream);
}

void TJvID3PopularimeterFrame::WriteFrame() {
    TJvID3Stream& stream = GetStream();
    stream.WriteStringA(FEMailAddress);
    // The terminator is written even for an empty address, because reading relies on it to find
    // where the rating starts.
    stream.WriteTerminatorA();
    stream.Write(&FRating, 1);
    stream.WriteFixedNumber(FCounter);
}

uint32_t TJvID3PopularimeterFrame::GetFrameSize(TJvID3Encoding) const {
    // The 2 stands for the address terminator and the rating byte. The address counts by its
    // length in Latin-1, which can differ from the length of the string held: 10 encoded
    // characters give 2 + 4 + 10 = 16 bytes.
    return static_cast<uint32_t>(2 + kCounterBytes + id3::encodeLatin1(FEMailAddress).size());
}

bool TJvID3PopularimeterFrame::GetIsEmpty() const {
    // All three fields have to be unset, so an address with no rating and no plays still counts as
    // content.
    return FRating == 0 && FCounter == 0 && FEMailAddress.empty();
}

bool TJvID3PopularimeterFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    const auto* popularimeter = dynamic_cast<const TJvID3PopularimeterFrame*>(&other);
    // Rating and count take no part, so two frames for one address match even when their values
    // differ. A frame of another type gives a null cast and does not match.
    return popularimeter && popularimeter->FEMailAddress == FEMailAddress;
}

void TJvID3PopularimeterFrame::Assign(const TJvID3Frame& source) {
    if (const auto* popularimeter = dynamic_cast<const TJvID3PopularimeterFrame*>(&source)) {
        FEMailAddress = popularimeter->FEMailAddress;
        FRating = popularimeter->FRating;
        FCounter = popularimeter->FCounter;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3PopularimeterFrame::Clear() {
    FEMailAddress.clear();
    FRating = 0;
    FCounter = 0;
    TJvID3Frame::Clear();
}

TJvID3PopularimeterFrame* TJvID3PopularimeterFrame::Find(const TJvID3Controller* controller) {
    // Asks for position 0 among the popularimeters, whatever address that frame has.
    return ID3_FindFrameAt<TJvID3PopularimeterFrame>(controller, fiPopularimeter, 0);
}

TJvID3PopularimeterFrame* TJvID3PopularimeterFrame::Find(const TJvID3Controller* controller,
                                                         const std::string& address) {
    return ID3_FindFrameWhere<TJvID3PopularimeterFrame>(
        controller, fiPopularimeter,
        [&address](const TJvID3PopularimeterFrame& f) { return f.FEMailAddress == address; });
}

TJvID3PopularimeterFrame& TJvID3PopularimeterFrame::FindOrCreate(TJvID3Controller* controller) {
    return ID3_FindReadOrCreateFrame<TJvID3PopularimeterFrame>(controller, fiPopularimeter);
}

TJvID3PopularimeterFrame& TJvID3PopularimeterFrame::FindOrCreate(TJvID3Controller* controller,
                                                                 const std::string& address) {
    // A frame that is found keeps its rating and count; only a newly added one has its address set
    // here.
    if (TJvID3PopularimeterFrame* frame = Find(controller, address))
        return *frame;
    TJvID3PopularimeterFrame& frame = ID3_AddFrameOf<TJvID3PopularimeterFrame>(controller, fiPopularimeter);
    frame.SetEMailAddress(address);
    return frame;
}

}  // namespace sv
