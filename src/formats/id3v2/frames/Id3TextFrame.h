#pragma once
// The text-information frames (T***, except TXXX): an encoding byte and one
// text to the end of the frame. TJvID3CustomTextFrame gives them their form,
// size, uniqueness and versions; TJvID3TextFrame keeps the text as it is.
#include <string>
#include <vector>

#include "formats/id3v2/Id3Frame.h"
#include "formats/id3v2/Id3StringPair.h"

namespace sv {

class TJvID3CustomTextFrame : public TJvID3Frame {
  public:
    // The content as text, in the member of the frame's encoding.
    virtual TJvID3StringPair GetText() const = 0;
    // Sets the content from the member of the frame's encoding.
    virtual void NewText(const TJvID3StringPair& text) = 0;

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    bool SupportsVersion(TJvID3Version version) const override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override;

    // One frame per ID.
    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);

  protected:
    using TJvID3Frame::TJvID3Frame;
    void ReadFrame() override;
    void WriteFrame() override;
    // The text may hold several values (not a number, date or part in set).
    virtual bool HoldsValueList() const { return false; }

  private:
    // Several values are stored apart in version 2.4 tags.
    bool ValuesInVersion(TJvID3Version version) const;
    // The values the frame writes in its controller's write version.
    std::vector<TJvID3StringPair> ValuesToWrite() const;
};

class TJvID3TextFrame : public TJvID3CustomTextFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3TextFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3CustomTextFrame(owner, Class, id) {}

    const std::string& Text() const { return FText.Ansi; }
    const std::string& TextW() const { return FText.Wide; }
    void SetText(const std::string& text);

    TJvID3StringPair GetText() const override { return FText; }
    void NewText(const TJvID3StringPair& text) override { FText = text; }
    // TDAT (DDMM), TIME (HHMM), TPOS and TRCK ("n" or "n/m") are checked.
    bool CheckFrame(TJvID3HandleError handle) override;
    // TDAT and TIME join TYER in the recording time of version 2.4.
    void ChangeToVersion(TJvID3Version version) override;

    static TJvID3TextFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3TextFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  protected:
    bool HoldsValueList() const override;

  private:
    TJvID3StringPair FText;
};

}  // namespace sv
