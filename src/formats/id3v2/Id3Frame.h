#pragma once
// The base of every ID3v2 frame: identity, header per version, flags, text
// encoding, reading and writing through the controller's stream, size
// bookkeeping and the hooks for validity, emptiness and uniqueness.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/id3v2/Id3FrameClass.h"
#include "formats/id3v2/Id3FrameIds.h"
#include "formats/id3v2/Id3Types.h"

namespace sv {

class TJvID3Frames;
class TJvID3Stream;
struct ID3FrameSpan;

// Bytes of the tag body a read kept (TJvID3FrameSelection::KeepOthers).
struct TJvID3KeptBytes {
    size_t at = 0;
    size_t size = 0;
};
using TJvID3KeptRuns = std::vector<TJvID3KeptBytes>;

class TJvID3Frame {
  public:
    // Raises "Frame ID '%s' not supported by this frame" unless `frameClass` is
    // the class that represents the ID for the owner.
    TJvID3Frame(TJvID3Controller& owner, const TJvID3FrameClass& frameClass, TJvID3FrameID id);
    virtual ~TJvID3Frame() = default;
    TJvID3Frame(const TJvID3Frame&) = delete;
    TJvID3Frame& operator=(const TJvID3Frame&) = delete;

    const TJvID3FrameClass& FrameClass() const { return FClass; }
    // The controller whose tag holds the frame; null while it is in no list.
    TJvID3Controller* Controller() const { return FController; }
    TJvID3Frames* List() const { return FList; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);

    TJvID3FrameID FrameID() const { return FFrameID; }
    void SetFrameID(TJvID3FrameID id);
    // The ID characters as read, kept only for IDs the engine does not know.
    const std::string& FrameIDStr() const { return FFrameIDStr; }
    void SetFrameName(std::string_view text);
    std::string FrameName() const { return GetFrameIDStrForVersion(ive2_3); }
    std::string GetFrameIDStrForVersion(TJvID3Version version) const;

    uint32_t FrameSize() const { return FFrameSize; }
    uint32_t DataLengthIndicator() const { return FDataLengthIndicator; }
    TJvID3Encoding Encoding() const { return FEncoding; }
    void SetEncoding(TJvID3Encoding encoding);
    uint8_t GroupID() const { return FGroupID; }
    TJvID3FrameHeaderFlags Flags() const { return FFlags; }
    // Compression and encryption cannot be asked for: the engine does neither.
    void SetFlags(TJvID3FrameHeaderFlags flags);
    void SetIndex(int position);

    // A frame read compressed or encrypted, or one whose ID, header extras or
    // content could not be read: everything after its size is kept exactly as
    // stored and written back only in the version it was read from.
    bool IsOpaque() const { return FOpaque; }
    // Read from a tag and not changed since: written in the version it was read
    // from, it gets back exactly the bytes it was read from.
    bool IsAsStored() const { return FAsStored; }
    // Its stored bytes are what it writes in the version.
    bool WritesStoredIn(TJvID3Version version) const;
    // The frame has an ID in the version, its class supports the version and,
    // when opaque, it was read in that version.
    bool CanBeWrittenIn(TJvID3Version version) const;

    virtual void Assign(const TJvID3Frame& source);
    virtual void Clear();
    virtual void ChangeToVersion(TJvID3Version) {}
    virtual bool SupportsVersion(TJvID3Version version) const;
    virtual bool GetIsEmpty() const { return true; }
    virtual bool SameUniqueIDAs(const TJvID3Frame&) const { return false; }
    // A key that two frames of one ID share whenever SameUniqueIDAs holds for
    // them, so that a check compares only frames of one key; none for a class
    // whose frames are never duplicates.
    virtual std::optional<std::string> DuplicateKey() const { return std::string(); }
    virtual bool CheckFrame(TJvID3HandleError) { return false; }
    // Exactly the bytes WriteFrame produces in that destination encoding.
    virtual uint32_t GetFrameSize(TJvID3Encoding destination) const = 0;
    // False when a text of the frame has characters outside ISO-8859-1; such a
    // frame is then written as UTF-16 rather than losing them.
    virtual bool TextFitsLatin1() const { return true; }
    // Versions 2.2 and 2.3 lay out the content of every kind of frame alike
    // but the picture's, so an unchanged frame of a 2.2 tag keeps its bytes in
    // the 2.3 tag it becomes.
    virtual bool ContentAlikeIn22And23() const { return true; }

    void Changed();
    void UpdateFrameSize();
    void DataChanged();
    bool CheckIsUnique() const;

    // Reads the frame whose ID was just read, its content laid out by `span`. A frame
    // whose header extras or content cannot be read (a damaged or empty
    // frame), or one compressed or encrypted, is kept whole as stored. False
    // when nothing of it is in the tag, so it is no frame.
    bool Read(const ID3FrameSpan& span);
    // Reads the frame whose ID `id`, not a valid one, was just read: it is kept
    // whole as stored, up to `contentEnd`.
    void ReadWithInvalidID(std::string id, uint64_t contentEnd);
    // It was read cut off by the end of its tag: what of its content is its
    // own is unknown.
    bool RunsPastTag() const { return FRunsPastTag; }
    // Written in the version, it writes back the bytes it was read from.
    bool WritesAsReadIn(TJvID3Version version) const;
    void Write();

    // How a check treats an invalid value: with heAutoCorrect it applies the
    // correction, refreshes the size and passes; with heRaise it raises the
    // message; with heBoolean it fails.
    template <typename Correct>
    bool HandleInvalid(TJvID3HandleError handle, std::string_view message, Correct correct) {
        if (handle == heAutoCorrect) {
            correct();
            UpdateFrameSize();
            return true;
        }
        if (handle == heRaise)
            Error(message);
        return false;
    }
    // Raises "Error in frame <ID> (<name>), <message>".
    [[noreturn]] void Error(std::string_view message) const;

  protected:
    TJvID3Stream& GetStream() const;
    void ReadEncoding();
    void WriteEncoding();
    // Whether the frame's last text is written with a terminator: as it was
    // read, else as `byDefault`.
    bool ClosesLastText(bool byDefault) const { return FForm.Read ? FForm.Terminated : byDefault; }
    virtual void ReadFrame() = 0;
    virtual void WriteFrame() = 0;
    // Sets the stored ID text without checks (version conversion of unknown IDs).
    void ReplaceFrameIDStr(std::string text) { FFrameIDStr = std::move(text); }

  private:
    friend class TJvID3Frames;

    void CheckFrameID(TJvID3FrameID id) const;
    // `id` is what the ID text `text` was looked up as.
    void CheckFrameIDStr(TJvID3FrameID id, std::string_view text) const;
    // The size, flags and, in version 2.4, what the tag header says of them.
    void ReadFrameHeader(TJvID3Version version);
    void ReadHeaderExtras(TJvID3Version version);
    void ReadContent(TJvID3Version version);
    // Reads the content from the current stream and learns its stored form.
    void ReadFrameAndForm();
    void ReadWithin(TJvID3Version version, uint32_t storedSize);
    // The frame was read as `bytes`, everything after its size field but its
    // flag bytes; unchanged, it is written back with them.
    void KeepStoredBytes(TJvID3Version version, const uint8_t* bytes, size_t size);
    // The frame becomes opaque: the `storedSize` bytes from `afterHeader` (as
    // many as the tag holds), its flag bytes as read.
    void KeepWhole(size_t afterHeader, uint32_t storedSize, TJvID3Version version);
    void WriteID(TJvID3Version version);
    void WriteSizeField(TJvID3Version version, uint64_t size);
    void WriteFrameHeader(TJvID3Version version, uint64_t contentSize, TJvID3FrameHeaderFlags flags);
    // The size of `bytes`, the flag bytes as read, then `bytes`: what followed
    // them as stored.
    void WriteStored(TJvID3Version version, const std::vector<uint8_t>& bytes);

    TJvID3Controller& FOwner;
    const TJvID3FrameClass& FClass;
    TJvID3Controller* FController = nullptr;
    TJvID3Frames* FList = nullptr;
    std::string FName;
    TJvID3FrameID FFrameID;
    std::string FFrameIDStr;
    uint32_t FFrameSize = 0;
    uint32_t FDataLengthIndicator = 0;
    uint32_t FDecompressedSize = 0;
    TJvID3Encoding FEncoding = ienISO_8859_1;
    TJvID3TextForm FForm;
    uint8_t FEncryptionID = 0;
    TJvID3FrameHeaderFlags FFlags;
    uint8_t FGroupID = 0;
    // The two flag bytes as read (none in version 2.2).
    std::array<uint8_t, 2> FStoredFlagBytes = {};
    bool FOpaque = false;
    TJvID3Version FOpaqueVersion = iveLowerThan2_2;
    std::vector<uint8_t> FOpaqueContent;
    // The bytes as read (after the header: extras and content), while the
    // frame is unchanged.
    bool FAsStored = false;
    TJvID3Version FStoredVersion = iveLowerThan2_2;
    std::vector<uint8_t> FStoredBytes;
    bool FRunsPastTag = false;
    // Frames passed over by a read (TJvID3FrameSelection::KeepOthers) that
    // follow this frame in the tag, written back after it as they are.
    TJvID3KeptRuns FKeptAfter;
};

}  // namespace sv
