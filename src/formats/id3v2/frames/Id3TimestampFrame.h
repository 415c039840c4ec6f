#pragma once
// The time frames of version 2.4 (TDEN, TDOR, TDRC, TDRL, TDTG): a date and
// time written as "yyyy-MM-ddTHH:mm:ss" or a leading part of it.
#include "formats/id3v2/frames/Id3TextFrame.h"

namespace sv {

// The text is a time stamp read whole: every character taken, a valid date
// and time of day in every field it holds ("2004", "2004-05-06T07:08").
bool ID3_IsWholeTimestamp(std::string_view text);

class TJvID3TimestampFrame : public TJvID3CustomTextFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3TimestampFrame(TJvID3Controller& owner, TJvID3FrameID id)
        : TJvID3CustomTextFrame(owner, Class, id) {}

    // 0 is no date: the frame is then empty and writes no text.
    TJvID3DateTime Value() const { return FValue; }
    // Written with year, month and day, and the time of day when it has one.
    void SetValue(TJvID3DateTime value);
    // Written with its first `fields` fields (1 the year ... 6 the seconds),
    // so that a stored "2004" is not turned into a made-up day.
    void SetValue(TJvID3DateTime value, int fields);
    int Fields() const;

    TJvID3StringPair GetText() const override;
    // An unparsable text gives no date; one whose later fields are invalid
    // keeps its valid leading fields.
    void NewText(const TJvID3StringPair& text) override;
    bool CheckFrame(TJvID3HandleError) override { return true; }
    // TDRC becomes TYER, TDAT and TIME, and TDOR becomes TORY, in versions 2.2 and 2.3.
    void ChangeToVersion(TJvID3Version version) override;

    static TJvID3TimestampFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3TimestampFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  private:
    void SplitRecordingTime() const;
    void ToOrigYear() const;

    TJvID3DateTime FValue = 0;
    int FFields = 0;  // 0: chosen from the value
};

}  // namespace sv
