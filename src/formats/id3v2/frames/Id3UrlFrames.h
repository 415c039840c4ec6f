#pragma once
// Web links: the URL frames W*** (a URL alone, no encoding byte) and the
// user-defined link WXXX (an encoded description and a URL).
#include <string>

#include "formats/id3v2/Id3Frame.h"
#include "formats/id3v2/Id3StringPair.h"

namespace sv {

class TJvID3URLFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3URLFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& url);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override { return FURL.empty(); }
    // WCOM and WOAR: the same URL; the others: always.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    std::optional<std::string> DuplicateKey() const override;
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;

    // Several WCOM and WOAR frames; one of each other ID.
    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);
    static TJvID3URLFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3URLFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FURL;
};

class TJvID3URLUserFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3URLUserFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& Description() const { return FDescription.Ansi; }
    const std::string& DescriptionW() const { return FDescription.Wide; }
    void SetDescription(const std::string& text);
    void SetDescriptionW(const std::string& text);
    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& url);

    std::optional<std::string> DuplicateKey() const override { return std::nullopt; }  // never
    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override { return PairFitsLatin1(FDescription, Encoding()); }

    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    // The WXXX frame at that position (from 0) among the tag's WXXX frames.
    static TJvID3URLUserFrame* Find(const TJvID3Controller* controller, int index);
    // A new WXXX frame when there is none at the position.
    static TJvID3URLUserFrame& FindOrCreate(TJvID3Controller* controller, int index);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    TJvID3StringPair FDescription;
    std::string FURL;
};

}  // namespace sv
