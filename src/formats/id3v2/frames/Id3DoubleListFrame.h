#pragma once
// Lists of name and value pairs: the involved people of versions 2.2 and 2.3
// (IPLS) and the involved people and musician credits of version 2.4 (TIPL,
// TMCL). Each item is held as name, "=" and value.
#include <string>

#include "formats/id3v2/frames/Id3SimpleListFrame.h"

namespace sv {

class TJvID3DoubleListFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3DoubleListFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3Frame(owner, Class, id) {}

    // `List` is meant while the frame is ISO-8859-1, `ListW` otherwise.
    const TJvID3StringList& List() const { return FList; }
    const TJvID3StringList& ListW() const { return FListW; }
    void SetList(const TJvID3StringList& items);
    void SetListW(const TJvID3StringList& items);
    // The text before the first "=" and the text after it; empty for an index
    // outside the list.
    std::string GetNameA(int index) const;
    std::string GetValueA(int index) const;

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    void ChangeToVersion(TJvID3Version version) override;
    bool SupportsVersion(TJvID3Version version) const override;
    bool GetIsEmpty() const override;
    bool SameUniqueIDAs(const TJvID3Frame& other) const override { return other.FrameID() == FrameID(); }
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override;

    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);
    static TJvID3DoubleListFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3DoubleListFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    TJvID3StringList& Items() { return Encoding() == ienISO_8859_1 ? FList : FListW; }
    const TJvID3StringList& Items() const { return Encoding() == ienISO_8859_1 ? FList : FListW; }
    // The name and value of an item as the pairs they are written from.
    std::pair<TJvID3StringPair, TJvID3StringPair> ItemPairs(const std::string& item) const;

    TJvID3StringList FList;
    TJvID3StringList FListW;
};

}  // namespace sv
