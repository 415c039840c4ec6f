#pragma once
// The tag controller: it holds one ID3v2 tag in memory (header data and frame
// list), decides the versions and text encodings of reading and writing,
// names and attaches new frames, and lends the frames its streams.
//
// This is the part of the controller that the frame model stands on. Opening
// and committing files, the header and extended-header records on disk, the
// client notifications and the ID3v1 exchange are the controller's file access,
// which is not part of the engine yet.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/id3v2/Id3FrameClass.h"
#include "formats/id3v2/Id3Frames.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/Id3Types.h"

namespace sv {

// The values of the tag header that decide how the frames are read.
struct TJvID3Header {
    TJvID3HeaderFlags Flags;
    bool HasTag = false;
    uint8_t MajorVersion = 0;
    uint8_t RevisionNumber = 0;
    uint32_t Size = 0;
    void Reset() { *this = {}; }
};

class TJvID3Controller {
  public:
    explicit TJvID3Controller(std::string name = {});
    virtual ~TJvID3Controller();
    TJvID3Controller(const TJvID3Controller&) = delete;
    TJvID3Controller& operator=(const TJvID3Controller&) = delete;

    const std::string& Name() const { return FName; }
    bool Active() const { return FActive; }
    TJvID3Header& Header() { return FHeader; }
    const TJvID3Header& Header() const { return FHeader; }
    TJvID3Frames& Frames() { return FFrames; }
    const TJvID3Frames& Frames() const { return FFrames; }
    TJvID3ControllerStates State() const { return FState; }
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }

    // Versions and encodings
    TJvID3Version GetVersion() const;
    TJvID3Version GetReadVersion() const;
    TJvID3Version GetWriteVersion() const;
    TJvID3ForceVersion ReadVersionAs() const { return FReadVersionAs; }
    TJvID3ForceVersion WriteVersionAs() const { return FWriteVersionAs; }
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
    bool FActive = false;

  private:
    void BeginState(TJvID3ControllerState state);
    void EndState(TJvID3ControllerState state, std::string_view notInStateMessage);

    std::string FName;
    TJvID3Header FHeader;
    TJvID3Frames FFrames;
    TJvID3ControllerStates FState;
    std::unique_ptr<TJvID3Stream> FStream;
    std::unique_ptr<TJvID3Stream> FTempStream;
    bool FModified = false;
    int FUpdateCount = 0;
    TJvID3ForceVersion FReadVersionAs = ifvDontCare;
    TJvID3ForceVersion FWriteVersionAs = ifvDontCare;
    TJvID3ForceEncoding FReadEncodingAs = ifeDontCare;
    TJvID3ForceEncoding FWriteEncodingAs = ifeDontCare;
    // Last number given to each frame-name stem, so that naming stays linear
    // in tags with many frames of one ID.
    std::unordered_map<std::string, unsigned> FLastNameNumber;
};

}  // namespace sv
