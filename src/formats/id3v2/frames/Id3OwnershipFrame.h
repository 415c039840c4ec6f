/*
 * Holds the three values as plain members and overrides the frame interface around them. The
 * seller is a string pair read according to the frame's encoding, whereas the price is a single
 * string with no wide form. Identity rests on the frame id alone, which fits CanAddFrame refusing
 * a second frame.
 */
#pragma once
// The ownership frame OWNE: the price paid, the date of purchase and the seller.
#include <string>

#include "formats/id3v2/Id3Frame.h"
#include "formats/id3v2/Id3StringPair.h"

namespace sv {

class TJvID3OwnershipFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3OwnershipFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& PricePayed() const { return FPricePayed; }
    // 0 is no date, written as "00000000".
    TJvID3DateTime DateOfPurch() const { return FDateOfPurch; }
    const std::string& Seller() const { return FSeller.Ansi; }
    void SetSeller(const std::string& text);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    // The contents play no part: two ownership frames count as the same even with different
    // sellers.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override { return other.FrameID() == FrameID(); }
    // No value is checked here, so the error handler is not used.
    bool CheckFrame(TJvID3HandleError) override { return true; }
    bool SupportsVersion(TJvID3Version version) const override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override { return PairFitsLatin1(FSeller, Encoding()); }

    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);
    static TJvID3OwnershipFrame* Find(const TJvID3Controller* controller);
    static TJvID3OwnershipFrame& FindOrCreate(TJvID3Controller* controller);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FPricePayed;
    // The initialiser makes a new frame start without a date, one of the conditions of GetIsEmpty.
    TJvID3DateTime FDateOfPurch = 0;
    TJvID3StringPair FSeller;
};

}  // namespace sv
