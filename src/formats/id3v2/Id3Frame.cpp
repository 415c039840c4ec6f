#include "formats/id3v2/Id3Frame.h"

#include <algorithm>
#include <array>
#include <span>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameLayout.h"
#include "formats/id3v2/Id3Frames.h"
#include "formats/id3v2/Id3Stream.h"

namespace sv {
namespace {

// Where each header flag lives in the status (0) and format (1) bytes.
struct FlagBit {
    TJvID3FrameHeaderFlag flag;
    uint8_t byte;
    uint8_t bit;
};
constexpr FlagBit kV23Bits[] = {{fhfOnTagAlterDiscardFrame, 0, 7},
                                {fhfOnFileAlterDiscardFrame, 0, 6},
                                {fhfReadOnly, 0, 5},
                                {fhfIsCompressed, 1, 7},
                                {fhfIsEncrypted, 1, 6},
                                {fhfContainsGroupInformation, 1, 5}};
constexpr FlagBit kV24Bits[] = {{fhfOnTagAlterDiscardFrame, 0, 6},
                                {fhfOnFileAlterDiscardFrame, 0, 5},
                                {fhfReadOnly, 0, 4},
                                {fhfContainsGroupInformation, 1, 6},
                                {fhfIsCompressed, 1, 3},
                                {fhfIsEncrypted, 1, 2},
                                {fhfUnsynchronisationApplied, 1, 1},
                                {fhfDataLengthIndicator, 1, 0}};

std::span<const FlagBit> flagBits(TJvID3Version version) {
    return version == ive2_3 ? std::span<const FlagBit>(kV23Bits) : std::span<const FlagBit>(kV24Bits);
}

void setFlagBit(std::array<uint8_t, 2>& bytes, TJvID3Version version, TJvID3FrameHeaderFlag flag) {
    for (const FlagBit& f : flagBits(version))
        if (f.flag == flag)
            bytes[f.byte] |= static_cast<uint8_t>(1u << f.bit);
}

// The flags a frame of plain content is written with: never compression or
// encryption, and in v2.3 no flag that only v2.4 knows.
constexpr TJvID3FrameHeaderFlags kWritableV23{fhfOnTagAlterDiscardFrame, fhfOnFileAlterDiscardFrame,
                                              fhfReadOnly, fhfContainsGroupInformation};
constexpr TJvID3FrameHeaderFlags kWritableV24{
    fhfOnTagAlterDiscardFrame,   fhfOnFileAlterDiscardFrame,  fhfReadOnly,
    fhfContainsGroupInformation, fhfUnsynchronisationApplied, fhfDataLengthIndicator};

constexpr uint64_t kLargestSize[] = {0, 0xFFFFFF, 0xFFFFFFFF, 0x0FFFFFFF};  // by version: 24 bits, 32, 28

bool isSupportedVersion(TJvID3Version version) {
    return version >= ive2_2 && version <= ive2_4;
}

// The header extras of a frame of plain content: its group and, in version
// 2.4, the length of its data.
size_t extrasSize(TJvID3Version version, TJvID3FrameHeaderFlags flags) {
    if (version == ive2_2)
        return 0;
    return flags.Contains(fhfContainsGroupInformation) +
           (version == ive2_4 ? 4 * flags.Contains(fhfDataLengthIndicator) : 0);
}

// Reads past the size that follows a frame's ID (its walk laid the frame
// out), keeping the two flag bytes after it (none in version 2.2).
void readHeaderAfterID(TJvID3Stream& stream, TJvID3Version version, uint8_t flags[2]) {
    const size_t idLength = ID3FrameIDLength(version);
    char header[10] = {};
    const size_t rest = ID3FrameHeaderLength(version) - idLength;
    if (stream.Read(header + idLength, rest) != rest)
        ID3Error("Unexpected end of frame data");
    if (version != ive2_2)
        std::copy(header + 8, header + 10, flags);
}

// Ends a read window however the reading of the frame ends.
class ReadWindow {
  public:
    ReadWindow(TJvID3Stream& stream, uint32_t length) : FStream(stream) { stream.BeginReadFrame(length); }
    ~ReadWindow() {
        if (FStream.ReadingFrame())
            FStream.EndReadFrame();
    }
    ReadWindow(const ReadWindow&) = delete;
    ReadWindow& operator=(const ReadWindow&) = delete;

  private:
    TJvID3Stream& FStream;
};

// Switches the controller to its temporary stream for a scope.
class TempStreamUse {
  public:
    explicit TempStreamUse(TJvID3Controller& controller) : FController(controller) {
        controller.BeginUseTempStream();
    }
    ~TempStreamUse() {
        if (FController.State().Contains(icsUsingTempStream))
            FController.EndUseTempStream();
    }
    TempStreamUse(const TempStreamUse&) = delete;
    TempStreamUse& operator=(const TempStreamUse&) = delete;

  private:
    TJvID3Controller& FController;
};

}  // namespace

TJvID3Frame::TJvID3Frame(TJvID3Controller& owner, const TJvID3FrameClass& frameClass, TJvID3FrameID id)
    : FOwner(owner), FClass(frameClass), FFrameID(id) {
    CheckFrameID(id);
}

void TJvID3Frame::SetName(const std::string& name) {
    FName = name;
}

void TJvID3Frame::CheckFrameID(TJvID3FrameID id) const {
    if (id == fiErrorFrame || id == fiPaddingFrame || &FOwner.GetFrameClass(id) != &FClass)
        ID3Error(ID3Format("Frame ID '%s' not supported by this frame", {ID3_FrameIDToString(id, 4)}));
}

void TJvID3Frame::CheckFrameIDStr(TJvID3FrameID id, std::string_view text) const {
    if (id == fiErrorFrame || id == fiPaddingFrame || &FOwner.GetFrameClass(id) != &FClass)
        ID3Error(ID3Format("Frame ID string '%s' not supported by this frame", {text}));
}

void TJvID3Frame::SetFrameID(TJvID3FrameID id) {
    CheckFrameID(id);
    FFrameID = id;
    FFrameIDStr.clear();
}

void TJvID3Frame::SetFrameName(std::string_view text) {
    if (text.empty()) {
        FFrameIDStr.clear();
        return;
    }
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    const TJvID3FrameID id = ID3_StringToFrameID(upper);
    CheckFrameIDStr(id, upper);
    FFrameID = id;
    FFrameIDStr = FFrameID == fiUnknownFrame ? upper : std::string();
}

std::string TJvID3Frame::GetFrameIDStrForVersion(TJvID3Version version) const {
    if (!FFrameIDStr.empty())
        return FFrameIDStr;
    if (!isSupportedVersion(version))
        ID3Error("Unknown version");
    return ID3_FrameIDToString(FFrameID, static_cast<int>(ID3FrameIDLength(version)));
}

void TJvID3Frame::SetEncoding(TJvID3Encoding encoding) {
    // An encoding asked for replaces the one the frame was stored in.
    FForm.HasEncoding = false;
    if (encoding != FEncoding) {
        FEncoding = encoding;
        Changed();
    }
}

void TJvID3Frame::SetFlags(TJvID3FrameHeaderFlags flags) {
    if (flags == FFlags)
        return;
    const std::string_view controllerName = FController ? std::string_view(FController->Name()) : "";
    if (flags.Contains(fhfIsCompressed) && !FFlags.Contains(fhfIsCompressed))
        ID3Error("Controller does not support compression", controllerName);
    if (flags.Contains(fhfIsEncrypted) && !FFlags.Contains(fhfIsEncrypted))
        ID3Error("Controller does not support encryption", controllerName);
    FFlags = flags;
    // Other flags make other bytes: the frame is written anew.
    FAsStored = false;
    FStoredBytes.clear();
}

void TJvID3Frame::SetIndex(int position) {
    if (FList)
        FList->SetFrameIndex(this, position);
}

bool TJvID3Frame::CanBeWrittenIn(TJvID3Version version) const {
    // A frame goes back into the version it was read from as it was, even one
    // of a kind that belongs to another version (the sort frames of 2.4 in a
    // 2.3 tag, the year of 2.3 in a 2.4 tag): other writers put it there.
    const bool readInVersion =
        (FAsStored && FStoredVersion == version) || (FOpaque && FOpaqueVersion == version);
    if (!isSupportedVersion(version) || !(readInVersion || SupportsVersion(version)))
        return false;
    if (FOpaque && FOpaqueVersion != version)
        return false;
    // An ID of NUL characters would read as the start of the padding and end
    // the tag for every reader. A frame kept whole goes back with the ID it
    // was read with, valid or not.
    const std::string id = GetFrameIDStrForVersion(version);
    const ID3FrameIDForm form = ID3FrameIDFormOf(id);
    return id.size() == ID3FrameIDLength(version) &&
           (form == ID3FrameIDForm::Valid || (FOpaque && form == ID3FrameIDForm::Invalid));
}

bool TJvID3Frame::WritesStoredIn(TJvID3Version version) const {
    return FAsStored && (FStoredVersion == version ||
                         (FStoredVersion == ive2_2 && version == ive2_3 && ContentAlikeIn22And23()));
}

bool TJvID3Frame::WritesAsReadIn(TJvID3Version version) const {
    return CanBeWrittenIn(version) && (FOpaque || WritesStoredIn(version));
}

void TJvID3Frame::Assign(const TJvID3Frame& source) {
    FFlags = source.FFlags;
    FEncryptionID = source.FEncryptionID;
    FGroupID = source.FGroupID;
    FDecompressedSize = source.FDecompressedSize;
    FEncoding = source.FEncoding;
    FForm = source.FForm;
    FDataLengthIndicator = source.FDataLengthIndicator;
    Changed();
    // A frame kept whole stays so in its copy.
    FOpaque = source.FOpaque;
    FOpaqueVersion = source.FOpaqueVersion;
    FOpaqueContent = source.FOpaqueContent;
    FStoredFlagBytes = source.FStoredFlagBytes;
    FRunsPastTag = source.FRunsPastTag;
    if (FOpaque)
        FFrameSize = static_cast<uint32_t>(FOpaqueContent.size());
}

void TJvID3Frame::Clear() {
    Changed();
}

bool TJvID3Frame::SupportsVersion(TJvID3Version version) const {
    return isSupportedVersion(version);
}

void TJvID3Frame::Changed() {
    FAsStored = false;
    FStoredBytes.clear();
    // A value set on a frame kept as stored (compressed or encrypted) replaces
    // that content; writing the stored bytes back would lose the change.
    if (FOpaque) {
        FOpaque = false;
        FOpaqueContent.clear();
        FFlags.Exclude(fhfIsCompressed);
        FFlags.Exclude(fhfIsEncrypted);
    }
    UpdateFrameSize();
    DataChanged();
}

void TJvID3Frame::UpdateFrameSize() {
    FFrameSize = GetFrameSize(FEncoding);
}

void TJvID3Frame::DataChanged() {
    if (FController)
        FController->ID3Event(ideFrameChange, this);
}

bool TJvID3Frame::CheckIsUnique() const {
    return !FList || FList->CheckIsUnique(this);
}

TJvID3Stream& TJvID3Frame::GetStream() const {
    if (!FController)
        Error("No controller specified");
    return FController->GetCurrentStream();
}

void TJvID3Frame::ReadEncoding() {
    TJvID3Encoding encoding = ienISO_8859_1;
    GetStream().ReadEnc(encoding);
    FEncoding = encoding;
    FForm.HasEncoding = true;
    FForm.Encoding = GetStream().SourceEncoding();
}

void TJvID3Frame::WriteEncoding() {
    GetStream().WriteEnc();
}

void TJvID3Frame::Error(std::string_view message) const {
    const std::string text = ID3Format("Error in frame %0:s (%1:s), %2:s", {FrameName(), FName, message});
    throw EJvID3FrameError(text, FController ? std::string_view(FController->Name()) : std::string_view());
}

// ---- reading ----

void TJvID3Frame::ReadFrameHeader(TJvID3Version version) {
    FStoredFlagBytes = {};
    readHeaderAfterID(GetStream(), version, FStoredFlagBytes.data());
    FFlags = {};
    if (version != ive2_2)
        for (const FlagBit& f : flagBits(version))
            if (FStoredFlagBytes[f.byte] & (1u << f.bit))
                FFlags.Include(f.flag);
    // In version 2.4 the tag header's flag says that every frame's content is
    // unsynchronised, whether or not the frame says so itself.
    if (version == ive2_4 && FController->Header().Flags.Contains(hfUnsynchronisation))
        FFlags.Include(fhfUnsynchronisationApplied);
}

void TJvID3Frame::ReadHeaderExtras(TJvID3Version version) {
    TJvID3Stream& stream = GetStream();
    const auto readByte = [&stream](uint8_t& out) {
        if (stream.Read(&out, 1) != 1)
            ID3Error("Unexpected end of frame data");
    };
    if (version == ive2_3) {
        if (FFlags.Contains(fhfIsCompressed))
            stream.ReadFixedNumber(FDecompressedSize);
        if (FFlags.Contains(fhfIsEncrypted))
            readByte(FEncryptionID);
        if (FFlags.Contains(fhfContainsGroupInformation))
            readByte(FGroupID);
    } else if (version == ive2_4) {
        if (FFlags.Contains(fhfContainsGroupInformation))
            readByte(FGroupID);
        if (FFlags.Contains(fhfIsEncrypted))
            readByte(FEncryptionID);
        if (FFlags.Contains(fhfDataLengthIndicator))
            stream.ReadSyncSafeInteger(FDataLengthIndicator);
    }
}

bool TJvID3Frame::Read(const ID3FrameSpan& span) {
    TJvID3Stream& stream = GetStream();
    const TJvID3Version version = FController->GetVersion();
    ReadFrameHeader(version);
    // A frame cut off by the tag's end is read as far as the tag goes, as
    // other readers do; with nothing of it there it is no frame. One whose
    // size is wrong ends where the next frame begins.
    const auto storedSize = static_cast<uint32_t>(span.contentEnd - static_cast<uint64_t>(stream.Position()));
    FRunsPastTag = span.cutOff;
    if (span.cutOff && storedSize == 0)
        return false;
    ReadWithin(version, storedSize);
    return true;
}

void TJvID3Frame::ReadWithInvalidID(std::string id, uint64_t contentEnd) {
    FFrameIDStr = std::move(id);
    const TJvID3Version version = FController->GetVersion();
    ReadFrameHeader(version);
    const size_t afterHeader = GetStream().Position();
    KeepWhole(afterHeader, static_cast<uint32_t>(contentEnd - afterHeader), version);
}

void TJvID3Frame::ReadWithin(TJvID3Version version, uint32_t storedSize) {
    TJvID3Stream& stream = GetStream();
    const size_t afterHeader = stream.Position();
    {
        ReadWindow window(stream, storedSize);
        try {
            ReadHeaderExtras(version);
            // A compressed or encrypted frame is neither decompressed nor
            // decrypted: it is kept as stored.
            if (!FFlags.Contains(fhfIsCompressed) && !FFlags.Contains(fhfIsEncrypted)) {
                // The stored size, not the size the frame's class computes from
                // what it read (a year in UTF-16 read into ISO-8859-1 text is
                // shorter): the frame keeps exactly its own bytes and never
                // those of the frame after it.
                FFrameSize = static_cast<uint32_t>(stream.GetBytesTillEndOfFrame());
                ReadContent(version);
                if (afterHeader + storedSize <= stream.Bytes().size())
                    KeepStoredBytes(version, stream.Bytes().data() + afterHeader, storedSize);
                return;
            }
        } catch (const EJvID3Error&) {
            // Flags that promise more than the frame holds, or content its class
            // cannot read: kept as stored, so that one damaged frame hides no other.
        }
    }
    KeepWhole(afterHeader, storedSize, version);
}

void TJvID3Frame::KeepWhole(size_t afterHeader, uint32_t storedSize, TJvID3Version version) {
    Clear();  // what a failed read had set is not the frame's content
    TJvID3Stream& stream = GetStream();
    stream.Seek(afterHeader);
    FOpaqueContent.resize(std::min<int64_t>(storedSize, std::max<int64_t>(0, stream.GetBytesTillEndOfTag())));
    FOpaqueContent.resize(stream.Read(FOpaqueContent.data(), FOpaqueContent.size()));
    FFrameSize = static_cast<uint32_t>(FOpaqueContent.size());
    FForm = {};
    FOpaque = true;
    FOpaqueVersion = version;
}

void TJvID3Frame::ReadContent(TJvID3Version version) {
    FAsStored = false;
    FForm = {};
    if (version == ive2_4 && FFlags.Contains(fhfUnsynchronisationApplied)) {
        FController->RemoveUnsynchronisationSchemeToTempStream(FFrameSize);
        const uint32_t decodedSize = FController->GetTempStreamSize();
        TempStreamUse temp(*FController);
        ReadWindow window(GetStream(), decodedSize);
        ReadFrameAndForm();
        return;
    }
    ReadFrameAndForm();
}

void TJvID3Frame::ReadFrameAndForm() {
    ReadFrame();
    const TJvID3Stream& stream = GetStream();
    FForm.Read = true;
    FForm.Terminated = stream.LastTextTerminated();
    FForm.BigEndianMark = stream.LastMarkBigEndian();
}

void TJvID3Frame::KeepStoredBytes(TJvID3Version version, const uint8_t* bytes, size_t size) {
    FStoredBytes.assign(bytes, bytes + size);
    FStoredVersion = version;
    FAsStored = true;
}

// ---- writing ----

void TJvID3Frame::WriteID(TJvID3Version version) {
    const std::string id = GetFrameIDStrForVersion(version);
    GetStream().Write(id.data(), ID3FrameIDLength(version));
}

void TJvID3Frame::WriteSizeField(TJvID3Version version, uint64_t size) {
    TJvID3Stream& stream = GetStream();
    if (size > kLargestSize[version])
        ID3Error("Frame size is too big", FName);
    if (version == ive2_2)
        stream.WriteFixedNumber3(static_cast<uint32_t>(size));
    else if (version == ive2_3)
        stream.WriteFixedNumber(static_cast<uint32_t>(size));
    else
        stream.WriteSyncSafeInteger(static_cast<uint32_t>(size));
}

// A frame of plain content: compression and encryption are never written.
void TJvID3Frame::WriteFrameHeader(TJvID3Version version, uint64_t contentSize,
                                   TJvID3FrameHeaderFlags flags) {
    TJvID3Stream& stream = GetStream();
    // The flag extras belong to the frame's size, as every reader counts them.
    WriteSizeField(version, contentSize + extrasSize(version, flags));
    if (version == ive2_2)
        return;
    uint8_t bytes[2] = {};
    for (const FlagBit& f : flagBits(version))
        if (flags.Contains(f.flag))
            bytes[f.byte] |= static_cast<uint8_t>(1u << f.bit);
    stream.Write(bytes, 2);
    if (flags.Contains(fhfContainsGroupInformation))
        stream.Write(&FGroupID, 1);
    if (version == ive2_4 && flags.Contains(fhfDataLengthIndicator))
        stream.WriteSyncSafeInteger(FDataLengthIndicator);
}

void TJvID3Frame::WriteStored(TJvID3Version version, const std::vector<uint8_t>& bytes) {
    TJvID3Stream& stream = GetStream();
    WriteSizeField(version, bytes.size());
    if (version != ive2_2) {
        std::array<uint8_t, 2> flags = FStoredFlagBytes;
        // Content the tag header said was unsynchronised says so itself once
        // the header no longer does.
        if (version == ive2_4 && FFlags.Contains(fhfUnsynchronisationApplied) &&
            !FController->Header().Flags.Contains(hfUnsynchronisation))
            setFlagBit(flags, version, fhfUnsynchronisationApplied);
        stream.Write(flags.data(), flags.size());
    }
    stream.Write(bytes.data(), bytes.size());
}

void TJvID3Frame::Write() {
    if (!FController)
        Error("No controller specified");
    const TJvID3Version version = FController->GetWriteVersion();
    if (!CanBeWrittenIn(version))
        return;
    TJvID3Stream& stream = GetStream();
    WriteID(version);
    if (FOpaque || WritesStoredIn(version)) {
        WriteStored(version, FOpaque ? FOpaqueContent : FStoredBytes);
        return;
    }
    stream.ChooseFrameEncoding(FEncoding, TextFitsLatin1(), FForm);
    const TJvID3FrameHeaderFlags flags = FFlags & (version == ive2_4 ? kWritableV24 : kWritableV23);
    const uint32_t size = GetFrameSize(stream.DestEncoding());
    if (version == ive2_4 && flags.Contains(fhfUnsynchronisationApplied)) {
        uint32_t storedSize = 0;
        {
            TempStreamUse temp(*FController);
            TJvID3Stream& tempStream = GetStream();
            tempStream.BeginWriteFrame(size);
            WriteFrame();
            tempStream.EndWriteFrame();
            FDataLengthIndicator = FController->GetTempStreamSize();
            FController->ApplyUnsynchronisationSchemeOnCurrentStream();
            storedSize = FController->GetTempStreamSize();
        }
        WriteFrameHeader(version, storedSize, flags);
        FController->WriteTempStream();
        return;
    }
    if (flags.Contains(fhfDataLengthIndicator))
        FDataLengthIndicator = size;
    WriteFrameHeader(version, size, flags);
    stream.BeginWriteFrame(size);
    WriteFrame();
    stream.EndWriteFrame();
}

}  // namespace sv
