/*
 * Declares two frame types of the same shape: getters return the fields held in memory, and the
 * protected ReadFrame and WriteFrame move those fields from and to the stream. They differ in
 * identity. A play counter is matched by its frame ID, so a second one is refused, whereas a
 * popularimeter is matched by its address and its CanAddFrame sets no limit.
 */
#pragma once
// Play counts: the play counter PCNT and the popularimeter POPM, which adds a
// rating (0 to 255) given by the person of an e-mail address.
#include <cstdint>
#include <string>

#include "formats/id3v2/Id3Frame.h"

namespace sv {

class TJvID3PlayCounterFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3PlayCounterFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    uint32_t Counter() const { return FCounter; }
    void SetCounter(uint32_t counter);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    // A count of 0 is a count too.
    bool GetIsEmpty() const override { return false; }
    // The count is not compared: two play counters are the same frame even when their counts
    // differ.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override { return other.FrameID() == FrameID(); }
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding) const override;

    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);
    static TJvID3PlayCounterFrame* Find(const TJvID3Controller* controller);
    static TJvID3PlayCounterFrame& FindOrCreate(TJvID3Controller* controller);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    // Limited to 32 bits; a longer count in the stream is held at the largest value.
    uint32_t FCounter = 0;
};

class TJvID3PopularimeterFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3PopularimeterFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    const std::string& EMailAddress() const { return FEMailAddress; }
    void SetEMailAddress(const std::string& address);
    uint8_t Rating() const { return FRating; }
    void SetRating(uint8_t rating);
    uint32_t Counter() const { return FCounter; }
    void SetCounter(uint32_t counter);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    // The same e-mail address.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    // Uses the field that SameUniqueIDAs compares, so the two have to change together. An empty
    // address still gives a key, not an absent one.
    std::optional<std::string> DuplicateKey() const override { return FEMailAddress; }
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding) const override;

    // Accepts without looking at addresses, so a caller who wants one frame per address has to
    // search first.
    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    static TJvID3PopularimeterFrame* Find(const TJvID3Controller* controller);
    // The first POPM of exactly that address.
    static TJvID3PopularimeterFrame* Find(const TJvID3Controller* controller, const std::string& address);
    // Takes no address, so the frame returned may belong to any person.
    static TJvID3PopularimeterFrame& FindOrCreate(TJvID3Controller* controller);
    // A new frame is given the address.
    static TJvID3PopularimeterFrame& FindOrCreate(TJvID3Controller* controller, const std::string& address);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FEMailAddress;
    uint8_t FRating = 0;
    uint32_t FCounter = 0;
};

}  // namespace sv
