#pragma once
// Text frames that hold several values: the people frames (TCOM, TEXT, TOLY,
// TOPE, TPE1) separated by "/", the genres of TCON each ended by a NUL, and
// the three-letter language codes of TLAN written one after the other.
#include <string>
#include <vector>

#include "formats/id3v2/frames/Id3TextFrame.h"

namespace sv {

using TJvID3StringList = std::vector<std::string>;

class TJvID3SimpleListFrame : public TJvID3CustomTextFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3SimpleListFrame(TJvID3Controller& owner, TJvID3FrameID id)
        : TJvID3CustomTextFrame(owner, Class, id) {}

    // `List` is meant while the frame is ISO-8859-1, `ListW` otherwise.
    const TJvID3StringList& List() const { return FList; }
    const TJvID3StringList& ListW() const { return FListW; }
    void SetList(const TJvID3StringList& items);
    void SetListW(const TJvID3StringList& items);

    // 3 for TLAN, -1 for the lists without a fixed item length.
    int GetFixedStringLength() const;
    // NUL for TCON and TLAN, "/" for the others.
    char GetSeparator() const;
    // Only TCON ends each item with a NUL on disk.
    bool GetIsNullSeparator() const;

    TJvID3StringPair GetText() const override;
    void NewText(const TJvID3StringPair& text) override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    // TLAN items must be languages; "/" lists may not hold a "/" in an item.
    bool CheckFrame(TJvID3HandleError handle) override;
    void Assign(const TJvID3Frame& source) override;

    static TJvID3SimpleListFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3SimpleListFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;
    // The "/" lists; TCON and TLAN keep their items apart themselves.
    bool HoldsValueList() const override { return GetSeparator() != '\0'; }

  private:
    TJvID3StringList& Items() { return Encoding() == ienISO_8859_1 ? FList : FListW; }
    const TJvID3StringList& Items() const { return Encoding() == ienISO_8859_1 ? FList : FListW; }
    TJvID3StringPair ItemPair(const std::string& item) const;

    TJvID3StringList FList;
    TJvID3StringList FListW;
};

}  // namespace sv
