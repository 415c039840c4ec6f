#pragma once
// Attached pictures (APIC; PIC in version 2.2): the image bytes with their
// MIME type, a picture type and a description, or, in the link form, a URL
// in place of the image. Decoding the image is the desktop layer's work.
#include <cstdint>
#include <string>

#include "formats/id3v2/Id3StringPair.h"
#include "formats/id3v2/frames/Id3BinaryFrame.h"

namespace sv {

// The ordinal is the picture-type byte of the frame.
enum TJvID3PictureType : uint8_t {
    ptOther,
    ptFileIcon,
    ptOtherFileIcon,
    ptCoverFront,
    ptCoverBack,
    ptLeafletPage,
    ptMedia,
    ptLeadArtist,
    ptArtist,
    ptConductor,
    ptBand,
    ptComposer,
    ptLyricist,
    ptRecordingLocation,
    ptDuringRecording,
    ptDuringPerformance,
    ptMovieVideoScreenCapture,
    ptBrightColouredFish,
    ptIllustration,
    ptBandLogotype,
    ptPublisherLogotype
};
constexpr int kID3PictureTypeCount = 21;

class TJvID3PictureFrame : public TJvID3BinaryFrame {
  public:
    static const TJvID3FrameClass Class;
    TJvID3PictureFrame(TJvID3Controller& owner, TJvID3FrameID id) : TJvID3BinaryFrame(owner, Class, id) {}

    // As read: a MIME type, or the three-character image format of version 2.2.
    const std::string& MIMEType() const { return FMIMEType; }
    void SetMIMEType(const std::string& mimeType);
    TJvID3PictureType PictureType() const { return FPictureType; }
    void SetPictureType(TJvID3PictureType type) { FPictureType = type; }
    const std::string& Description() const { return FDescription.Ansi; }
    const std::string& DescriptionW() const { return FDescription.Wide; }
    void SetDescription(const std::string& text);
    void SetDescriptionW(const std::string& text);
    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& url);
    // No image, only a link to one.
    bool GetHasOnlyURL() const { return Data().empty() && !FURL.empty(); }

    void Assign(const TJvID3Frame& source) override;
    void Clear() override;
    bool GetIsEmpty() const override;
    // Same picture type, and a file icon or the same description.
    bool SameUniqueIDAs(const TJvID3Frame& other) const override;
    std::optional<std::string> DuplicateKey() const override;
    // A description has at most 64 characters.
    bool CheckFrame(TJvID3HandleError handle) override;
    // An image format of version 2.2 becomes its MIME type in versions 2.3 and 2.4.
    void ChangeToVersion(TJvID3Version version) override;
    uint32_t GetFrameSize(TJvID3Encoding destination) const override;
    bool TextFitsLatin1() const override { return PairFitsLatin1(FDescription, Encoding()); }
    // Version 2.2 names the image format in three letters, 2.3 a MIME type.
    bool ContentAlikeIn22And23() const override { return false; }

    static bool CanAddFrame(const TJvID3Controller&, TJvID3FrameID) { return true; }
    static TJvID3PictureFrame* Find(const TJvID3Controller* controller, TJvID3PictureType type);
    static TJvID3PictureFrame& FindOrCreate(TJvID3Controller* controller, TJvID3PictureType type);

  protected:
    void ReadFrame() override;
    void WriteFrame() override;

  private:
    TJvID3Version WriteVersion() const;
    // The MIME type or image format field as written in the version.
    std::string TypeFieldFor(TJvID3Version version) const;

    std::string FMIMEType;
    TJvID3PictureType FPictureType = ptOther;
    TJvID3StringPair FDescription;
    std::string FURL;
};

}  // namespace sv
