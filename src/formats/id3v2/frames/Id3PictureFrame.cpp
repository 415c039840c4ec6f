/*
 * Moves a picture, or a link to one, between members and stream, and translates the type field
 * between the three-letter form of version 2.2 and the MIME type of later versions. Reading
 * follows the version of the tag as read, while writing and sizing follow the version to be
 * written, and both take the type field from TypeFieldFor so that they agree. The link marker in
 * the type field decides on reading whether a URL or image bytes follow; on writing, the presence
 * of image data decides.
 */
#include "formats/id3v2/frames/Id3PictureFrame.h"

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3GenreMimeTexts.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/frames/Id3WholeFields.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

constexpr std::string_view kLinkMarker = "-->";
constexpr size_t kImageFormatLength = 3;
constexpr size_t kLongestDescription = 64;

size_t latin1Size(const std::string& text) {
    return id3::encodeLatin1(text).size();
}

// The slash is the whole test: "JPG" is a format and "image/png" is not, but the empty text and
// the link marker count as formats too.
bool isImageFormat(const std::string& type) {
    return type.find('/') == std::string::npos;
}

}  // namespace

const TJvID3FrameClass TJvID3PictureFrame::Class{"TJvID3PictureFrame", &ID3_CreateFrame<TJvID3PictureFrame>,
                                                 &TJvID3PictureFrame::CanAddFrame};

void TJvID3PictureFrame::SetMIMEType(const std::string& mimeType) {
    ID3_SetField(*this, FMIMEType, mimeType);
}

void TJvID3PictureFrame::SetDescription(const std::string& text) {
    ID3_SetField(*this, FDescription.Ansi, text);
}

void TJvID3PictureFrame::SetDescriptionW(const std::string& text) {
    ID3_SetField(*this, FDescription.Wide, text);
}

void TJvID3PictureFrame::SetURL(const std::string& url) {
    ID3_SetField(*this, FURL, url);
}

TJvID3Version TJvID3PictureFrame::WriteVersion() const {
    // A frame without a controller is treated as version 2.3.
    return Controller() ? Controller()->GetWriteVersion() : ive2_3;
}

std::string TJvID3PictureFrame::TypeFieldFor(TJvID3Version version) const {
    // This test comes first, so a link frame gets the marker whatever its MIME type says. The
    // marker has three characters and so fits the fixed field of version 2.2 as well.
    if (GetHasOnlyURL())
        return std::string(kLinkMarker);
    if (version == ive2_2) {
        const std::string stored = id3::encodeLatin1(FMIMEType);
        // Must stand before the length test below: the marker is three characters long too and
        // would be returned there as an image format.
        if (stored == kLinkMarker)  // a link that now has an image
            return MIMETypeToImageFormat({});
        if (stored.size() == kImageFormatLength)  // an image format already, as read
            return FMIMEType;
        return platform::latin1ToUtf8(MIMETypeToImageFormat(stored));
    }
    // An image format, or the link marker on a frame that now has an image,
    // would tell other readers nothing true about the bytes that follow.
    if (isImageFormat(FMIMEType))
        return ImageFormatToMIMEType(FMIMEType == kLinkMarker ? std::string() : FMIMEType);
    return FMIMEType;
}

void TJvID3PictureFrame::ReadFrame() {
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    // Reading needs a controller, since its version sets the layout: three bytes without a
    // terminator in 2.2, a terminated text after that.
    if (Controller()->GetVersion() == ive2_2) {
        char format[kImageFormatLength];
        ReadWholeBytes(stream, format, kImageFormatLength);
        FMIMEType = platform::latin1ToUtf8(std::string_view(format, kImageFormatLength));
    } else {
        ReadTerminatedA(stream, FMIMEType);
    }
    uint8_t type = 0;
    ReadWholeBytes(stream, &type, 1);
    // A byte past the last enumerator is stored as ptOther: 20 is kept, 21 is not. No value
    // outside the enumeration gets into the member this way.
    FPictureType = type < kID3PictureTypeCount ? static_cast<TJvID3PictureType>(type) : ptOther;
    ReadTerminatedEnc(stream, Encoding(), FDescription);
    if (FMIMEType == kLinkMarker)
        stream.ReadStringA(FURL);
    else
        ReadData(static_cast<uint32_t>(std::max<int64_t>(0, stream.GetBytesTillEndOfFrame())));
}

void TJvID3PictureFrame::WriteFrame() {
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    const TJvID3Version version = WriteVersion();
    const std::string typeField = TypeFieldFor(version);
    if (version == ive2_2) {
        std::string format = id3::encodeLatin1(typeField);
        // Pads with blanks or cuts, so that exactly three bytes go out and the Write below never
        // reads past the buffer: "PN" becomes "PN ".
        format.resize(kImageFormatLength, ' ');
        stream.Write(format.data(), kImageFormatLength);
    } else {
        stream.WriteStringA(typeField);
        stream.WriteTerminatorA();
    }
    const uint8_t type = FPictureType;
    stream.Write(&type, 1);
    stream.WriteStringEnc(FDescription);
    // The description needs its terminator because the URL or the image follows straight after it.
    stream.WriteTerminatorEnc();
    if (GetHasOnlyURL())
        stream.WriteStringA(FURL);
    else
        WriteData();
}

uint32_t TJvID3PictureFrame::GetFrameSize(TJvID3Encoding destination) const {
    const TJvID3Version version = WriteVersion();
    const size_t typeField = version == ive2_2 ? kImageFormatLength : latin1Size(TypeFieldFor(version)) + 1;
    const size_t content = GetHasOnlyURL() ? latin1Size(FURL) : Data().size();
    // The terms stand in the order of writing. In version 2.3, "image/png", an ISO-8859-1
    // description "Front" and 1000 image bytes give 1 + 10 + 1 + 5 + 1 + 1000 = 1018.
    return static_cast<uint32_t>(1 + typeField + 1 + PairByteSize(FDescription, Encoding(), destination) +
                                 TerminatorSize(destination) + content);
}

void TJvID3PictureFrame::ChangeToVersion(TJvID3Version version) {
    // Nothing is stored for a change to 2.2, because TypeFieldFor makes the short form when
    // writing. Link frames and types that already hold a slash stay as they are.
    if (version != ive2_2 && !GetHasOnlyURL() && isImageFormat(FMIMEType))
        SetMIMEType(TypeFieldFor(version));
}

bool TJvID3PictureFrame::GetIsEmpty() const {
    // A link marker without a URL counts as nothing, and the picture type is not looked at.
    return Data().empty() && (FMIMEType.empty() || FMIMEType == kLinkMarker) && FURL.empty() &&
           PairIsEmpty(FDescription, Encoding());
}

bool TJvID3PictureFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    const auto* picture = dynamic_cast<const TJvID3PictureFrame*>(&other);
    if (!picture || picture->FPictureType != FPictureType)
        return false;
    return FPictureType == ptFileIcon || FPictureType == ptOtherFileIcon ||
           SamePair(FDescription, Encoding(), picture->FDescription, picture->Encoding());
}

std::optional<std::string> TJvID3PictureFrame::DuplicateKey() const {
    const std::string type = std::to_string(FPictureType);
    if (FPictureType == ptFileIcon || FPictureType == ptOtherFileIcon)
        return type;
    // The type is all digits, so the line break marks clearly where it ends and the description
    // begins. The two icon types leave the description out, in step with SameUniqueIDAs.
    return type + '\n' + PairCaseBlindKey(FDescription, Encoding());
}

bool TJvID3PictureFrame::CheckFrame(TJvID3HandleError handle) {
    // A length of 64 passes and 65 does not. The cut is only handed over as a correction;
    // HandleInvalid gives the result.
    if (PairLength(FDescription, Encoding()) <= kLongestDescription)
        return true;
    return HandleInvalid(
        handle,
        ID3Format("'%s' is an invalid value. String is too long", {PairMember(FDescription, Encoding())}),
        [this] { TruncatePair(FDescription, Encoding(), kLongestDescription); });
}

void TJvID3PictureFrame::Assign(const TJvID3Frame& source) {
    if (const auto* picture = dynamic_cast<const TJvID3PictureFrame*>(&source)) {
        FMIMEType = picture->FMIMEType;
        FPictureType = picture->FPictureType;
        FDescription = picture->FDescription;
        FURL = picture->FURL;
    }
    TJvID3BinaryFrame::Assign(source);
}

void TJvID3PictureFrame::Clear() {
    FMIMEType.clear();
    FPictureType = ptOther;
    ClearPair(FDescription);
    FURL.clear();
    TJvID3BinaryFrame::Clear();
}

TJvID3PictureFrame* TJvID3PictureFrame::Find(const TJvID3Controller* controller, TJvID3PictureType type) {
    return ID3_FindFrameWhere<TJvID3PictureFrame>(
        controller, fiPicture, [type](const TJvID3PictureFrame& f) { return f.FPictureType == type; });
}

TJvID3PictureFrame& TJvID3PictureFrame::FindOrCreate(TJvID3Controller* controller, TJvID3PictureType type) {
    if (TJvID3PictureFrame* frame = Find(controller, type))
        return *frame;
    TJvID3PictureFrame& frame = ID3_AddFrameOf<TJvID3PictureFrame>(controller, fiPicture);
    // A new frame starts as ptOther, so without this step the next Find for the type would miss
    // it.
    frame.SetPictureType(type);
    return frame;
}

}  // namespace sv
