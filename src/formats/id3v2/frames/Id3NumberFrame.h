#pragma once
// Text frames that hold a number: tempo, delay, length, size and the years
// TYER and TORY of versions 2.2 and 2.3.
#include <cstdint>

#include "formats/id3v2/frames/Id3TextFrame.h"

namespace sv {

class TJvID3NumberFrame : public TJvID3CustomTextFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3NumberFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3CustomTextFrame(owner, Class, id) {}

    uint32_t Value() const { return FValue; }
    void SetValue(uint32_t value);

    // Years are written with four digits; a year 0 is no year and has no text.
    TJvID3StringPair GetText() const override;
    // The leading digits of the text; 0 when there are none.
    void NewText(const TJvID3StringPair& text) override;
    bool GetIsEmpty() const override;
    // A year must be below 10000.
    bool CheckFrame(TJvID3HandleError handle) override;
    // TYER joins the recording time and TORY becomes the original release time of version 2.4.
    void ChangeToVersion(TJvID3Version version) override;

    static TJvID3NumberFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3NumberFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  private:
    bool IsYear() const { return FrameID() == fiYear || FrameID() == fiOrigYear; }
    uint32_t FValue = 0;
};

}  // namespace sv
