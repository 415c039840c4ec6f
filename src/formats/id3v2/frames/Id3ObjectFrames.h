/*
 * Two frame types put header fields of their own in front of the byte payload that they inherit
 * from TJvID3BinaryFrame. ReadFrame and WriteFrame carry the fields between stream and members,
 * while GetFrameSize answers for a destination encoding, so a size can be asked for before
 * anything is written. SameUniqueIDAs and DuplicateKey express which frames count as the same one,
 * the first by comparing and the second as a text key. The static Find functions return a pointer
 * and FindOrCreate a reference.
 */
#pragma once
// Binary frames with a header of their own before the bytes: encapsulated
// objects (GEOB) and audio encryption (AENC).
#include <cstdint>
#include <string>

#include "formats/id3v2/Id3StringPair.h"
#include "formats/id3v2/frames/Id3BinaryFrame.h"

namespace sv {

class TJvID3GeneralObjFrame : public TJvID3BinaryFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3GeneralObjFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3BinaryFrame(owner, Class, id) {}

    const std::string& MIMEType() const { return FMIMEType; }
    void SetMIMEType(const std::string& mimeType);
    // The two getters expose the two halves of one pair; neither converts, so a caller picks the
    // half that suits the encoding of the frame.
    const std::string& FileName() const { return FFileName.Ansi; }
    const std::string& FileNameW() const { return FFileName.Wide; }
    void SetFileName(const std::string& text);
    void SetContentDescription(const std::string& text);

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    // The same content description.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    std::optional<std::string> DuplicateKey() const override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override;

    // Both arguments are ignored: a tag may hold several objects, and telling them apart is left
    // to SameUniqueIDAs and DuplicateKey.
    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    static TJvID3GeneralObjFrame* Find(const TJvID3Controller* controller);
    // By description: exact between ISO-8859-1 texts, else without regard to case.
    static TJvID3GeneralObjFrame* Find(const TJvID3Controller* controller, const std::string& description);
    static TJvID3GeneralObjFrame* FindW(const TJvID3Controller* controller, const std::string& description);
    static TJvID3GeneralObjFrame& FindOrCreate(TJvID3Controller* controller);
    static TJvID3GeneralObjFrame& FindOrCreate(TJvID3Controller* controller, const std::string& description);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FMIMEType;
    TJvID3StringPair FFileName;
    TJvID3StringPair FContentDescription;
};

class TJvID3AudioEncryptionFrame : public TJvID3BinaryFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3AudioEncryptionFrame(TJvID3Controller& owner, TJvID3FrameID id)
        : TJvID3BinaryFrame(owner, Class, id) {}

    const std::string& OwnerID() const { return FOwnerID; }
    void SetOwnerID(const std::string& owner);
    // The preview values have no public setter, so outside code can only read them. Both are
    // 16-bit, with a range of 0 to 65535.
    uint16_t PreviewStart() const { return FPreviewStart; }
    uint16_t PreviewLength() const { return FPreviewLength; }

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    // The same owner identifier.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    // The key is the owner as it stands. An empty owner gives a present, empty key, which is not
    // the same as std::nullopt.
    std::optional<std::string> DuplicateKey() const override { return FOwnerID; }
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;

    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    static TJvID3AudioEncryptionFrame* Find(const TJvID3Controller* controller, const std::string& owner);
    static TJvID3AudioEncryptionFrame& FindOrCreate(TJvID3Controller* controller, const std::string& owner);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    std::string FOwnerID;
    // The initialisers matter: without them a newly built frame would hold indeterminate preview
    // values.
    uint16_t FPreviewStart = 0;
    uint16_t FPreviewLength = 0;
};

}  // namespace sv
