#include "formats/id3v2/Id3Frame.h"

#include <algorithm>
#include <span>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameSize.h"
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

// The flags a frame of plain content is written with: never compression or
// encryption, and in v2.3 no flag that only v2.4 knows.
constexpr TJvID3FrameHeaderFlags kWritableV23{fhfOnTagAlterDiscardFrame, fhfOnFileAlterDiscardFrame,
                                              fhfReadOnly, fhfContainsGroupInformation};
constexpr TJvID3FrameHeaderFlags kWritableV24{
    fhfOnTagAlterDiscardFrame,   fhfOnFileAlterDiscardFrame,  fhfReadOnly,
    fhfContainsGroupInformation, fhfUnsynchronisationApplied, fhfDataLengthIndicator};

constexpr uint64_t kLargestSize[] = {0, 0xFFFFFF, 0xFFFFFFFF, 0x0FFFFFFF};  // by version: 24 bits, 32, 28

size_t idLength(TJvID3Version version) {
    return version == ive2_2 ? 3 : 4;
}

bool isSupportedVersion(TJvID3Version version) {
    return version >= ive2_2 && version <= ive2_4;
}

size_t extrasSize(TJvID3Version version, TJvID3FrameHeaderFlags flags) {
    if (version == ive2_3)
        return 4 * flags.Contains(fhfIsCompressed) + flags.Contains(fhfIsEncrypted) +
               flags.Contains(fhfContainsGroupInformation);
    if (version == ive2_4)
        return flags.Contains(fhfContainsGroupInformation) + flags.Contains(fhfIsEncrypted) +
               4 * flags.Contains(fhfDataLengthIndicator);
    return 0;
}

// The size and (but in version 2.2) the two flag bytes that follow a frame's ID.
uint32_t readHeaderAfterID(TJvID3Stream& stream, TJvID3Version version, uint8_t flags[2]) {
    uint32_t size = 0;
    if (version == ive2_2) {
        stream.ReadFixedNumber3(size);
        return size;
    }
    char sizeBytes[4];
    if (stream.Read(sizeBytes, sizeof sizeBytes) != sizeof sizeBytes || stream.Read(flags, 2) != 2)
        ID3Error("Unexpected end of frame data");
    const auto readStream = [&stream](uint64_t position, size_t count) {
        return std::string(reinterpret_cast<const char*>(stream.Bytes().data()) + position, count);
    };
    return frameContentSize(std::string_view(sizeBytes, sizeof sizeBytes), version, stream.Position(),
                            stream.Size(), readStream);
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
    return ID3_FrameIDToString(FFrameID, static_cast<int>(idLength(version)));
}

void TJvID3Frame::SetEncoding(TJvID3Encoding encoding) {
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
    FStoredContent.clear();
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
    // the tag for every reader.
    const std::string id = GetFrameIDStrForVersion(version);
    const TJvID3FrameID parsed = ID3_StringToFrameID(id);
    return id.size() == idLength(version) && parsed != fiErrorFrame && parsed != fiPaddingFrame;
}

bool TJvID3Frame::WritesStoredIn(TJvID3Version version) const {
    return FAsStored && (FStoredVersion == version ||
                         (FStoredVersion == ive2_2 && version == ive2_3 && ContentAlikeIn22And23()));
}

size_t TJvID3Frame::UnchangedSizeIn(TJvID3Version version) const {
    if (!CanBeWrittenIn(version))
        return 0;
    if (FOpaque)
        return FOpaqueContent.size();
    return WritesStoredIn(version) ? FStoredContent.size() : 0;
}

void TJvID3Frame::Assign(const TJvID3Frame& source) {
    FFlags = source.FFlags;
    FEncryptionID = source.FEncryptionID;
    FGroupID = source.FGroupID;
    FDecompressedSize = source.FDecompressedSize;
    FEncoding = source.FEncoding;
    FDataLengthIndicator = source.FDataLengthIndicator;
    FOpaque = source.FOpaque;
    FOpaqueVersion = source.FOpaqueVersion;
    FOpaqueContent = source.FOpaqueContent;
    Changed();
}

void TJvID3Frame::Clear() {
    Changed();
}

bool TJvID3Frame::SupportsVersion(TJvID3Version version) const {
    return isSupportedVersion(version);
}

void TJvID3Frame::Changed() {
    FAsStored = false;
    FStoredContent.clear();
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
}

void TJvID3Frame::WriteEncoding() {
    GetStream().WriteEnc();
}

void TJvID3Frame::Error(std::string_view message) const {
    const std::string text = ID3Format("Error in frame %0:s (%1:s), %2:s", {FrameName(), FName, message});
    throw EJvID3FrameError(text, FController ? std::string_view(FController->Name()) : std::string_view());
}

// ---- reading ----

uint32_t TJvID3Frame::ReadFrameHeader(TJvID3Version version) {
    uint8_t flags[2] = {};
    const uint32_t size = readHeaderAfterID(GetStream(), version, flags);
    FFlags = {};
    if (version != ive2_2)
        for (const FlagBit& f : flagBits(version))
            if (flags[f.byte] & (1u << f.bit))
                FFlags.Include(f.flag);
    // In version 2.4 the tag header's flag says that every frame's content is
    // unsynchronised, whether or not the frame says so itself.
    if (version == ive2_4 && FController->Header().Flags.Contains(hfUnsynchronisation))
        FFlags.Include(fhfUnsynchronisationApplied);
    return size;
}

bool TJvID3Frame::SkipStored(TJvID3Stream& stream, TJvID3Version version) {
    uint8_t flags[2] = {};
    const uint32_t size = readHeaderAfterID(stream, version, flags);
    if (size > stream.GetBytesTillEndOfTag()) {
        stream.Seek(stream.Size());
        return false;
    }
    stream.Seek(stream.Position() + size);
    return true;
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

TJvID3Frame::ReadOutcome TJvID3Frame::Read() {
    TJvID3Stream& stream = GetStream();
    const TJvID3Version version = FController->GetVersion();
    uint32_t storedSize = ReadFrameHeader(version);
    // A frame whose size runs past the tag is read as far as the tag goes, as
    // other readers do; with nothing of it there it is no frame.
    const bool cutOff = storedSize > stream.GetBytesTillEndOfTag();
    if (cutOff) {
        storedSize = static_cast<uint32_t>(std::max<int64_t>(0, stream.GetBytesTillEndOfTag()));
        if (storedSize == 0) {
            stream.Seek(stream.Size());
            return ReadOutcome::Dropped;
        }
    }
    const ReadOutcome read = ReadWithin(version, storedSize);
    return cutOff && read != ReadOutcome::Dropped ? ReadOutcome::CutOff : read;
}

TJvID3Frame::ReadOutcome TJvID3Frame::ReadWithin(TJvID3Version version, uint32_t storedSize) {
    TJvID3Stream& stream = GetStream();
    ReadWindow window(stream, storedSize);
    try {
        ReadHeaderExtras(version);
    } catch (const EJvID3Error&) {
        // Flags that promise more than the frame holds: no other reader can read
        // it, and it could not be written back as it was.
        return ReadOutcome::Dropped;
    }
    // The stored size, not the size the frame's class computes from what it
    // read (a year in UTF-16 read into ISO-8859-1 text is shorter): the frame
    // keeps exactly its own bytes and never those of the frame after it.
    const auto storedContentSize = static_cast<uint32_t>(stream.GetBytesTillEndOfFrame());
    FFrameSize = storedContentSize;
    const size_t contentStart = stream.Position();
    try {
        ReadContent(version);
    } catch (const EJvID3Error&) {
        KeepAsStored(contentStart, storedContentSize, version);
        return ReadOutcome::KeptAsStored;
    }
    if (!FOpaque && contentStart + storedContentSize <= stream.Bytes().size())
        KeepStoredContent(version, stream.Bytes().data() + contentStart, storedContentSize);
    return ReadOutcome::Read;
}

void TJvID3Frame::KeepAsStored(size_t contentStart, uint32_t storedSize, TJvID3Version version) {
    Clear();  // what the failed read had set is not the frame's content
    TJvID3Stream& stream = GetStream();
    stream.Seek(contentStart);
    FOpaqueContent.resize(storedSize);
    FOpaqueContent.resize(stream.Read(FOpaqueContent.data(), storedSize));
    FFrameSize = storedSize;
    FOpaque = true;
    FOpaqueVersion = version;
}

void TJvID3Frame::ReadContent(TJvID3Version version) {
    TJvID3Stream& stream = GetStream();
    FAsStored = false;
    FOpaque = FFlags.Contains(fhfIsCompressed) || FFlags.Contains(fhfIsEncrypted);
    if (FOpaque) {
        // Neither decompressed nor decrypted: the stored bytes travel unchanged.
        FOpaqueVersion = version;
        FOpaqueContent.resize(FFrameSize);
        stream.Read(FOpaqueContent.data(), FFrameSize);
        return;
    }
    if (version == ive2_4 && FFlags.Contains(fhfUnsynchronisationApplied)) {
        FController->RemoveUnsynchronisationSchemeToTempStream(FFrameSize);
        const uint32_t decodedSize = FController->GetTempStreamSize();
        TempStreamUse temp(*FController);
        ReadWindow window(GetStream(), decodedSize);
        ReadFrame();
        return;
    }
    ReadFrame();
}

void TJvID3Frame::KeepStoredContent(TJvID3Version version, const uint8_t* content, size_t size) {
    FStoredContent.assign(content, content + size);
    FStoredVersion = version;
    FStoredFlags = FFlags;
    FAsStored = true;
}

// ---- writing ----

void TJvID3Frame::WriteID(TJvID3Version version) {
    const std::string id = GetFrameIDStrForVersion(version);
    GetStream().Write(id.data(), idLength(version));
}

void TJvID3Frame::WriteFrameHeader(TJvID3Version version, uint64_t contentSize,
                                   TJvID3FrameHeaderFlags flags) {
    TJvID3Stream& stream = GetStream();
    // The flag extras belong to the frame's size, as every reader counts them.
    const uint64_t size = contentSize + extrasSize(version, flags);
    if (size > kLargestSize[version])
        ID3Error("Frame size is too big", FName);
    if (version == ive2_2) {
        stream.WriteFixedNumber3(static_cast<uint32_t>(size));
        return;
    }
    if (version == ive2_3)
        stream.WriteFixedNumber(static_cast<uint32_t>(size));
    else
        stream.WriteSyncSafeInteger(static_cast<uint32_t>(size));
    uint8_t bytes[2] = {};
    for (const FlagBit& f : flagBits(version))
        if (flags.Contains(f.flag))
            bytes[f.byte] |= static_cast<uint8_t>(1u << f.bit);
    stream.Write(bytes, 2);
    if (version == ive2_3) {
        if (flags.Contains(fhfIsCompressed))
            stream.WriteFixedNumber(FDecompressedSize);
        if (flags.Contains(fhfIsEncrypted))
            stream.Write(&FEncryptionID, 1);
        if (flags.Contains(fhfContainsGroupInformation))
            stream.Write(&FGroupID, 1);
    } else {
        if (flags.Contains(fhfContainsGroupInformation))
            stream.Write(&FGroupID, 1);
        if (flags.Contains(fhfIsEncrypted))
            stream.Write(&FEncryptionID, 1);
        if (flags.Contains(fhfDataLengthIndicator))
            stream.WriteSyncSafeInteger(FDataLengthIndicator);
    }
}

void TJvID3Frame::Write() {
    if (!FController)
        Error("No controller specified");
    const TJvID3Version version = FController->GetWriteVersion();
    if (!CanBeWrittenIn(version))
        return;
    TJvID3Stream& stream = GetStream();
    WriteID(version);
    if (FOpaque) {
        WriteFrameHeader(version, FOpaqueContent.size(), FFlags);
        stream.Write(FOpaqueContent.data(), FOpaqueContent.size());
        return;
    }
    if (WritesStoredIn(version)) {
        WriteFrameHeader(version, FStoredContent.size(), FStoredFlags);
        stream.Write(FStoredContent.data(), FStoredContent.size());
        return;
    }
    stream.ChooseFrameEncoding(FEncoding, TextFitsLatin1());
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
