/*
 * Gives text frames their common reading, writing and sizing, with the text itself reached through
 * the virtual GetText and NewText, so that a derived class may store it in its own way. In version
 * 2.4 a frame that holds a value list is written as separate values, and these are joined again on
 * reading. ValuesToWrite feeds both WriteFrame and GetFrameSize, which must count the same bytes.
 * The rules for dates, times and part numbers near the top serve TJvID3TextFrame::CheckFrame.
 */
#include "formats/id3v2/frames/Id3TextFrame.h"

#include <optional>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3DateConversion.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/Id3TextNumbers.h"
#include "formats/records/FieldValues.h"

namespace sv {
namespace {

bool isNonNegativeInteger(std::string_view text) {
    // The default -1 marks a text that is no number, and a negative number fails by the same test.
    return ID3_StrToIntDef(text, -1) >= 0;
}

// Takes four characters as two pairs, each held against its own range. With the limits for a date,
// "3112" passes as 31 and 12, while "3113" fails on the second pair.
bool twoNumbersWithin(std::string_view text, int firstLow, int firstHigh, int secondLow, int secondHigh) {
    if (text.size() != 4)
        return false;
    const int first = ID3_StrToIntDef(text.substr(0, 2), -1), second = ID3_StrToIntDef(text.substr(2, 2), -1);
    return first >= firstLow && first <= firstHigh && second >= secondLow && second <= secondHigh;
}

bool isPartInSet(std::string_view text) {
    // The search starts at the second character, so a leading slash is not taken as the divider:
    // "/5" is tested whole and fails, while "3/12" is tested as 3 and 12. On an empty text the
    // search just finds nothing.
    const size_t slash = text.find('/', 1);
    if (text.empty())
        return true;
    if (slash == std::string_view::npos)
        return isNonNegativeInteger(text);
    return isNonNegativeInteger(text.substr(0, slash)) && isNonNegativeInteger(text.substr(slash + 1));
}

// The valid form closest to an invalid "part in set": "3/" and "3/x" keep their
// number 3 rather than losing it; nothing usable gives the empty text.
std::string partInSetCorrection(std::string_view text) {
    // Without a slash the whole text is the part. For "/5" the part is empty, and so is the
    // correction.
    const std::string_view part = text.substr(0, text.find('/'));
    return isNonNegativeInteger(part) ? std::string(part) : std::string();
}

// Pairs the message for the user with the text that would replace the invalid one.
struct TextRule {
    std::string message;
    std::string correction;
};

// The rule an invalid text breaks, or none when the text is valid.
std::optional<TextRule> brokenRule(TJvID3FrameID id, const std::string& text) {
    switch (id) {
        case fiDate:
            if (twoNumbersWithin(text, 1, 31, 1, 12))
                return std::nullopt;
            return TextRule{
                ID3Format("'%s' is an invalid date value.\r\nValue must be of format 'DDMM'", {text}),
                "0101"};
        case fiTime:
            if (twoNumbersWithin(text, 0, 23, 0, 59))
                return std::nullopt;
            return TextRule{
                ID3Format("'%s' is an invalid time value.\r\nValue must be of format 'HHMM'", {text}),
                "0000"};
        case fiPartInSet:
        case fiTrackNum:
            if (isPartInSet(text))
                return std::nullopt;
            return TextRule{ID3Format("'%s' is an invalid 'part in set' value", {text}),
                            partInSetCorrection(text)};
        // Frames with other ids have no rule, so their text passes whatever it holds.
        default:
            return std::nullopt;
    }
}

}  // namespace

// ---- TJvID3CustomTextFrame ----

bool TJvID3CustomTextFrame::ValuesInVersion(TJvID3Version version) const {
    return version == ive2_4 && HoldsValueList();
}

std::vector<TJvID3StringPair> TJvID3CustomTextFrame::ValuesToWrite() const {
    const TJvID3Controller* controller = Controller();
    // Without a controller, or outside version 2.4, the text goes out as one value with its
    // separators left in.
    if (controller == nullptr || !ValuesInVersion(controller->GetWriteVersion()))
        return {GetText()};
    std::vector<TJvID3StringPair> values;
    for (const std::string& piece : SplitFieldValues(PairMember(GetText(), Encoding()))) {
        // Empty pieces are left out, so two separators in a row do not produce an empty value in
        // the file.
        if (piece.empty())
            continue;
        PairFromAnsi(values.emplace_back(), Encoding(), piece);
    }
    // The result has at least one element, if only an empty one; GetFrameSize subtracts 1 from the
    // count and relies on this.
    if (values.empty())
        values.emplace_back();
    return values;
}

void TJvID3CustomTextFrame::ReadFrame() {
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    TJvID3StringPair text;
    stream.ReadStringEnc(text);
    // Version 2.4 keeps several values of a text one after the other, each
    // ended by a NUL; they show joined by the value separator.
    if (Controller() != nullptr && ValuesInVersion(Controller()->GetVersion())) {
        while (stream.GetBytesTillEndOfFrame() > 0) {
            TJvID3StringPair next;
            // Stops when a read yields nothing, so that the loop cannot hang on the same spot.
            if (stream.ReadStringEnc(next) == 0)
                break;
            // Each half is joined by itself. An empty value adds no separator, and neither does
            // the first value that has text.
            for (auto member : {&TJvID3StringPair::Ansi, &TJvID3StringPair::Wide}) {
                if ((next.*member).empty())
                    continue;
                if (!(text.*member).empty())
                    (text.*member) += kValueSeparator;
                (text.*member) += next.*member;
            }
        }
    }
    // The virtual call lets a derived class take the joined text apart again, as the list frame
    // does.
    NewText(text);
}

void TJvID3CustomTextFrame::WriteFrame() {
    WriteEncoding();
    const std::vector<TJvID3StringPair> values = ValuesToWrite();
    for (size_t i = 0; i < values.size(); ++i) {
        // Terminators go between values; the one after the last is a separate decision below.
        if (i > 0)
            GetStream().WriteTerminatorEnc();
        GetStream().WriteStringEnc(values[i]);
    }
    if (ClosesLastText(false))
        GetStream().WriteTerminatorEnc();
}

uint32_t TJvID3CustomTextFrame::GetFrameSize(TJvID3Encoding destination) const {
    const std::vector<TJvID3StringPair> values = ValuesToWrite();
    // One encoding byte, then a terminator less than there are values, unless the last is closed
    // too. "Ann" and "Bob" in ISO-8859-1 give 1 + 1 + 3 + 3 = 8, or 9 when closed.
    size_t size = 1 + (values.size() - (ClosesLastText(false) ? 0 : 1)) * TerminatorSize(destination);
    for (const TJvID3StringPair& value : values) size += PairByteSize(value, Encoding(), destination);
    return static_cast<uint32_t>(size);
}

bool TJvID3CustomTextFrame::GetIsEmpty() const {
    return PairIsEmpty(GetText(), Encoding());
}

bool TJvID3CustomTextFrame::TextFitsLatin1() const {
    return PairFitsLatin1(GetText(), Encoding());
}

void TJvID3CustomTextFrame::Assign(const TJvID3Frame& source) {
    // The encoding comes first, so that the text lands in the member it chooses.
    TJvID3Frame::Assign(source);
    if (const auto* text = dynamic_cast<const TJvID3CustomTextFrame*>(&source)) {
        NewText(text->GetText());
        Changed();
    }
}

void TJvID3CustomTextFrame::Clear() {
    NewText({});
    TJvID3Frame::Clear();
}

bool TJvID3CustomTextFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    return other.FrameID() == FrameID();
}

bool TJvID3CustomTextFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    // One frame for each id: an id already in the controller is refused.
    return !controller.Frames().FindFrame(id);
}

bool TJvID3CustomTextFrame::SupportsVersion(TJvID3Version version) const {
    // The first group exists only before version 2.4 and the second only in it; an id not named
    // here is judged by the base class.
    switch (FrameID()) {
        case fiDate:
        case fiTime:
        case fiOrigYear:
        case fiRecordingDates:
        case fiSize:
        case fiYear:
            return version == ive2_2 || version == ive2_3;
        case fiEncodingTime:
        case fiOrigReleaseTime:
        case fiRecordingTime:
        case fiReleaseTime:
        case fiTaggingTime:
        case fiMood:
        case fiProducedNotice:
        case fiAlbumSortOrder:
        case fiPerformerSortOrder:
        case fiTitleSortOrder:
        case fiSetSubTitle:
            return version == ive2_4;
        case fiFileOwner:
            return version == ive2_3 || version == ive2_4;
        default:
            return TJvID3Frame::SupportsVersion(version);
    }
}

// ---- TJvID3TextFrame ----

const TJvID3FrameClass TJvID3TextFrame::Class{"TJvID3TextFrame", &ID3_CreateFrame<TJvID3TextFrame>,
                                              &TJvID3CustomTextFrame::CanAddFrame};

void TJvID3TextFrame::SetText(const std::string& text) {
    ID3_SetField(*this, FText.Ansi, text);
}

bool TJvID3TextFrame::HoldsValueList() const {
    // These four hold a single value. In track and part numbers the slash parts a number from its
    // total, so "3/12" must not be split into two values.
    return FrameID() != fiDate && FrameID() != fiTime && FrameID() != fiPartInSet && FrameID() != fiTrackNum;
}

bool TJvID3TextFrame::CheckFrame(TJvID3HandleError handle) {
    const std::string text = PairToAnsi(FText, Encoding());
    const std::optional<TextRule> rule = brokenRule(FrameID(), text);
    if (!rule)
        return true;
    // The correction is written to the half of the pair that the encoding selects. The lambda
    // refers to the local rule, so it may run only during this call.
    return HandleInvalid(handle, rule->message, [&] { PairFromAnsi(FText, Encoding(), rule->correction); });
}

void TJvID3TextFrame::ChangeToVersion(TJvID3Version version) {
    // Date and time frames are not supported in 2.4, so their content has to move to a recording
    // time. The helper works on the controller, and without one there is nothing to do.
    if (version == ive2_4 && (FrameID() == fiDate || FrameID() == fiTime) && Controller())
        ID3_MakeRecordingTime(*Controller());
}

TJvID3TextFrame* TJvID3TextFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3TextFrame>(controller, id);
}

TJvID3TextFrame& TJvID3TextFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3TextFrame>(controller, id);
}

}  // namespace sv
