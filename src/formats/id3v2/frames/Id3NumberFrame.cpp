/*
 * Holds the content of a text frame as an unsigned number and converts it on demand. NewText
 * parses the leading digits and GetText formats the value again, so anything behind the digits is
 * not kept. Years follow their own rules for formatting, emptiness, validity and version change.
 */
#include "formats/id3v2/frames/Id3NumberFrame.h"

#include <cstdio>
#include <limits>

#include "formats/id3v2/Id3DateConversion.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Frames.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"

namespace sv {
namespace {

constexpr uint32_t kFirstInvalidYear = 10000;

// The number the text begins with, so that a year stored as "2004-05" keeps
// its 2004; larger numbers than the frame holds stop at its largest.
uint32_t leadingNumber(const std::string& text) {
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Capping at each digit keeps the product within 64 bits however long the text is:
        // "99999999999" reaches 4294967295 at its tenth digit and stays there.
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - '0'),
                                   std::numeric_limits<uint32_t>::max());
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

const TJvID3FrameClass TJvID3NumberFrame::Class{"TJvID3NumberFrame", &ID3_CreateFrame<TJvID3NumberFrame>,
                                                &TJvID3CustomTextFrame::CanAddFrame};

void TJvID3NumberFrame::SetValue(uint32_t value) {
    ID3_SetField(*this, FValue, value);
}

TJvID3StringPair TJvID3NumberFrame::GetText() const {
    std::string text;
    if (!IsYear())
        text = std::to_string(FValue);
    else if (FValue != 0) {
        char buffer[16];
        // The year 476 becomes "0476". The largest value has 10 digits, so the buffer has room for
        // it and the final null.
        std::snprintf(buffer, sizeof buffer, "%.4u", FValue);
        text = buffer;
    }
    // Digits read the same in either member, so the text is valid for any encoding of the frame.
    return {text, text};
}

void TJvID3NumberFrame::NewText(const TJvID3StringPair& text) {
    FValue = leadingNumber(PairMember(text, Encoding()));
    UpdateFrameSize();
}

bool TJvID3NumberFrame::GetIsEmpty() const {
    return IsYear() ? FValue == 0 : TJvID3CustomTextFrame::GetIsEmpty();
}

bool TJvID3NumberFrame::CheckFrame(TJvID3HandleError handle) {
    if (!IsYear() || FValue < kFirstInvalidYear)
        return true;
    // The handler receives the reset as a callable; a year reset to 0 makes the frame empty.
    return HandleInvalid(handle,
                         ID3Format("'%d' is an invalid value. Value is too big", {std::to_string(FValue)}),
                         [this] { FValue = 0; });
}

void TJvID3NumberFrame::ChangeToVersion(TJvID3Version version) {
    if (version != ive2_4 || !Controller())
        return;
    if (FrameID() == fiYear)
        ID3_MakeRecordingTime(*Controller());
    TJvID3DateTime date = 0;
    // An original release time that is already present is left alone. The year is capped before
    // the cast because values above 2147483647 do not fit an int. Only the year is known, so the
    // date is set to 1 January.
    if (FrameID() == fiOrigYear && !Controller()->Frames().GetFrameIDs().test(fiOrigReleaseTime) &&
        ID3_TryEncodeDate(static_cast<int>(std::min<uint32_t>(FValue, kFirstInvalidYear)), 1, 1, date))
        TJvID3TimestampFrame::FindOrCreate(Controller(), fiOrigReleaseTime).SetValue(date, 1);
}

TJvID3NumberFrame* TJvID3NumberFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3NumberFrame>(controller, id);
}

TJvID3NumberFrame& TJvID3NumberFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3NumberFrame>(controller, id);
}

}  // namespace sv
