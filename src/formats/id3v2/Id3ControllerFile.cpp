// The controller's file access: opening the tag that starts a file,
// committing the tag in memory back to it, erasing it, and telling clients of
// each activation.
#include <algorithm>
#include <cstring>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3TagFile.h"
#include "formats/id3v2/Id3Unsynchronisation.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

// The area a tag of `size` bytes takes when it replaces an area of `old` bytes:
// the old area when the tag fits it with a byte to spare, else a larger one.
uint64_t tagAreaFor(uint64_t old, uint64_t size) {
    if (old > size)
        return old;
    return size + ComputePadding(size);
}

std::string tooLargeReason() {
    return "the ID3v2 tag takes more than " + std::to_string(MaxDeclaredSize >> 20) +
           " MB, of which the first are read";
}

}  // namespace

void TJvID3Controller::SetActive(bool active) {
    if (active == FActive)
        return;
    if (active)
        DoOpen();
    else
        DoClose();
    SendActivateEvent(FActive);
}

void TJvID3Controller::SetFileName(const std::string& fileName) {
    if (fileName == FFileName)
        return;
    const bool wasActive = FActive;
    Close();
    FFileName = fileName;
    if (wasActive)
        Open();
}

void TJvID3Controller::DoOpen() {
    const FileByteSource source(FFileName);
    RequireOpen(source, FFileName);
    LoadFromSource(source);
    FReadIdentity = source.identity();
    FActive = true;
    if (FReadVersionAs != ifvDontCare)
        FFrames.ChangeToVersion(CForceVersionToVersion[FReadVersionAs]);
}

void TJvID3Controller::DoClose() {
    FReadInPart = false;
    FPartReason.clear();
    FCutOffFrame.clear();
    FLeftOut.clear();
    FFrames.Clear();
    FFileInfo.Reset();
    FReadIdentity.reset();
    FActive = false;
    FModified = false;
}

void TJvID3Controller::LoadFromSource(const ByteSource& source) {
    BeginReading();
    FReadInPart = FSelection != nullptr && !FSelection->KeepOthers;
    FPartReason.clear();
    FCutOffFrame.clear();
    FLeftOut.clear();
    try {
        FHeader.Reset();
        FExtendedHeader.Reset();
        FFrames.Reset();
        if (source.size() >= kID3TagHeaderSize) {
            uint8_t head[kID3TagHeaderSize];
            source.readAt(0, head, sizeof head);
            Stream().LoadBytes(head, sizeof head);
            ID3_ReadHeader(Stream(), FHeader);
            const TJvID3Version version = GetVersion();
            // A tag of a version the program does not know is recognised, but
            // none of its frames is read, and writing over it would lose them.
            if (FHeader.HasTag && (version == iveLowerThan2_2 || version == iveHigherThan2_4))
                ReadInPartBecause("the ID3v2 tag is of version 2." + std::to_string(FHeader.MajorVersion) +
                                  ", which the program does not know");
            if (FHeader.HasTag && (version == ive2_2 || version == ive2_3 || version == ive2_4)) {
                // The size field is checked against the file before anything is
                // allocated: of a tag that claims more, what the file holds is read.
                const uint64_t present = source.size() - kID3TagHeaderSize;
                const uint64_t bodySize = std::min<uint64_t>(FHeader.Size, present);
                if (bodySize < FHeader.Size)
                    ReadInPartBecause(ClaimsMoreThanTheFileHolds("the ID3v2 tag", FHeader.Size, present));
                Stream().InitAllowedEncodings(GetReadVersion(), FReadEncodingAs);
                const bool wholeBodyUnsynchronised =
                    FHeader.Flags.Contains(hfUnsynchronisation) && version != ive2_4;
                if (bodySize <= MaxDeclaredSize) {
                    if (Stream().LoadFromSource(source, kID3TagHeaderSize, bodySize) != bodySize)
                        ID3Error("Stream read error");
                } else if (wholeBodyUnsynchronised) {
                    // Its frames cannot be found without undoing the scheme: the
                    // first bytes it may take are read.
                    Stream().LoadFromSource(source, kID3TagHeaderSize, MaxDeclaredSize);
                    ReadInPartBecause(tooLargeReason());
                } else if (!LoadLargeBody(source, bodySize, MaxDeclaredSize)) {
                    if (FLeftOut.empty())
                        ReadInPartBecause(tooLargeReason());
                    else
                        ReadInPartBecause("the ID3v2 tag holds a frame of " +
                                          std::to_string(FLeftOut.front().size >> 20) +
                                          " MB, more than the program reads");
                }
                // Version 2.4 unsynchronises frame by frame (the frames undo it).
                if (FHeader.Flags.Contains(hfUnsynchronisation) && version != ive2_4) {
                    const std::vector<uint8_t> body =
                        RemoveUnsynchronisationScheme(Stream().Bytes().data(), Stream().Size());
                    Stream().LoadBytes(body.data(), body.size());
                }
                // Behind an extended header that cannot be what it says, no
                // one can tell where the frames begin: none is read, and the
                // tag is not written back.
                const std::string extendedHeaderFault = FHeader.Flags.Contains(hfExtendedHeader)
                                                            ? ID3_ExtendedHeaderFault(Stream(), version)
                                                            : std::string();
                if (!extendedHeaderFault.empty()) {
                    ReadInPartBecause(extendedHeaderFault);
                } else {
                    if (FHeader.Flags.Contains(hfExtendedHeader)) {
                        ID3_ReadExtendedHeader(Stream(), FExtendedHeader, version);
                        Stream().Seek(std::min(Stream().Position(), Stream().Size()));
                    }
                    FFrames.Read();
                    for (int i = 0; i < FFrames.GetCount(); ++i)
                        if (FFrames.GetFrame(i)->RunsPastTag())
                            FCutOffFrame = FFrames.GetFrame(i)->GetFrameIDStrForVersion(version);
                }
            }
            // A read of the frames a row shows leaves the stream to the stream's
            // own reader, so that its bytes are searched once.
            if (!FSelection)
                FFileInfo.Read(source, FHeader.HasTag ? uint64_t{FHeader.Size} + kID3TagHeaderSize : 0);
        }
    } catch (...) {
        EndReading();
        throw;
    }
    EndReading();
}

void TJvID3Controller::Commit() {
    if (!FActive)
        ID3Error("Controller is not active");
    if (FReadInPart)
        ID3Error(
            FPartReason.empty() ? std::string("Tag was read in part and cannot be written") : FPartReason,
            FName);
    if (FOptions.Contains(coRemoveEmptyFrames))
        FFrames.RemoveEmptyFrames();
    FFrames.CheckFrames(FOptions.Contains(coAutoCorrect) ? heAutoCorrect : heRaise);
    SaveToFile();
    FModified = false;
}

size_t TJvID3Controller::BuildTagStream(TJvID3Version writeVersion, uint64_t old) {
    TJvID3Stream& stream = Stream();
    stream.SetSize(0);
    stream.Seek(0);
    // A tag of about its old size grows into memory it takes once.
    stream.Reserve(static_cast<size_t>(old + ComputePadding(old)));
    const auto head = ID3_HeaderBytes(FHeader, writeVersion, FName);
    stream.Write(head.data(), head.size());
    if (FHeader.Flags.Contains(hfExtendedHeader))
        ID3_WriteExtendedHeader(stream, FExtendedHeader, writeVersion, FName);
    FFrames.Write();
    if (FHeader.Flags.Contains(hfUnsynchronisation) && writeVersion != ive2_4)
        ApplyUnsynchronisationSchemeOnCurrentStream();
    return stream.Size();
}

std::string_view TJvID3Controller::LaidOutTag(TJvID3Version writeVersion, uint64_t old) {
    uint64_t size = BuildTagStream(writeVersion, old);
    uint64_t area = tagAreaFor(old, size);
    // A version 2.3 extended header states the padding that follows the
    // frames; it must state the padding actually written.
    const bool statesPadding = FHeader.Flags.Contains(hfExtendedHeader) && writeVersion == ive2_3;
    for (int round = 0; statesPadding && round < 4 && FExtendedHeader.SizeOfPadding != area - size; ++round) {
        FExtendedHeader.SizeOfPadding = static_cast<uint32_t>(area - size);
        size = BuildTagStream(writeVersion, old);
        if (size >= area)
            area = tagAreaFor(old, size);
    }
    if (area - kID3TagHeaderSize > kID3MaxTagSize)
        ID3Error("Tag is too big", FName);

    FHeader.Size = static_cast<uint32_t>(area - kID3TagHeaderSize);
    const auto head = ID3_HeaderBytes(FHeader, writeVersion, FName);
    TJvID3Stream& stream = Stream();
    stream.SetSize(area);
    stream.Seek(0);
    stream.Write(head.data(), head.size());
    return {reinterpret_cast<const char*>(stream.Bytes().data()), stream.Size()};
}

void TJvID3Controller::RequireCutOffFrameAsRead(TJvID3Version writeVersion) const {
    if (FCutOffFrame.empty())
        return;
    for (int i = 0; i < FFrames.GetCount(); ++i)
        if (FFrames.GetFrame(i)->RunsPastTag() && FFrames.GetFrame(i)->WritesAsReadIn(writeVersion))
            return;
    ID3Error("the " + FCutOffFrame +
                 " frame runs past the end of the ID3v2 tag, so which of its bytes are its own is unknown "
                 "and it cannot be changed",
             FName);
}

void TJvID3Controller::SaveToFile() {
    BeginWriting();
    try {
        const TJvID3Version writeVersion = GetWriteVersion();
        Stream().InitAllowedEncodings(writeVersion, FWriteEncodingAs);
        // Neither a footer nor a frame CRC is written, so the header must not
        // announce them.
        FHeader.Flags.Exclude(hfFooterPresent);
        FExtendedHeader.Flags.Exclude(hefCRCDataPresent);
        FExtendedHeader.TotalFrameCRC = 0;
        // A version 2.4 header may say the tag is unsynchronised only when
        // every frame is, each on its own.
        if (writeVersion == ive2_4 && !FFrames.AllUnsynchronisedIn(writeVersion))
            FHeader.Flags.Exclude(hfUnsynchronisation);

        const FileByteSource source(FFileName);
        RequireOpen(source, FFileName);
        // The tag in memory replaces the one that was read, and no other.
        if (FReadIdentity && *FReadIdentity != source.identity())
            throw platform::FileError(FFileName, "the file changed since its tag was read");
        const uint64_t old = GetFileTagSize(source);
        RequireCutOffFrameAsRead(writeVersion);
        const std::string_view bytes = LaidOutTag(writeVersion, old);
        ReplaceTagArea(FFileName, source, old, bytes);
        FReadIdentity = platform::identityOfFile(FFileName);
    } catch (...) {
        EndWriting();
        throw;
    }
    EndWriting();
}

void TJvID3Controller::Erase() {
    const bool wasActive = FActive;
    Close();
    try {
        const FileByteSource source(FFileName);
        RequireOpen(source, FFileName);
        if (const uint64_t old = GetFileTagSize(source); old > 0)
            ReplaceTagArea(FFileName, source, old, {});
    } catch (...) {
        // The controller keeps showing the file as it is on disk.
        if (wasActive) {
            try {
                Open();
            } catch (...) {
            }
        }
        throw;
    }
    if (wasActive) {
        Open();
        FModified = true;
    }
}

void TJvID3Controller::RegisterClient(const void* client, TJvID3ActivateChangeEvent handler) {
    FClients.emplace_back(client, std::move(handler));
}

void TJvID3Controller::UnRegisterClient(const void* client) {
    const auto it =
        std::find_if(FClients.begin(), FClients.end(), [client](const auto& c) { return c.first == client; });
    if (it != FClients.end())
        FClients.erase(it);
}

void TJvID3Controller::SendActivateEvent(bool active) {
    for (const auto& [client, handler] : FClients)
        if (handler)
            handler(*this, active);
}

void GetID3v2Version(const std::string& fileName, bool& hasTag, TJvID3Version& version) {
    const FileByteSource source(fileName);
    uint8_t head[kID3TagHeaderSize];
    hasTag = source.isOpen() && source.readAt(0, head, sizeof head) == sizeof head &&
             std::memcmp(head, "ID3", 3) == 0;
    if (hasTag)
        version = ID3_VersionOfMajor(head[3]);
}

std::string ID3v2TagCutShortReason(const std::string& fileName) {
    const FileByteSource source(fileName);
    uint8_t head[kID3TagHeaderSize];
    if (!source.isOpen() || source.readAt(0, head, sizeof head) != sizeof head)
        return {};
    TJvID3Stream stream;
    stream.LoadBytes(head, sizeof head);
    TJvID3Header header;
    ID3_ReadHeader(stream, header);
    const TJvID3Version version = ID3_VersionOfMajor(header.MajorVersion);
    if (!header.HasTag || (version != ive2_2 && version != ive2_3 && version != ive2_4))
        return {};
    const uint64_t present = source.size() - kID3TagHeaderSize;
    return header.Size > present ? ClaimsMoreThanTheFileHolds("the ID3v2 tag", header.Size, present)
                                 : std::string();
}

}  // namespace sv
