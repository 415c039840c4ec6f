#pragma once
// Frames kept as raw bytes: TJvID3BinaryFrame (the music CD identifier) and
// TJvID3SkipFrame, which carries every frame the engine does not parse through
// a rewrite of the tag byte for byte.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "formats/id3v2/Id3Frame.h"

namespace sv {

class TJvID3BinaryFrame : public TJvID3Frame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3BinaryFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3BinaryFrame(owner, Class, id) {}

    const std::vector<uint8_t>& Data() const { return FData; }
    // False, and nothing changes, for no buffer with a size other than 0.
    bool SetData(const uint8_t* buffer, size_t size);
    // The data becomes every byte of the file.
    virtual void LoadFromFile(const std::string& fileName);
    // Writes the data at the stream's position; the file is replaced as a whole.
    virtual void SaveToStream(std::ostream& stream) const;
    virtual void SaveToFile(const std::string& fileName) const;

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override { return FData.empty(); }
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    std::optional<std::string> DuplicateKey() const override;
    bool CheckFrame(TJvID3HandleError) override { return true; }
    uint32_t GetFrameSize(TJvID3Encoding) const override { return static_cast<uint32_t>(FData.size()); }

    // A second MCDI frame may not be added; other IDs only while reading.
    static bool CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id);
    // The first frame of the ID when it keeps bytes (pictures and objects included).
    static TJvID3BinaryFrame* Find(const TJvID3Controller* controller, TJvID3FrameID id);
    static TJvID3BinaryFrame& FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id);

  protected:
    TJvID3BinaryFrame(TJvID3Controller& owner, const TJvID3FrameClass& frameClass, TJvID3FrameID id)
        : TJvID3Frame(owner, frameClass, id) {}
    void ReadFrame() override;
    void WriteFrame() override;
    // The data becomes the next `size` bytes of the frame (fewer at its end).
    virtual void ReadData(uint32_t size);
    virtual void WriteData();

  private:
    std::vector<uint8_t> FData;
};

class TJvID3SkipFrame : public TJvID3BinaryFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3SkipFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3BinaryFrame(owner, Class, id) {}

    // An unknown ID of the other version's length is looked up again; having no
    // form in the target version, such a frame is then dropped by the list.
    void ChangeToVersion(TJvID3Version version) override;
};

}  // namespace sv
