/*
 * Reads, writes and sizes the link frames: a bare URL, or a description in the frame's encoding
 * followed by a URL. The URL is handled as 8-bit text in both kinds, so the encoding affects only
 * the description. GetFrameSize has to count exactly what WriteFrame puts out, including the
 * optional closing terminator, so the two change together. For the bare links, allowsSeveral
 * decides whether the ID alone or the ID with its URL identifies a frame.
 */
#include "formats/id3v2/frames/Id3UrlFrames.h"

#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/frames/Id3WholeFields.h"

namespace sv {
namespace {

// Several links of these kinds may stand in one tag.
bool allowsSeveral(TJvID3FrameID id) {
    // SameUniqueIDAs, DuplicateKey and CanAddFrame all ask this, so a kind added here changes all
    // three alike.
    return id == fiWWWCommercialInfo || id == fiWWWArtist;
}

// Counts the bytes after conversion, which can differ from the length of the string held in
// memory.
size_t latin1Size(const std::string& text) {
    return id3::encodeLatin1(text).size();
}

}  // namespace

// ---- TJvID3URLFrame ----

const TJvID3FrameClass TJvID3URLFrame::Class{"TJvID3URLFrame", &ID3_CreateFrame<TJvID3URLFrame>,
                                             &TJvID3URLFrame::CanAddFrame};

void TJvID3URLFrame::SetURL(const std::string& url) {
    ID3_SetField(*this, FURL, url);
}

void TJvID3URLFrame::ReadFrame() {
    GetStream().ReadStringA(FURL);
}

void TJvID3URLFrame::WriteFrame() {
    GetStream().WriteStringA(FURL);
    // GetFrameSize tests the same condition; if they disagreed, the size would be off by one byte.
    if (ClosesLastText(false))
        GetStream().WriteTerminatorA();
}

// The destination encoding is ignored because a bare URL has no encoded part.
uint32_t TJvID3URLFrame::GetFrameSize(TJvID3Encoding) const {
    return static_cast<uint32_t>(latin1Size(FURL) + (ClosesLastText(false) ? 1 : 0));
}

bool TJvID3URLFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    if (other.FrameID() != FrameID())
        return false;
    const auto* url = dynamic_cast<const TJvID3URLFrame*>(&other);
    // For a kind that stands once, the equal ID settles it. For the others the URLs must match,
    // and a frame of another class does not match.
    return !allowsSeveral(FrameID()) || (url && url->FURL == FURL);
}

std::optional<std::string> TJvID3URLFrame::DuplicateKey() const {
    // Frames of a kind that stands once share one constant key; the others are told apart by their
    // URL.
    return allowsSeveral(FrameID()) ? FURL : std::string();
}

void TJvID3URLFrame::Assign(const TJvID3Frame& source) {
    // A source of another class leaves the URL as it was, and only the base part is assigned.
    if (const auto* url = dynamic_cast<const TJvID3URLFrame*>(&source))
        FURL = url->FURL;
    TJvID3Frame::Assign(source);
}

void TJvID3URLFrame::Clear() {
    FURL.clear();
    TJvID3Frame::Clear();
}

bool TJvID3URLFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    return allowsSeveral(id) || !controller.Frames().FindFrame(id);
}

TJvID3URLFrame* TJvID3URLFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3URLFrame>(controller, id);
}

TJvID3URLFrame& TJvID3URLFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3URLFrame>(controller, id);
}

// ---- TJvID3URLUserFrame ----

const TJvID3FrameClass TJvID3URLUserFrame::Class{"TJvID3URLUserFrame", &ID3_CreateFrame<TJvID3URLUserFrame>,
                                                 &TJvID3URLUserFrame::CanAddFrame};

void TJvID3URLUserFrame::SetDescription(const std::string& text) {
    // Only the Ansi member is handed over here; SetDescriptionW does the same for the Wide one.
    ID3_SetField(*this, FDescription.Ansi, text);
}

void TJvID3URLUserFrame::SetDescriptionW(const std::string& text) {
    ID3_SetField(*this, FDescription.Wide, text);
}

void TJvID3URLUserFrame::SetURL(const std::string& url) {
    ID3_SetField(*this, FURL, url);
}

void TJvID3URLUserFrame::ReadFrame() {
    // The encoding byte comes first because the description is read by it. The description must
    // end in its terminator, otherwise the read raises before the URL is touched; the URL, being
    // last, needs none.
    ReadEncoding();
    ReadTerminatedEnc(GetStream(), Encoding(), FDescription);
    GetStream().ReadStringA(FURL);
}

void TJvID3URLUserFrame::WriteFrame() {
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    stream.WriteStringEnc(FDescription);
    stream.WriteTerminatorEnc();
    stream.WriteStringA(FURL);
    if (ClosesLastText(false))
        stream.WriteTerminatorA();
}

// One encoding byte, the description and its terminator in the destination encoding, then the URL.
// In Latin-1, "home" with a URL of 10 characters takes 1 + 4 + 1 + 10 = 16 bytes, or 17 with the
// closing terminator.
uint32_t TJvID3URLUserFrame::GetFrameSize(TJvID3Encoding destination) const {
    return static_cast<uint32_t>(1 + PairByteSize(FDescription, Encoding(), destination) +
                                 TerminatorSize(destination) + latin1Size(FURL) +
                                 (ClosesLastText(false) ? 1 : 0));
}

bool TJvID3URLUserFrame::GetIsEmpty() const {
    // A description without a URL still counts as content.
    return FURL.empty() && PairIsEmpty(FDescription, Encoding());
}

void TJvID3URLUserFrame::Assign(const TJvID3Frame& source) {
    if (const auto* user = dynamic_cast<const TJvID3URLUserFrame*>(&source)) {
        FDescription = user->FDescription;
        FURL = user->FURL;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3URLUserFrame::Clear() {
    ClearPair(FDescription);
    FURL.clear();
    TJvID3Frame::Clear();
}

TJvID3URLUserFrame* TJvID3URLUserFrame::Find(const TJvID3Controller* controller, int index) {
    return ID3_FindFrameAt<TJvID3URLUserFrame>(controller, fiWWWUser, index);
}

TJvID3URLUserFrame& TJvID3URLUserFrame::FindOrCreate(TJvID3Controller* controller, int index) {
    if (TJvID3URLUserFrame* frame = Find(controller, index))
        return *frame;
    // Adds a single frame however far the index lies past the last one, so the same index may
    // still find nothing afterwards.
    return ID3_AddFrameOf<TJvID3URLUserFrame>(controller, fiWWWUser);
}

}  // namespace sv
