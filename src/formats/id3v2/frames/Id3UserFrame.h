#pragma once
// The user-defined text frame TXXX: a description and a value, both encoded.
#include <string>

#include "formats/id3v2/Id3Frame.h"
#include "formats/id3v2/Id3StringPair.h"

namespace sv {

class TJvID3UserFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3UserFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& Description() const { return FDescription.Ansi; }
    const std::string& DescriptionW() const { return FDescription.Wide; }
    void SetDescription(const std::string& text);
    void SetDescriptionW(const std::string& text);
    const std::string& Value() const { return FValue.Ansi; }
    const std::string& ValueW() const { return FValue.Wide; }
    void SetValue(const std::string& text);

    std::optional<std::string> DuplicateKey() const override { return std::nullopt; }  // never
    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override;

    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    // The TXXX frame at that position (from 0) among the tag's TXXX frames.
    static TJvID3UserFrame* Find(const TJvID3Controller* controller, int index);
    // A new TXXX frame when there is none at the position.
    static TJvID3UserFrame& FindOrCreate(TJvID3Controller* controller, int index);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    TJvID3StringPair FDescription;
    TJvID3StringPair FValue;
};

}  // namespace sv
