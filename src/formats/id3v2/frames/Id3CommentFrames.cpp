/*
 * Reads, writes, measures and compares frames that carry a language code, and picks the one
 * comment or lyrics frame that stands for the tag. The size methods add up the same parts that the
 * write methods put out, so the two must change together. FindShown and MayBeShown follow one rule
 * of choice, the first over the list as it stands and the second for a frame just added to a list
 * that may still grow. Setters go through ID3_SetField, while Assign and Clear set the fields
 * directly.
 */
#include "formats/id3v2/frames/Id3CommentFrames.h"

#include <algorithm>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3FrameSetters.h"
#include "formats/id3v2/Id3Languages.h"
#include "formats/id3v2/Id3Stream.h"
#include "formats/id3v2/Id3TermCompare.h"
#include "formats/id3v2/frames/Id3SimpleListFrame.h"
#include "formats/id3v2/frames/Id3WholeFields.h"

namespace sv {
namespace {

constexpr const char* kUnknownLanguage = "XXX";

// A code is kept in lower case; anything else becomes "XXX", the unknown language.
bool checkLanguage(TJvID3Frame& frame, std::string& language, TJvID3HandleError handle) {
    if (ID3_IsFrameLanguage(language)) {
        // "ENG" becomes "eng", but "XXX" is left in capitals, since isUnknownLanguage and the
        // correction below use that spelling. The other handling modes accept a valid code
        // unchanged.
        if (handle == heAutoCorrect && language != kUnknownLanguage)
            std::transform(language.begin(), language.end(), language.begin(), id3::foldAscii);
        return true;
    }
    return frame.HandleInvalid(handle, ID3Format("'%s' is an invalid language value", {language}),
                               [&language] { language = kUnknownLanguage; });
}

bool isUnknownLanguage(const std::string& language) {
    return language.empty() || language == kUnknownLanguage;
}

}  // namespace

// ---- TJvID3ContentFrame ----

const TJvID3FrameClass TJvID3ContentFrame::Class{"TJvID3ContentFrame", &ID3_CreateFrame<TJvID3ContentFrame>,
                                                 &TJvID3ContentFrame::CanAddFrame};

void TJvID3ContentFrame::SetLanguage(const std::string& language) {
    ID3_SetField(*this, FLanguage, language);
}

void TJvID3ContentFrame::SetDescription(const std::string& text) {
    ID3_SetField(*this, FDescription.Ansi, text);
}

void TJvID3ContentFrame::SetDescriptionW(const std::string& text) {
    ID3_SetField(*this, FDescription.Wide, text);
}

void TJvID3ContentFrame::SetText(const std::string& text) {
    ID3_SetField(*this, FText.Ansi, text);
}

void TJvID3ContentFrame::ReadFrame() {
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    ReadWholeLanguage(stream, FLanguage);
    // The encoding has to be read by now, since it decides how the end of the description is
    // found.
    ReadTerminatedEnc(stream, Encoding(), FDescription);
    stream.ReadStringEnc(FText);
}

void TJvID3ContentFrame::WriteFrame() {
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    stream.WriteLanguage(FLanguage);
    stream.WriteStringEnc(FDescription);
    stream.WriteTerminatorEnc();
    stream.WriteStringEnc(FText);
    // The terminator after the description is needed to part it from the text. The one after the
    // text depends on ClosesLastText, which GetFrameSize asks in the same way.
    if (ClosesLastText(false))
        stream.WriteTerminatorEnc();
}

uint32_t TJvID3ContentFrame::GetFrameSize(TJvID3Encoding destination) const {
    // The 4 is the encoding byte and three language letters. In ISO-8859-1 an empty description
    // and the text "Hello" take 4 + 0 + 1 + 5 = 10 bytes, or 11 when the text is closed too.
    return static_cast<uint32_t>(4 + PairByteSize(FDescription, Encoding(), destination) +
                                 TerminatorSize(destination) * (ClosesLastText(false) ? 2 : 1) +
                                 PairByteSize(FText, Encoding(), destination));
}

bool TJvID3ContentFrame::TextFitsLatin1() const {
    // One encoding byte covers both texts, so both have to fit.
    return PairFitsLatin1(FDescription, Encoding()) && PairFitsLatin1(FText, Encoding());
}

bool TJvID3ContentFrame::GetIsEmpty() const {
    // A language alone counts as content unless it is the unknown one, so a frame corrected to
    // "XXX" without texts is still empty.
    return isUnknownLanguage(FLanguage) && PairIsEmpty(FDescription, Encoding()) &&
           PairIsEmpty(FText, Encoding());
}

bool TJvID3ContentFrame::SameUniqueIDAs(const TJvID3Frame& other) const {
    const auto* content = dynamic_cast<const TJvID3ContentFrame*>(&other);
    return content && content->FrameID() == FrameID() && content->FLanguage == FLanguage &&
           SamePair(FDescription, Encoding(), content->FDescription, content->Encoding());
}

std::optional<std::string> TJvID3ContentFrame::DuplicateKey() const {
    return FLanguage + '\n' + PairCaseBlindKey(FDescription, Encoding());
}

bool TJvID3ContentFrame::CheckFrame(TJvID3HandleError handle) {
    return checkLanguage(*this, FLanguage, handle);
}

void TJvID3ContentFrame::Assign(const TJvID3Frame& source) {
    if (const auto* content = dynamic_cast<const TJvID3ContentFrame*>(&source)) {
        FLanguage = content->FLanguage;
        FDescription = content->FDescription;
        FText = content->FText;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3ContentFrame::Clear() {
    FLanguage.clear();
    ClearPair(FDescription);
    ClearPair(FText);
    TJvID3Frame::Clear();
}

TJvID3ContentFrame* TJvID3ContentFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrameAt<TJvID3ContentFrame>(controller, id, 0);
}

TJvID3ContentFrame& TJvID3ContentFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindReadOrCreateFrame<TJvID3ContentFrame>(controller, id);
}

TJvID3ContentFrame* TJvID3ContentFrame::FindShown(const TJvID3Controller* controller, TJvID3FrameID id) {
    const TJvID3SimpleListFrame* languages = TJvID3SimpleListFrame::Find(controller, fiLanguage);
    // Without an entry in a language frame this stays empty, and the search then treats no frame
    // as being in the tag's language.
    const std::string tagLanguage =
        languages && !languages->List().empty() ? languages->List().front() : std::string();
    TJvID3ContentFrame* first = nullptr;
    TJvID3ContentFrame* undescribed = nullptr;
    // The lambda records its candidates in the two pointers, and the search's own result is
    // unused. Take the tag language "eng" and three frames: one described "iTunNORM", then
    // undescribed ones in "deu" and "eng". The iTunNORM frame becomes first, and undescribed moves
    // from the deu frame to the eng one, which is returned. Without a tag language the deu frame
    // is returned.
    ID3_FindFrameWhere<TJvID3ContentFrame>(controller, id, [&](TJvID3ContentFrame& frame) {
        if (frame.IsOpaque())
            return false;
        if (!first)
            first = &frame;
        if (!PairIsEmpty(frame.FDescription, frame.Encoding()))
            return false;
        if (!undescribed)
            undescribed = &frame;
        const bool inTagLanguage = !tagLanguage.empty() && id3::sameText(frame.FLanguage, tagLanguage);
        if (inTagLanguage)
            undescribed = &frame;
        return inTagLanguage;
    });
    return undescribed ? undescribed : first;
}

TJvID3ContentFrame& TJvID3ContentFrame::FindOrCreateShown(TJvID3Controller* controller, TJvID3FrameID id) {
    if (TJvID3ContentFrame* frame = FindShown(controller, id))
        return *frame;
    // Reached also when the tag's frames of this ID are all opaque, so these keep their stored
    // form and a new one is added.
    return ID3_AddFrameOf<TJvID3ContentFrame>(controller, id);
}

bool TJvID3ContentFrame::MayBeShown(const TJvID3Frame& read, const TJvID3Frames& frames) {
    const auto* frame = dynamic_cast<const TJvID3ContentFrame*>(&read);
    if (!frame || frame->IsOpaque())
        return false;
    const bool undescribed = PairIsEmpty(frame->FDescription, frame->Encoding());
    // The loop ends at the frame itself, so just the frames before it count. Opaque ones are
    // passed over, as in FindShown.
    for (int i = 0; i < frames.GetCount() && frames.GetFrame(i) != &read; ++i) {
        const auto* earlier = dynamic_cast<const TJvID3ContentFrame*>(frames.GetFrame(i));
        if (!earlier || earlier->FrameID() != read.FrameID() || earlier->IsOpaque())
            continue;
        // A described frame is a fallback that FindShown takes just when it is the first of its
        // ID, so one earlier frame, described or not, rules it out.
        if (!undescribed)
            return false;  // not the first of its ID
        // An undescribed frame in another language doesn't rule this one out, since the tag's
        // language may turn out to be this one's: after "deu", an "eng" frame may still be shown,
        // but a second "deu" may not.
        if (PairIsEmpty(earlier->FDescription, earlier->Encoding()) &&
            id3::sameText(earlier->FLanguage, frame->FLanguage))
            return false;  // not the first of its language
    }
    return true;
}

// ---- TJvID3TermsOfUseFrame ----

const TJvID3FrameClass TJvID3TermsOfUseFrame::Class{
    "TJvID3TermsOfUseFrame", &ID3_CreateFrame<TJvID3TermsOfUseFrame>, &TJvID3TermsOfUseFrame::CanAddFrame};

void TJvID3TermsOfUseFrame::SetLanguage(const std::string& language) {
    ID3_SetField(*this, FLanguage, language);
}

void TJvID3TermsOfUseFrame::SetText(const std::string& text) {
    ID3_SetField(*this, FText.Ansi, text);
}

void TJvID3TermsOfUseFrame::ReadFrame() {
    ReadEncoding();
    ReadWholeLanguage(GetStream(), FLanguage);
    GetStream().ReadStringEnc(FText);
}

void TJvID3TermsOfUseFrame::WriteFrame() {
    WriteEncoding();
    GetStream().WriteLanguage(FLanguage);
    GetStream().WriteStringEnc(FText);
    if (ClosesLastText(false))
        GetStream().WriteTerminatorEnc();
}

uint32_t TJvID3TermsOfUseFrame::GetFrameSize(TJvID3Encoding destination) const {
    // Matches WriteFrame: 4 bytes for encoding and language, the text, and a terminator when the
    // text is closed.
    return static_cast<uint32_t>(4 + PairByteSize(FText, Encoding(), destination) +
                                 (ClosesLastText(false) ? TerminatorSize(destination) : 0));
}

bool TJvID3TermsOfUseFrame::GetIsEmpty() const {
    return FLanguage.empty() && PairIsEmpty(FText, Encoding());
}

bool TJvID3TermsOfUseFrame::CheckFrame(TJvID3HandleError handle) {
    return checkLanguage(*this, FLanguage, handle);
}

bool TJvID3TermsOfUseFrame::SupportsVersion(TJvID3Version version) const {
    return version == ive2_3 || version == ive2_4;
}

void TJvID3TermsOfUseFrame::Assign(const TJvID3Frame& source) {
    if (const auto* terms = dynamic_cast<const TJvID3TermsOfUseFrame*>(&source)) {
        FLanguage = terms->FLanguage;
        FText = terms->FText;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3TermsOfUseFrame::Clear() {
    FLanguage.clear();
    ClearPair(FText);
    TJvID3Frame::Clear();
}

bool TJvID3TermsOfUseFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    // A tag takes one frame of this ID: a second is refused whatever its language.
    return !controller.Frames().FindFrame(id);
}

TJvID3TermsOfUseFrame* TJvID3TermsOfUseFrame::Find(const TJvID3Controller* controller) {
    return ID3_FindFrame<TJvID3TermsOfUseFrame>(controller, fiTermsOfUse);
}

TJvID3TermsOfUseFrame& TJvID3TermsOfUseFrame::FindOrCreate(TJvID3Controller* controller) {
    return ID3_FindOrCreateFrame<TJvID3TermsOfUseFrame>(controller, fiTermsOfUse);
}

}  // namespace sv
