/*
 * Turns the separate year, day-month and hour-minute frames into one date value and a count of how
 * many leading fields are known. A year frame is required. The other two only refine it, and the
 * time counts only on top of a known day. The second function stores the result in a
 * recording-time frame, unless the tag already has one.
 */
#include "formats/id3v2/Id3DateConversion.h"

#include <algorithm>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3TextNumbers.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"

namespace sv {
namespace {

constexpr int kDayFields = 3;
constexpr int kSecondFields = 6;

// The two numbers of a DDMM or HHMM text; `fallback` for one that is no number.
std::pair<int, int> twoNumbers(const TJvID3TextFrame& frame, int fallback) {
    const std::string text = PairToAnsi(frame.GetText(), frame.Encoding());
    const std::string_view view(text);
    // A text shorter than two characters would make substr throw for a start past its end, so the
    // start is capped at the size. "2512" gives 25 and 12, "25" gives 25 and the fallback.
    return {ID3_StrToIntDef(view.substr(0, 2), fallback),
            ID3_StrToIntDef(view.substr(std::min<size_t>(2, view.size()), 2), fallback)};
}

template <typename T>
const T* nonEmptyFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    const auto* frame = dynamic_cast<const T*>(controller.Frames().FindFrame(id));
    return frame && !frame->GetIsEmpty() ? frame : nullptr;
}

}  // namespace

std::optional<TJvID3FieldDate> ID3_DateOfYearFrames(const TJvID3Controller& controller) {
    const auto* year = nonEmptyFrame<TJvID3NumberFrame>(controller, fiYear);
    if (!year)
        return std::nullopt;
    int day = 1, month = 1, fields = 1;
    if (const auto* date = nonEmptyFrame<TJvID3TextFrame>(controller, fiDate)) {
        std::tie(day, month) = twoNumbers(*date, 1);
        fields = kDayFields;
    }
    TJvID3DateTime value = 0;
    // The cap keeps a huge unsigned year from turning negative as an int, and 10000 is still
    // refused by the encoder. A day that does not exist, such as 3102, gives no date at all, not
    // the bare year.
    if (!ID3_TryEncodeDate(static_cast<int>(std::min<uint32_t>(year->Value(), 10000)), month, day, value))
        return std::nullopt;
    TJvID3DateTime timeOfDay = 0;
    if (const auto* time = nonEmptyFrame<TJvID3TextFrame>(controller, fiTime)) {
        const auto [hour, minute] = twoNumbers(*time, 0);
        // A refused time leaves timeOfDay at zero, so the date stands with three fields. An
        // accepted one counts six, with the seconds as zero.
        if (fields == kDayFields && ID3_TryEncodeTime(hour, minute, 0, timeOfDay))
            fields = kSecondFields;
    }
    return TJvID3FieldDate{value + timeOfDay, fields};
}

void ID3_MakeRecordingTime(TJvID3Controller& controller) {
    if (controller.Frames().GetFrameIDs().test(fiRecordingTime))
        return;
    if (const std::optional<TJvID3FieldDate> date = ID3_DateOfYearFrames(controller))
        TJvID3TimestampFrame::FindOrCreate(&controller, fiRecordingTime).SetValue(date->Value, date->Fields);
}

}  // namespace sv
