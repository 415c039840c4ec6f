/*
 * Turns the text of a version 2.4 time frame into a date value plus a count of the fields it was
 * given with, and back again. NewText parses through parseTimestamp, GetText writes through
 * formatTimestamp, and the pair FValue and FFields carries the state between them, so that "2004"
 * comes back as "2004" and not as a full date. A value of 0 stands for no date throughout. When
 * the tag goes to version 2.2 or 2.3, ChangeToVersion derives the older year, date and time frames
 * from the same pair.
 */
#include "formats/id3v2/frames/Id3TimestampFrame.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3Frames.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"

namespace sv {
namespace {

// Longer text is cut to this length before parsing; its date is still used, but the stamp does not
// count as whole.
constexpr size_t kLongestTimestamp = 19;  // yyyy-MM-ddTHH:mm:ss
constexpr int kFieldCount = 6;
// 1-based positions of the separators that end each field
constexpr std::array<size_t, kFieldCount> kFieldEnds = {5, 8, 11, 14, 17, 20};
constexpr int kDayFields = 3, kHourFields = 4;

// Fields is how many leading fields Value was built from, and is 0 whenever Value is 0.
struct ParsedTimestamp {
    TJvID3DateTime Value = 0;
    int Fields = 0;
    bool Whole = false;
};

// The date and time of the first `fields` fields; 0 when they are no date or time.
TJvID3DateTime dateTimeOf(const std::array<int, kFieldCount>& field, int fields) {
    // Month and day fall back to 1 and the minor time fields to 0, so "2004" is encoded as
    // 2004-01-01. The field count has to travel with the value, since the value alone cannot tell
    // the two apart.
    const auto given = [&](int index, int absent) { return index < fields ? field[index] : absent; };
    TJvID3DateTime date = 0, timeOfDay = 0;
    if (!ID3_TryEncodeDate(field[0], given(1, 1), given(2, 1), date))
        return 0;
    // The time is checked only when an hour is among the fields, so a plain date cannot fail on
    // it.
    if (fields > kDayFields && !ID3_TryEncodeTime(field[3], given(4, 0), given(5, 0), timeOfDay))
        return 0;
    return date + timeOfDay;
}

// A stamp whose later fields are no valid date or time ("2004-13",
// "2004-05-06T25:00") keeps its valid leading fields, as other readers show
// its year.
ParsedTimestamp parseTimestamp(std::string_view text) {
    const bool tooLong = text.size() > kLongestTimestamp;
    text = text.substr(0, kLongestTimestamp);
    std::array<int, kFieldCount> field = {0, 1, 1, 0, 0, 0};
    int assigned = 0, running = 0;
    size_t position = 1;
    for (; position <= text.size(); ++position) {
        // A field is stored only on reaching its end position. In "2004-05" the year is stored at
        // position 5, and the text then runs out at position 8 with 5 still in running.
        if (assigned < kFieldCount && position == kFieldEnds[assigned]) {
            field[assigned++] = running;
            running = 0;
            continue;
        }
        const char c = text[position - 1];
        if (c < '0' || c > '9')
            break;
        running = running * 10 + (c - '0');
    }
    // Stores the last field when the text ran out exactly at its end, as no separator follows to
    // do it. After a break on a non-digit the position is never a field end, so a half-read field
    // such as the month in "2004-0x" is dropped.
    if (assigned < kFieldCount && position == kFieldEnds[assigned])
        field[assigned++] = running;

    ParsedTimestamp parsed;
    // Retries with one field fewer until the rest is valid. "2004-05-06T25:00" has 5 fields, fails
    // with 5 and 4, and gives the date with 3; as 3 is not 5, it is not whole. With no field at
    // all Value stays 0, which also keeps the index assigned - 1 below from being used.
    for (int fields = assigned; fields > 0 && parsed.Value == 0; --fields) {
        parsed.Value = dateTimeOf(field, fields);
        parsed.Fields = parsed.Value == 0 ? 0 : fields;
    }
    // Whole: the text ends where its last field does, and every field is valid.
    parsed.Whole = parsed.Value != 0 && parsed.Fields == assigned && !tooLong &&
                   position == kFieldEnds[static_cast<size_t>(assigned - 1)];
    return parsed;
}

std::string formatTimestamp(TJvID3DateTime value, int fields) {
    const TJvID3DateParts p = ID3_DecodeDateTime(value);
    // The cap keeps the year at four digits, on which the field positions of the parser depend.
    const int parts[kFieldCount] = {std::min(p.Year, 9999), p.Month, p.Day, p.Hour, p.Minute, p.Second};
    static constexpr const char* kFormats[kFieldCount] = {"%.4d",  "-%.2d", "-%.2d",
                                                          "T%.2d", ":%.2d", ":%.2d"};
    std::string text;
    // Each format brings its own leading separator, so stopping after any field leaves no trailing
    // one: 2 fields give "2004-05". The caller must pass no more than kFieldCount.
    for (int i = 0; i < fields; ++i) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, kFormats[i], parts[i]);
        text += buffer;
    }
    return text;
}

}  // namespace

bool ID3_IsWholeTimestamp(std::string_view text) {
    return parseTimestamp(text).Whole;
}

const TJvID3FrameClass TJvID3TimestampFrame::Class{
    "TJvID3TimestampFrame", &ID3_CreateFrame<TJvID3TimestampFrame>, &TJvID3CustomTextFrame::CanAddFrame};

// A new date drops the old precision: 0 makes Fields() choose it from the value.
void TJvID3TimestampFrame::SetValue(TJvID3DateTime value) {
    // The same date keeps the precision it was read with.
    if (value != FValue)
        SetValue(value, 0);
}

void TJvID3TimestampFrame::SetValue(TJvID3DateTime value, int fields) {
    // The clamp keeps FFields within the format table that formatTimestamp indexes.
    fields = std::clamp(fields, 0, kFieldCount);
    // A change of precision alone also counts as a change, because the written text differs.
    if (value != FValue || fields != FFields) {
        FValue = value;
        FFields = fields;
        Changed();
    }
}

int TJvID3TimestampFrame::Fields() const {
    if (FValue == 0)
        return 0;
    if (FFields != 0)
        return FFields;
    const TJvID3DateParts p = ID3_DecodeDateTime(FValue);
    // Without a stored count, a value at exactly midnight is taken as a date only. To write
    // "T00:00:00" the count must be set to 6.
    return p.Hour == 0 && p.Minute == 0 && p.Second == 0 ? kDayFields : kFieldCount;
}

TJvID3StringPair TJvID3TimestampFrame::GetText() const {
    const std::string text = FValue == 0 ? std::string() : formatTimestamp(FValue, Fields());
    // The text is plain ASCII, so both members can hold the same string.
    return {text, text};
}

void TJvID3TimestampFrame::NewText(const TJvID3StringPair& text) {
    // The encoding must already be set, since it selects the member that is parsed. Value and
    // count are replaced together, and both become 0 when nothing could be read.
    const ParsedTimestamp parsed = parseTimestamp(PairMember(text, Encoding()));
    FValue = parsed.Value;
    FFields = parsed.Fields;
}

void TJvID3TimestampFrame::ChangeToVersion(TJvID3Version version) {
    // Only a move to 2.2 or 2.3 with a date present adds frames; time frames with other IDs get no
    // counterpart here.
    if ((version != ive2_2 && version != ive2_3) || FValue == 0 || !Controller())
        return;
    if (FrameID() == fiRecordingTime)
        SplitRecordingTime();
    else if (FrameID() == fiOrigReleaseTime)
        ToOrigYear();
}

void TJvID3TimestampFrame::SplitRecordingTime() const {
    const TJvID3FrameIDs present = Controller()->Frames().GetFrameIDs();
    // One older frame already in the tag is enough to leave all three alone, so that parts of two
    // different dates are not mixed.
    if (present.test(fiDate) || present.test(fiTime) || present.test(fiYear))
        return;
    const TJvID3DateParts p = ID3_DecodeDateTime(FValue);
    const auto twoByTwo = [](int a, int b) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.2d%.2d", a, b);
        return std::string(buffer);
    };
    TJvID3NumberFrame::FindOrCreate(Controller(), fiYear).SetValue(static_cast<uint32_t>(p.Year));
    // Only fields that were really given are passed on. 2004-05-06T07:08:09 gives the year 2004,
    // the date "0605" (day first) and the time "0708", without the seconds; "2004" gives the year
    // alone.
    if (Fields() >= kDayFields)
        TJvID3TextFrame::FindOrCreate(Controller(), fiDate).SetText(twoByTwo(p.Day, p.Month));
    if (Fields() >= kHourFields)
        TJvID3TextFrame::FindOrCreate(Controller(), fiTime).SetText(twoByTwo(p.Hour, p.Minute));
}

void TJvID3TimestampFrame::ToOrigYear() const {
    // An original year already in the tag wins over the one derived here.
    if (!Controller()->Frames().GetFrameIDs().test(fiOrigYear))
        TJvID3NumberFrame::FindOrCreate(Controller(), fiOrigYear)
            .SetValue(static_cast<uint32_t>(ID3_DecodeDateTime(FValue).Year));
}

TJvID3TimestampFrame* TJvID3TimestampFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3TimestampFrame>(controller, id);
}

TJvID3TimestampFrame& TJvID3TimestampFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3TimestampFrame>(controller, id);
}

}  // namespace sv
