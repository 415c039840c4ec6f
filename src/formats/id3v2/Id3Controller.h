#pragma once
// The tag controller: it binds one audio file to one ID3v2 tag held in memory
// (header, extended header and frame list). It opens the tag that starts the
// file, commits the tag back (in its old area when it fits, else in a larger
// one) and erases it; it decides the versions and text encodings of reading
// and writing, names and attaches new frames, and lends the frames its streams.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/io/ByteSource.h"

#include "formats/id3v2/Id3FileInfo.h"
#include "formats/id3v2/Id3FrameClass.h"
#include "formats/id3v2/Id3Frames.h"
#include "formats/id3v2/Id3HeaderRecords.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/Id3Types.h"

namespace sv {

class TJvID3v1;

enum TJvID3ControllerOption : uint8_t { coAutoCorrect, coRemoveEmptyFrames };
using TJvID3ControllerOptions = TJvID3Set<TJvID3ControllerOption>;

// Told of every change of Active that opened or closed a file.
using TJvID3ActivateChangeEvent = std::function<void(TJvID3Controller& sender, bool active)>;

class TJvID3Controller {
  public:
    explicit TJvID3Controller(std::string name = {});
    virtual ~TJvID3Controller();
    TJvID3Controller(const TJvID3Controller&) = delete;
    TJvID3Controller& operator=(const TJvID3Controller&) = delete;

    const std::string& Name() const { return FName; }

    // Lifecycle and file. Errors of opening, reading and writing raise; a
    // failed open leaves the controller inactive, a failed commit leaves the
    // file as it was and the tag in memory modified.
    bool Active() const { return FActive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    const std::string& FileName() const { return FFileName; }
    // An active controller closes and opens the new file.
    void SetFileName(const std::string& fileName);
    // Reads the tag that starts the source, and the MPEG information after it.
    void LoadFromSource(const ByteSource& source);
    // Writes the tag to the file: in the old tag area when it fits with a
    // byte to spare, else in a larger area before the unchanged audio.
    // Refused for a tag read with a frame selection.
    void Commit();
    // Removes the tag from the file; an active controller reopens the file.
    void Erase();
    uint32_t GetTagSize() const { return FActive ? FHeader.Size : 0; }
    TJvID3ControllerOptions Options() const { return FOptions; }
    void SetOptions(TJvID3ControllerOptions options) { FOptions = options; }

    TJvID3Header& Header() { return FHeader; }
    const TJvID3Header& Header() const { return FHeader; }
    TJvID3ExtendedHeader& ExtendedHeader() { return FExtendedHeader; }
    const TJvID3ExtendedHeader& ExtendedHeader() const { return FExtendedHeader; }
    // No footer and no CRC are ever written, so neither may be asked for;
    // flags read from a file are kept as read.
    void SetHeaderFlags(TJvID3HeaderFlags flags);
    void SetExtendedHeaderFlags(TJvID3HeaderExtendedFlags flags);
    const TJvID3FileInfo& FileInfo() const { return FFileInfo; }
    // While a selection is set, opening a file reads only the selected frames,
    // and not its MPEG information; the caller keeps it alive. Null reads
    // every frame.
    void SetFrameSelection(const TJvID3FrameSelection* selection) { FSelection = selection; }
    const TJvID3FrameSelection* FrameSelection() const { return FSelection; }
    TJvID3Frames& Frames() { return FFrames; }
    const TJvID3Frames& Frames() const { return FFrames; }
    // A frame the open tag holds but memory does not: larger than the bytes a
    // tag may take (a cover of hundreds of megabytes). Its first bytes say what
    // it is; a tag with one is not written.
    struct LeftOutFrame {
        std::string id;
        uint64_t size;     // of its content
        std::string head;  // its first bytes
    };
    const std::vector<LeftOutFrame>& LeftOutFrames() const { return FLeftOut; }
    // Why the open tag is not the whole tag (a frame left out, a tag cut off
    // by the file's end); empty when it is.
    const std::string& PartReason() const { return FPartReason; }
    // The tag in memory is not the whole tag, for the reason given first: it is
    // not written.
    void ReadInPartBecause(const std::string& reason);
    TJvID3ControllerStates State() const { return FState; }
    bool Modified() const { return FModified; }

    // Versions and encodings
    TJvID3Version GetVersion() const;
    TJvID3Version GetReadVersion() const;
    TJvID3Version GetWriteVersion() const;
    void SetVersion(TJvID3Version version);
    // Converts the frames, the header and the extended header.
    void ChangeToVersion(TJvID3Version version);
    TJvID3ForceEncoding ReadEncodingAs() const { return FReadEncodingAs; }
    TJvID3ForceEncoding WriteEncodingAs() const { return FWriteEncodingAs; }
    void SetReadVersionAs(TJvID3ForceVersion version);
    void SetWriteVersionAs(TJvID3ForceVersion version);
    void SetReadEncodingAs(TJvID3ForceEncoding encoding);
    void SetWriteEncodingAs(TJvID3ForceEncoding encoding);

    // Frames
    virtual const TJvID3FrameClass& GetFrameClass(TJvID3FrameID id) const;
    bool CanAddFrame(TJvID3FrameID id) const;
    // Raises "Frame class '%0:s' cannot be used to represent frame ID '%1:s'"
    // unless the class is the one that represents the ID.
    void CheckFrameClass(const TJvID3FrameClass& frameClass, TJvID3FrameID id) const;
    // Creates, names and appends a frame of the ID. Outside reading a refusal
    // raises; while reading it returns null.
    TJvID3Frame* AddFrame(TJvID3FrameID id);
    // The controller's name followed by the frame name (or the class name when
    // the frame name gives nothing usable), and a number from 2 on when taken.
    std::string CreateUniqueName(std::string_view frameName, const TJvID3FrameClass* frameClass);
    // Names the frames that have no name yet (those read), in one pass.
    void NameUnnamedFrames();
    bool FindFirstFrame(TJvID3FrameID id, TJvID3Frame*& frame) const;
    // The next frame of the ID after `frame` (the first when it is null).
    bool FindNextFrame(TJvID3FrameID id, TJvID3Frame*& frame) const;
    bool HasFrame(TJvID3FrameID id) const { return FFrames.FindFrame(id) != nullptr; }
    int GetFrameCount() const { return FFrames.GetCount(); }
    int GetFrameCountFor(TJvID3FrameID id) const;
    // Adds a frame of every ID of the set that the tag lacks (skip-frame IDs excepted).
    void EnsureExists(const TJvID3FrameIDs& ids);

    // Exchange with the ID3v1 tag of the file or of a component; with
    // `overwrite` false only fields the target lacks are filled.
    bool CopyFromID3v1(bool overwrite = true);
    void CopyToID3v1(bool overwrite = true);
    void CopyFromID3v1Ctrl(const TJvID3v1* id3v1, bool overwrite = true);
    void CopyToID3v1Ctrl(TJvID3v1* id3v1, bool overwrite = true) const;

    // Clients are told of each activation and deactivation, in registration order.
    void RegisterClient(const void* client, TJvID3ActivateChangeEvent handler);
    void UnRegisterClient(const void* client);

    // Notifications
    virtual void ID3Event(TJvID3Event event, TJvID3Frame* frame);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // Reading and writing state; the streams exist only inside them.
    void BeginReading();
    void EndReading();
    void BeginWriting();
    void EndWriting();
    TJvID3Stream& Stream();
    // The temporary stream while it is in use, else the main stream.
    TJvID3Stream& GetCurrentStream();
    void BeginUseTempStream();
    void EndUseTempStream();
    uint32_t GetTempStreamSize() const;
    // Copies `count` bytes from the main stream's position into the temporary
    // stream, removing the unsynchronisation scheme.
    void RemoveUnsynchronisationSchemeToTempStream(uint32_t count);
    void WriteTempStream();
    // Applies the scheme to the temporary stream's content while it is in use,
    // else to the main stream after the 10-byte tag header.
    void ApplyUnsynchronisationSchemeOnCurrentStream();

  protected:
    virtual void DoOpen();
    virtual void DoClose();
    void CheckActive() const;

    bool FActive = false;

  private:
    void SaveToFile();
    // The name a frame of that name and class takes when it is the first of it.
    std::string NameBase(std::string_view frameName, const TJvID3FrameClass* frameClass) const;
    // NameBase of a frame by its ID, kept for the next tag: every tag read
    // brings the same few IDs.
    const std::string& NameBaseByID(const TJvID3Frame& frame);
    // The whole tag area that replaces an old one of `old` bytes: header,
    // extended header, frames in list order and padding, laid out in the
    // stream, which holds it while the view is used.
    std::string_view LaidOutTag(TJvID3Version writeVersion, uint64_t old);
    // Raises unless the frame read cut off by the tag's end goes back as it
    // was read: a change would replace bytes that may be other frames'.
    void RequireCutOffFrameAsRead(TJvID3Version writeVersion) const;
    // Writes header, extended header and frames into the stream, which
    // replaces a tag area of `old` bytes; its size.
    size_t BuildTagStream(TJvID3Version writeVersion, uint64_t old);
    // Fills the stream with the frames of the tag body, of `bodySize` bytes
    // after the header, that fit in `limit` bytes; those that do not are
    // left out (LeftOutFrames). False when the stream is not the whole tag.
    bool LoadLargeBody(const ByteSource& source, uint64_t bodySize, uint64_t limit);
    void SendActivateEvent(bool active);

    void BeginState(TJvID3ControllerState state);
    void EndState(TJvID3ControllerState state, std::string_view notInStateMessage);

    std::string FName;
    std::string FFileName;
    // The file as the open tag was read from it; a commit refuses a file that
    // changed since.
    std::optional<platform::FileIdentity> FReadIdentity;
    TJvID3Header FHeader;
    TJvID3ExtendedHeader FExtendedHeader;
    TJvID3FileInfo FFileInfo;
    TJvID3ControllerOptions FOptions{coAutoCorrect, coRemoveEmptyFrames};
    std::vector<std::pair<const void*, TJvID3ActivateChangeEvent>> FClients;
    TJvID3Frames FFrames;
    const TJvID3FrameSelection* FSelection = nullptr;
    // The tag in memory was read with a selection, or is not the whole tag
    // (FPartReason says why): writing it would lose the frames passed over.
    bool FReadInPart = false;
    std::string FPartReason;
    // The ID of the frame read cut off by the end of the tag (the last one
    // read); empty when none was.
    std::string FCutOffFrame;
    std::vector<LeftOutFrame> FLeftOut;
    TJvID3ControllerStates FState;
    std::unique_ptr<TJvID3Stream> FStream;
    static constexpr size_t KeptStreamBufferBytes = 64 * 1024;
    ByteBuffer FSpareStreamBuffer;  // the last stream's memory, for the next
    std::unique_ptr<TJvID3Stream> FTempStream;
    bool FModified = false;
    int FUpdateCount = 0;
    TJvID3ForceVersion FReadVersionAs = ifvDontCare;
    TJvID3ForceVersion FWriteVersionAs = ifvDontCare;
    TJvID3ForceEncoding FReadEncodingAs = ifeDontCare;
    TJvID3ForceEncoding FWriteEncodingAs = ifeDontCare;
    // Last number given to each frame-name base (1 when only the base is
    // taken, 0 when none is), so that naming stays linear in tags with many
    // frames of one ID. Its entries stay from tag to tag, set to 0.
    std::unordered_map<std::string, unsigned> FLastNameNumber;
    std::array<std::pair<const TJvID3FrameClass*, std::string>, kID3FrameIDCount> FNameBaseByID{};
};

// Whether the file starts with an ID3v2 tag (false also when it cannot be
// read), and its version (left unchanged without a tag).
void GetID3v2Version(const std::string& fileName, bool& hasTag, TJvID3Version& version);
// Why the ID3v2 tag the file starts with cannot be written back, told from its
// header: it claims more bytes than the file holds (the file was cut short
// inside it). Empty when it does not, or without a tag. A save that would add
// a tag after it first is refused by this, since those bytes would fill the gap.
std::string ID3v2TagCutShortReason(const std::string& fileName);

}  // namespace sv
