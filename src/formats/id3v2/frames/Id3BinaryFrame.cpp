/*
 * Holds a frame's content as an uninterpreted byte vector and moves it between the tag stream,
 * memory and files. ReadFrame and WriteFrame go through the virtual ReadData and WriteData, so a
 * derived class can put fields of its own around the bytes. The skip frame differs in its class
 * record and in how its ID follows a change of version.
 */
#include "formats/id3v2/frames/Id3BinaryFrame.h"

#include <algorithm>
#include <ostream>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3Stream.h"
#include "platform/SafeFile.h"

namespace sv {
const TJvID3FrameClass TJvID3BinaryFrame::Class{"TJvID3BinaryFrame", &ID3_CreateFrame<TJvID3BinaryFrame>,
                                                &TJvID3BinaryFrame::CanAddFrame};
const TJvID3FrameClass TJvID3SkipFrame::Class{"TJvID3SkipFrame", &ID3_CreateFrame<TJvID3SkipFrame>,
                                              &TJvID3BinaryFrame::CanAddFrame};

bool TJvID3BinaryFrame::SetData(const uint8_t* buffer, size_t size) {
    // A null buffer with size 0 is accepted and empties the data.
    if (!buffer && size != 0)
        return false;
    FData.assign(buffer, buffer + size);
    Changed();
    return true;
}

void TJvID3BinaryFrame::LoadFromFile(const std::string& fileName) {
    const std::string bytes = platform::readWholeFile(fileName);
    SetData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void TJvID3BinaryFrame::SaveToStream(std::ostream& stream) const {
    stream.write(reinterpret_cast<const char*>(FData.data()), static_cast<std::streamsize>(FData.size()));
}

void TJvID3BinaryFrame::SaveToFile(const std::string& fileName) const {
    platform::writeFileAtomically(
        fileName, std::string_view(reinterpret_cast<const char*>(FData.data()), FData.size()));
}

// A source of another class leaves the bytes alone, while the base part is still copied.
void TJvID3BinaryFrame::Assign(const TJvID3Frame& source) {
    if (const auto* binary = dynamic_cast<const TJvID3BinaryFrame*>(&source))
        FData = binary->FData;
    TJvID3Frame::Assign(source);
}

void TJvID3BinaryFrame::Clear() {
    FData.clear();
    TJvID3Frame::Clear();
}

bool TJvID3BinaryFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    return FrameID() == fiCDID && other.FrameID() == fiCDID;
}

// CD identifier frames share one key, so a second one counts as a duplicate; frames with other IDs
// have no key.
std::optional<std::string> TJvID3BinaryFrame::DuplicateKey() const {
    return FrameID() == fiCDID ? std::optional<std::string>("") : std::nullopt;
}

bool TJvID3BinaryFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    return id == fiCDID && !controller.Frames().FindFrame(fiCDID);
}

TJvID3BinaryFrame* TJvID3BinaryFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3BinaryFrame>(controller, id);
}

TJvID3BinaryFrame& TJvID3BinaryFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3BinaryFrame>(controller, id);
}

void TJvID3BinaryFrame::ReadFrame() {
    ReadData(static_cast<uint32_t>(GetStream().GetBytesTillEndOfFrame()));
}

void TJvID3BinaryFrame::WriteFrame() {
    WriteData();
}

void TJvID3BinaryFrame::ReadData(uint32_t size) {
    TJvID3Stream& stream = GetStream();
    // The size is held to what is left of the frame before memory is taken, and then to what the
    // stream gave: 100 asked for with 40 left and 25 read leaves 25 bytes.
    FData.resize(std::min<int64_t>(size, std::max<int64_t>(0, stream.GetBytesTillEndOfFrame())));
    FData.resize(stream.Read(FData.data(), FData.size()));
}

void TJvID3BinaryFrame::WriteData() {
    GetStream().Write(FData.data(), FData.size());
}

void TJvID3SkipFrame::ChangeToVersion(TJvID3Version version) {
    const std::string& idText = FrameIDStr();
    // This is the ID length of the versions being left: 4 when going to 2.2, otherwise 3. An ID
    // already of the target's length is kept, so a move from 2.3 to 2.4 changes nothing.
    const size_t otherLength = version == ive2_2 ? 4 : 3;
    if (idText.empty() || idText.size() != otherLength)
        return;
    // An ID without a form in the other version is cleared and reads as NUL
    // characters; the list then drops the frame rather than write them.
    ReplaceFrameIDStr(ID3_FrameIDForLength(idText, otherLength == 3 ? 4 : 3));
}

}  // namespace sv
