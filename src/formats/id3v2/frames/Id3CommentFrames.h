#pragma once
// Frames with a language field: comments and unsynchronised lyrics (COMM,
// USLT) and the terms of use (USER).
#include <string>

#include "formats/id3v2/Id3Frame.h"
#include "formats/id3v2/Id3StringPair.h"

namespace sv {

class TJvID3ContentFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3ContentFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& Language() const { return FLanguage; }
    void SetLanguage(const std::string& language);
    const std::string& Description() const { return FDescription.Ansi; }
    const std::string& DescriptionW() const { return FDescription.Wide; }
    void SetDescription(const std::string& text);
    void SetDescriptionW(const std::string& text);
    const std::string& Text() const { return FText.Ansi; }
    const std::string& TextW() const { return FText.Wide; }
    void SetText(const std::string& text);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    // Same language and description.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    std::optional<std::string> DuplicateKey() const override;
    // The language must be a code or "XXX".
    bool CheckFrame(TJvID3HandleError handle) override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override;

    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    static TJvID3ContentFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3ContentFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);
    // The frame of the ID a tag shows as its comment or lyrics: the first with
    // an empty description, one in the tag's language (TLAN) before others;
    // players put data of their own into described comments ("iTunNORM") ahead
    // of it. The first of the ID when none has an empty description. A frame
    // kept as stored is never shown.
    static TJvID3ContentFrame* FindShown(const TJvID3Controller* controller, TJvID3FrameID id);
    // The shown frame, or a new one when there is none.
    static TJvID3ContentFrame& FindOrCreateShown(TJvID3Controller* controller, TJvID3FrameID id);
    // Whether FindShown may pick `read`, the last frame of `frames`, whatever
    // frames follow: the first of its ID, or the first without a description
    // in its language. A read that keeps no others shows the same frame.
    static bool MayBeShown(const TJvID3Frame& read, const TJvID3Frames& frames);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FLanguage;
    TJvID3StringPair FDescription;
    TJvID3StringPair FText;
};

class TJvID3TermsOfUseFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3TermsOfUseFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& Language() const { return FLanguage; }
    void SetLanguage(const std::string& language);
    const std::string& Text() const { return FText.Ansi; }
    const std::string& TextW() const { return FText.Wide; }
    void SetText(const std::string& text);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    bool SameUniqueIDAs(const TJvID3Frame& other) const override { return other.FrameID() == FrameID(); }
    bool CheckFrame(TJvID3HandleError handle) override;
    bool SupportsVersion(TJvID3Version version) const override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override { return PairFitsLatin1(FText, Encoding()); }

    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);
    static TJvID3TermsOfUseFrame* Find(const TJvID3Controller* controller);
    static TJvID3TermsOfUseFrame& FindOrCreate(TJvID3Controller* controller);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FLanguage;
    TJvID3StringPair FText;
};

}  // namespace sv
