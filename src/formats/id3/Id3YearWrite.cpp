#include "formats/id3/Id3YearWrite.h"

#include <cstdio>
#include <optional>

#include "formats/id3v2/Id3DateConversion.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"
#include "formats/records/Id3TagTexts.h"
#include "platform/FileError.h"

namespace sv {
namespace {

constexpr int kDayFields = 3;
constexpr int kHourFields = 4;

// The date the tag shows its year from: the frame of its version first.
std::optional<TJvID3FieldDate> shownDate(const TJvID3v2& id3v2, TJvID3Version version) {
    std::optional<TJvID3FieldDate> recording;
    if (const auto* frame = TJvID3TimestampFrame::Find(&id3v2, fiRecordingTime); frame && frame->Value() != 0)
        recording = TJvID3FieldDate{frame->Value(), frame->Fields()};
    const std::optional<TJvID3FieldDate> years = ID3_DateOfYearFrames(id3v2);
    if (version == ive2_4)
        return recording ? recording : years;
    return years ? years : recording;
}

// The date typed: a whole time stamp with its fields, else its year alone.
TJvID3FieldDate typedDate(TJvID3v2& id3v2, const std::string& text, uint32_t year) {
    TJvID3TimestampFrame stamp(id3v2, fiRecordingTime);
    if (ID3_IsWholeTimestamp(text)) {
        stamp.NewText({text, text});
        return {stamp.Value(), stamp.Fields()};
    }
    TJvID3FieldDate date;
    if (ID3_TryEncodeDate(static_cast<int>(year), 1, 1, date.Value))
        date.Fields = 1;
    return date;
}

int indexOfFirst(const TJvID3Frames& frames, TJvID3FrameID id) {
    for (int i = 0; i < frames.GetCount(); ++i)
        if (frames.GetFrame(i)->FrameID() == id)
            return i;
    return -1;
}

// The frame of `id` the date goes into: the first one, else a new one where
// the first frame of `replaced` stood.
template <class Frame>
Frame& frameInPlaceOf(TJvID3v2& id3v2, TJvID3FrameID id, TJvID3FrameID replaced) {
    if (Frame* frame = Frame::Find(&id3v2, id))
        return *frame;
    const int place = indexOfFirst(id3v2.Frames(), replaced);
    Frame& added = Frame::FindOrCreate(&id3v2, id);
    if (place >= 0)
        id3v2.Frames().SetFrameIndex(&added, place);
    return added;
}

void dropFrames(TJvID3v2& id3v2, TJvID3FrameID id, const TJvID3Frame* kept) {
    id3v2.Frames().DeleteWhere([&](const TJvID3Frame& f) { return f.FrameID() == id && &f != kept; });
}

std::string twoByTwo(int a, int b) {
    char text[8];
    std::snprintf(text, sizeof text, "%.2d%.2d", a, b);
    return text;
}

// TDAT or TIME holding `text`, a new one after `before`; gone when the date
// has no such part. The frame the next part follows.
TJvID3Frame& setDatePart(TJvID3v2& id3v2, TJvID3FrameID id, bool holds, const std::string& text,
                         TJvID3Frame& before) {
    if (!holds) {
        dropFrames(id3v2, id, nullptr);
        return before;
    }
    TJvID3TextFrame* frame = TJvID3TextFrame::Find(&id3v2, id);
    if (!frame) {
        frame = &TJvID3TextFrame::FindOrCreate(&id3v2, id);
        id3v2.Frames().PlaceAfter(frame, &before);
    }
    frame->SetText(text);
    dropFrames(id3v2, id, frame);
    return *frame;
}

}  // namespace

void WriteID3v2Year(TJvID3v2& id3v2, const std::string& fileName, const std::string& year,
                    TJvID3Version version) {
    const uint32_t number = ID3v2YearForFile(fileName, year);
    const bool v24 = version == ive2_4;
    // The recording time holds the year as typed ("2004", "2004-05-03"), whole.
    if (v24 && !year.empty() && !ID3_IsWholeTimestamp(year))
        throw platform::FileError(fileName, "the year \"" + year + "\" is no date of an ID3v2.4 tag");
    TJvID3FieldDate date = typedDate(id3v2, year, number);
    // The old year alone keeps the day and time the tag holds with it.
    const std::optional<TJvID3FieldDate> old = shownDate(id3v2, version);
    const bool sameYear =
        date.Fields == 1 && old && ID3_DecodeDateTime(old->Value).Year == static_cast<int>(number);
    if (sameYear)
        date = *old;
    if (v24) {
        auto& frame = frameInPlaceOf<TJvID3TimestampFrame>(id3v2, fiRecordingTime, fiYear);
        if (sameYear)
            frame.SetValue(date.Value, date.Fields);
        else {
            frame.NewText({year, year});
            frame.Changed();
        }
        dropFrames(id3v2, fiRecordingTime, &frame);
        for (const TJvID3FrameID id : {fiYear, fiDate, fiTime}) dropFrames(id3v2, id, nullptr);
        return;
    }
    auto& frame = frameInPlaceOf<TJvID3NumberFrame>(id3v2, fiYear, fiRecordingTime);
    frame.SetValue(number);  // 0 removes the frame at commit
    dropFrames(id3v2, fiYear, &frame);
    dropFrames(id3v2, fiRecordingTime, nullptr);
    const TJvID3DateParts parts = ID3_DecodeDateTime(date.Value);
    TJvID3Frame& day = setDatePart(id3v2, fiDate, number != 0 && date.Fields >= kDayFields,
                                   twoByTwo(parts.Day, parts.Month), frame);
    setDatePart(id3v2, fiTime, number != 0 && date.Fields >= kHourFields, twoByTwo(parts.Hour, parts.Minute),
                day);
}

}  // namespace sv
