/*
 * Carries one ID3v2 tag's headers and frame list through version changes, reading and writing, and
 * gives the frames their names. BeginReading or BeginWriting sets FState and opens the main
 * stream; until the matching End call drops it, GetCurrentStream gives either that stream or a
 * temp stream. FState also changes what other calls do: while reading, AddFrame needs no active
 * controller, leaves frames unnamed and returns null for a refused one. EndReading then names the
 * new frames in one pass.
 */
#include "formats/id3v2/Id3Controller.h"

#include <climits>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameRegistry.h"
#include "formats/id3v2/Id3Unsynchronisation.h"
#include "formats/id3v2/frames/Id3BinaryFrame.h"

namespace sv {
namespace {

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string nameCharacters(std::string_view text) {
    std::string out;
    for (char c : text)
        if (isNameCharacter(c))
            out += c;
    return out;
}

bool versionKnowsOnlyOlderEncodings(TJvID3ForceVersion version) {
    return version == ifv2_2 || version == ifv2_3;
}

bool encodingNeedsVersion24(TJvID3ForceEncoding encoding) {
    return encoding == ifeUTF_16BE || encoding == ifeUTF_8;
}

TJvID3Version forcedVersion(TJvID3ForceVersion forced, std::string_view controllerName) {
    if (forced > ifv2_4)
        ID3Error("Unknown version", controllerName);
    return CForceVersionToVersion[forced];
}

}  // namespace

TJvID3Controller::TJvID3Controller(std::string name) : FName(std::move(name)), FFrames(*this) {}

TJvID3Controller::~TJvID3Controller() = default;

// ---- versions and encodings ----

TJvID3Version TJvID3Controller::GetVersion() const {
    return ID3_VersionOfMajor(FHeader.MajorVersion);
}

void TJvID3Controller::SetVersion(TJvID3Version version) {
    // The two out-of-range values become the nearest version that can be chosen, 2.2 or 2.4.
    const TJvID3Version v = version == iveLowerThan2_2    ? ive2_2
                            : version == iveHigherThan2_4 ? ive2_4
                                                          : version;
    if (v != GetVersion())
        ChangeToVersion(v);
}

void TJvID3Controller::ChangeToVersion(TJvID3Version version) {
    // The frames go first: GetVersion takes its answer from FHeader, so it still gives the old
    // version while they are converted.
    FFrames.ChangeToVersion(version);
    ID3_ChangeHeaderToVersion(FHeader, version);
    ID3_ChangeExtendedHeaderToVersion(FExtendedHeader, version, FName);
}

void TJvID3Controller::SetHeaderFlags(TJvID3HeaderFlags flags) {
    // A footer flag that is already set may stay or be cleared; only setting it anew raises.
    if (flags.Contains(hfFooterPresent) && !FHeader.Flags.Contains(hfFooterPresent))
        ID3Error("Controller does not support footer", FName);
    FHeader.Flags = flags;
}

void TJvID3Controller::SetExtendedHeaderFlags(TJvID3HeaderExtendedFlags flags) {
    if (flags.Contains(hefCRCDataPresent) && !FExtendedHeader.Flags.Contains(hefCRCDataPresent))
        ID3Error("Controller does not support CRC", FName);
    FExtendedHeader.Flags = flags;
}

TJvID3Version TJvID3Controller::GetReadVersion() const {
    if (FReadVersionAs != ifvDontCare)
        return forcedVersion(FReadVersionAs, FName);
    const TJvID3Version v = GetVersion();
    return v == iveLowerThan2_2 ? ive2_2 : v == iveHigherThan2_4 ? ive2_4 : v;
}

TJvID3Version TJvID3Controller::GetWriteVersion() const {
    if (FWriteVersionAs != ifvDontCare)
        return forcedVersion(FWriteVersionAs, FName);
    const TJvID3Version v = GetVersion();
    // Unlike in GetReadVersion, a version below 2.2 becomes 2.4 here, not 2.2.
    return v == iveLowerThan2_2 || v == iveHigherThan2_4 ? ive2_4 : v;
}

void TJvID3Controller::SetReadVersionAs(TJvID3ForceVersion version) {
    FReadVersionAs = version;
    // Forcing 2.2 or 2.3 turns UTF-8 or UTF-16BE into UTF-16, since those two came with 2.4.
    // SetReadEncodingAs raises for the same pair instead, so the two settings agree whichever is
    // set last.
    if (versionKnowsOnlyOlderEncodings(version) && encodingNeedsVersion24(FReadEncodingAs))
        FReadEncodingAs = ifeUTF_16;
}

void TJvID3Controller::SetWriteVersionAs(TJvID3ForceVersion version) {
    FWriteVersionAs = version;
    if (versionKnowsOnlyOlderEncodings(version) && encodingNeedsVersion24(FWriteEncodingAs))
        FWriteEncodingAs = ifeUTF_16;
}

void TJvID3Controller::SetReadEncodingAs(TJvID3ForceEncoding encoding) {
    if (versionKnowsOnlyOlderEncodings(FReadVersionAs) && encodingNeedsVersion24(encoding))
        ID3Error("Encoding not supported in this version", FName);
    FReadEncodingAs = encoding;
}

void TJvID3Controller::SetWriteEncodingAs(TJvID3ForceEncoding encoding) {
    // Checked against the write version alone, as read and write settings are independent. To
    // choose UTF-8 after forcing 2.3, change the version first.
    if (versionKnowsOnlyOlderEncodings(FWriteVersionAs) && encodingNeedsVersion24(encoding))
        ID3Error("Encoding not supported in this version", FName);
    FWriteEncodingAs = encoding;
}

// ---- frames ----

const TJvID3FrameClass& TJvID3Controller::GetFrameClass(TJvID3FrameID id) const {
    return ID3_FrameClassOf(id);
}

bool TJvID3Controller::CanAddFrame(TJvID3FrameID id) const {
    return FState.Contains(icsReading) || GetFrameClass(id).CanAddFrame(*this, id);
}

void TJvID3Controller::CheckFrameClass(const TJvID3FrameClass& frameClass, TJvID3FrameID id) const {
    if (&GetFrameClass(id) != &frameClass)
        ID3Error(ID3Format("Frame class '%0:s' cannot be used to represent frame ID '%1:s'",
                           {frameClass.ClassName, ID3_FrameIDToString(id, 4)}),
                 FName);
}

TJvID3Frame* TJvID3Controller::AddFrame(TJvID3FrameID id) {
    const bool reading = FState.Contains(icsReading);
    if (!FActive && !reading)
        ID3Error("Controller is not active", FName);
    const TJvID3FrameClass& frameClass = GetFrameClass(id);
    std::unique_ptr<TJvID3Frame> frame = frameClass.Create(*this, id);
    try {
        // Frames read are named together once the tag is read (NameUnnamedFrames).
        if (!reading)
            frame->SetName(CreateUniqueName(frame->FrameName(), &frameClass));
        return FFrames.Add(std::move(frame));
    } catch (const EJvID3Error&) {
        // While reading, a refused frame is skipped and the tag reads on.
        if (!reading)
            throw;
        // Only a read gets null back, so code that adds frames while reading must test the result.
        return nullptr;
    }
}

std::string TJvID3Controller::NameBase(std::string_view frameName, const TJvID3FrameClass* frameClass) const {
    std::string stem = nameCharacters(frameName);
    // The stem must not be empty or start with a digit, so the class name without its T goes in
    // front. With no class, "3D" gives "Frame3D" after the controller's name.
    if (stem.empty() || (stem.front() >= '0' && stem.front() <= '9')) {
        std::string prefix(frameClass ? frameClass->ClassName : std::string_view("Frame"));
        if (!prefix.empty() && prefix.front() == 'T')
            prefix.erase(0, 1);
        stem = nameCharacters(prefix + stem);
    }
    return FName + stem;
}

std::string TJvID3Controller::CreateUniqueName(std::string_view frameName,
                                               const TJvID3FrameClass* frameClass) {
    const std::string base = NameBase(frameName, frameClass);
    if (!FFrames.HasFrameNamed(base))
        return base;
    // The search goes on after the last number given, so many frames of one name do not try every
    // number again. With the base taken and no number given yet, n starts at 2; once 2 is given,
    // the next search starts at 3.
    unsigned& last = FLastNameNumber[base];
    for (unsigned n = std::max(2u, last + 1); n < static_cast<unsigned>(INT_MAX); ++n) {
        std::string candidate = base + std::to_string(n);
        if (!FFrames.HasFrameNamed(candidate)) {
            last = n;
            return candidate;
        }
    }
    return base;
}

// One base is kept per frame ID and worked out again only when the frame's class differs, because
// the class name can be part of it.
const std::string& TJvID3Controller::NameBaseByID(const TJvID3Frame& frame) {
    auto& [frameClass, base] = FNameBaseByID.at(frame.FrameID());
    if (frameClass != &frame.FrameClass()) {
        frameClass = &frame.FrameClass();
        base = NameBase(ID3_FrameIDToString(frame.FrameID(), 4), frameClass);
    }
    return base;
}

void TJvID3Controller::NameUnnamedFrames() {
    // A list of none but new frames (read, or copied) numbers its names anew.
    bool allNew = true;
    for (int i = 0; i < FFrames.GetCount() && allNew; ++i) allNew = FFrames.GetFrame(i)->Name().empty();
    // The counters go back to 0, so the names of a newly read tag do not depend on the tags read
    // before it.
    if (allNew)
        for (auto& [base, last] : FLastNameNumber) last = 0;
    // In list order, as if each had been named when it was made: the first of a
    // base takes the base, the others its next numbers. A frame's ID text, read
    // after the frame was made, does not count.
    for (int i = 0; i < FFrames.GetCount(); ++i) {
        TJvID3Frame& frame = *FFrames.GetFrame(i);
        if (!frame.Name().empty())
            continue;
        const std::string& base = NameBaseByID(frame);
        unsigned& last = FLastNameNumber[base];
        // The test sees the count before the increment, the name the count after it: from a count
        // of 0, three frames of one base get the base, then the base with 2 and with 3.
        frame.SetName(last++ == 0 ? base : base + std::to_string(last));
    }
}

bool TJvID3Controller::FindFirstFrame(TJvID3FrameID id, TJvID3Frame*& frame) const {
    frame = nullptr;
    return FindNextFrame(id, frame);
}

bool TJvID3Controller::FindNextFrame(TJvID3FrameID id, TJvID3Frame*& frame) const {
    // A null frame starts from the list's beginning, which is how FindFirstFrame works; afterwards
    // the caller passes the last frame found until the result is false.
    if (!frame) {
        frame = FFrames.FindFrame(id);
        return frame != nullptr;
    }
    // If the list does not hold the frame, an index of -1 makes i 0, and the i > 0 test ends the
    // search instead of starting over.
    for (int i = FFrames.IndexOf(frame) + 1; i > 0 && i < FFrames.GetCount(); ++i)
        if (FFrames.GetFrame(i)->FrameID() == id) {
            frame = FFrames.GetFrame(i);
            return true;
        }
    frame = nullptr;
    return false;
}

int TJvID3Controller::GetFrameCountFor(TJvID3FrameID id) const {
    int count = 0;
    for (int i = 0; i < FFrames.GetCount(); ++i)
        if (FFrames.GetFrame(i)->FrameID() == id)
            ++count;
    return count;
}

void TJvID3Controller::EnsureExists(const TJvID3FrameIDs& ids) {
    CheckActive();
    const TJvID3FrameIDs present = FFrames.GetFrameIDs();
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto id = static_cast<TJvID3FrameID>(i);
        if (ids.test(i) && !present.test(i) && &GetFrameClass(id) != &TJvID3SkipFrame::Class)
            AddFrame(id);
    }
}

void TJvID3Controller::CheckActive() const {
    if (!FActive)
        ID3Error("Controller is not active", FName);
}

// ---- notifications ----

void TJvID3Controller::ID3Event(TJvID3Event event, TJvID3Frame*) {
    // Changes made by reading or writing itself do not mark the tag as modified.
    const bool frameEvent = event == ideFrameChange || event == ideFrameListChange;
    if (frameEvent && !FState.Contains(icsReading) && !FState.Contains(icsWriting))
        FModified = true;
}

void TJvID3Controller::EndUpdate() {
    if (--FUpdateCount == 0)
        ID3Event(ideID3Change, nullptr);
}

// ---- reading and writing state ----

void TJvID3Controller::BeginState(TJvID3ControllerState state) {
    // The check comes before any change, so a refused call leaves the running read or write
    // intact.
    if (!FState.Empty())
        ID3Error("Already reading or writing", FName);
    FState.Include(state);
    FStream = std::make_unique<TJvID3Stream>(std::move(FSpareStreamBuffer));
    BeginUpdate();
}

void TJvID3Controller::EndState(TJvID3ControllerState state, std::string_view notInStateMessage) {
    if (!FState.Contains(state))
        ID3Error(notInStateMessage, FName);
    // Empties the whole set, so a temp stream left in use by a failure does not stay in use for
    // the next tag.
    FState = {};
    // A scan reads tag after tag: the next one grows into this one's memory,
    // unless it was a large tag.
    if (ByteBuffer spare = FStream->TakeBuffer(); spare.capacity() <= KeptStreamBufferBytes)
        FSpareStreamBuffer = std::move(spare);
    FStream.reset();
    FTempStream.reset();
    EndUpdate();
}

void TJvID3Controller::BeginReading() {
    BeginState(icsReading);
}

void TJvID3Controller::EndReading() {
    EndState(icsReading, "Not reading");
    NameUnnamedFrames();
}

void TJvID3Controller::BeginWriting() {
    BeginState(icsWriting);
}

void TJvID3Controller::EndWriting() {
    EndState(icsWriting, "Not writing");
}

TJvID3Stream& TJvID3Controller::Stream() {
    if (!FStream)
        ID3Error("Controller is not reading or writing", FName);
    return *FStream;
}

TJvID3Stream& TJvID3Controller::GetCurrentStream() {
    if (FState.Contains(icsUsingTempStream))
        return *FTempStream;
    return Stream();
}

void TJvID3Controller::BeginUseTempStream() {
    if (FState.Contains(icsUsingTempStream))
        ID3Error("Already using temp stream", FName);
    if (!FTempStream)
        FTempStream = std::make_unique<TJvID3Stream>();
    // Only the position goes back, so bytes from an earlier use may remain beyond what is written
    // now; that is why GetTempStreamSize goes by position. If 500 bytes were written before and 40
    // now, the size is 40.
    FTempStream->Seek(0);
    FTempStream->CopyEncodingsFrom(Stream());
    FState.Include(icsUsingTempStream);
}

void TJvID3Controller::EndUseTempStream() {
    if (!FState.Contains(icsUsingTempStream))
        ID3Error("Not using temp stream", FName);
    FState.Exclude(icsUsingTempStream);
}

uint32_t TJvID3Controller::GetTempStreamSize() const {
    if (!FTempStream)
        ID3Error("No temp stream", FName);
    return static_cast<uint32_t>(FTempStream->Position());
}

void TJvID3Controller::RemoveUnsynchronisationSchemeToTempStream(uint32_t count) {
    if (FState.Contains(icsUsingTempStream))
        ID3Error("Already using temp stream", FName);
    std::vector<uint8_t> stored(count);
    if (Stream().Read(stored.data(), count) != count)
        ID3Error("Could not read data from stream");
    // Decoding drops a 0 that was put in after an FF byte, so FF 00 E0 becomes FF E0 and the
    // result can be shorter than count.
    const std::vector<uint8_t> decoded = RemoveUnsynchronisationScheme(stored.data(), stored.size());
    if (!FTempStream)
        FTempStream = std::make_unique<TJvID3Stream>();
    FTempStream->LoadBytes(decoded.data(), decoded.size());
    // Leaves the position at the end, so GetTempStreamSize gives the decoded length;
    // BeginUseTempStream rewinds it.
    FTempStream->Seek(decoded.size());
}

void TJvID3Controller::WriteTempStream() {
    if (!FTempStream)
        ID3Error("No temp stream", FName);
    Stream().Write(FTempStream->Bytes().data(), GetTempStreamSize());
}

void TJvID3Controller::ApplyUnsynchronisationSchemeOnCurrentStream() {
    if (FState.Contains(icsUsingTempStream)) {
        if (!FTempStream)
            ID3Error("No temp stream", FName);
        const std::vector<uint8_t> encoded =
            ApplyUnsynchronisationScheme(FTempStream->Bytes().data(), GetTempStreamSize());
        FTempStream->LoadBytes(encoded.data(), encoded.size());
        FTempStream->Seek(encoded.size());
        return;
    }
    TJvID3Stream& stream = Stream();
    if (stream.Size() <= kID3TagHeaderSize)
        return;
    // The header stays as it is, since a reader must parse it to learn that the rest is encoded.
    // The result goes to its own buffer before the stream is cut, because cutting drops the bytes
    // it is made from.
    const std::vector<uint8_t> encoded = ApplyUnsynchronisationScheme(
        stream.Bytes().data() + kID3TagHeaderSize, stream.Size() - kID3TagHeaderSize);
    stream.SetSize(kID3TagHeaderSize);
    stream.Seek(kID3TagHeaderSize);
    stream.Write(encoded.data(), encoded.size());
}

}  // namespace sv
