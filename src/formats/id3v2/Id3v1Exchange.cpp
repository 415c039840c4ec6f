// The ID3v2 controller's exchange of fields with an ID3v1 tag.
#include <cstdio>

#include "formats/id3v1/Id3v1Component.h"
#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/Id3Genres.h"
#include "formats/id3v2/Id3TextNumbers.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"
#include "formats/id3v2/frames/Id3TextFrame.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

// The limit counts characters, not bytes, because firstCharacters cuts decoded text.
constexpr size_t kID3v1TextLength = 30;
// Stands for no track in both directions: trackOf returns it for text that is no number, and
// CopyFromID3v1Ctrl skips it.
constexpr int kNoTrack = 0;

// The frame a field goes into: the first of its ID, or a new one; none when
// it exists and may not be overwritten.
template <typename T>
T* targetFrame(TJvID3Controller& controller, TJvID3FrameID id, bool overwrite) {
    // A frame of another class makes the cast give null, so callers test the result before they
    // write. With overwrite off, a frame that exists is left alone whatever it holds.
    if (TJvID3Frame* existing = controller.Frames().FindFrame(id))
        return overwrite ? dynamic_cast<T*>(existing) : nullptr;
    return dynamic_cast<T*>(controller.AddFrame(id));
}

// Sets the whole text of a text or list frame from an 8-bit text.
void setWholeText(TJvID3CustomTextFrame& frame, const std::string& text) {
    TJvID3StringPair pair = frame.GetText();
    PairFromAnsi(pair, frame.Encoding(), text);
    frame.NewText(pair);
    frame.Changed();
}

std::string wholeText(const TJvID3CustomTextFrame& frame) {
    return PairToAnsi(frame.GetText(), frame.Encoding());
}

// The cut is made on UTF-32 characters, so it can't split a multi-byte UTF-8 sequence: 31 two-byte
// letters come back as 30 letters in 60 bytes.
std::string firstCharacters(const std::string& utf8, size_t count) {
    std::u32string chars = platform::utf8ToUtf32(utf8);
    if (chars.size() > count)
        chars.resize(count);
    return platform::utf32ToUtf8(chars);
}

std::string fourDigitYear(int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4d", year);
    return text;
}

// Takes the part before the slash: "7/12" gives 7, and without a slash the whole text is parsed.
// Text that is no number, a negative number or one above 255 gives kNoTrack, as the field is a
// single byte.
uint8_t trackOf(const std::string& text) {
    const int n = ID3_StrToIntDef(std::string_view(text).substr(0, text.find('/')), kNoTrack);
    return n >= 0 && n <= 255 ? static_cast<uint8_t>(n) : kNoTrack;
}

}  // namespace

// The result tells that the file has an ID3v1 tag, not that a field was taken from it: with
// overwrite off, existing frames may have kept their values.
bool TJvID3Controller::CopyFromID3v1(bool overwrite) {
    CheckActive();
    TJvID3v1 id3v1;
    id3v1.SetFileName(FFileName);
    id3v1.Open();
    const bool hasTag = id3v1.HasTag();
    if (hasTag)
        CopyFromID3v1Ctrl(&id3v1, overwrite);
    return hasTag;
}

void TJvID3Controller::CopyToID3v1(bool overwrite) {
    CheckActive();
    TJvID3v1 id3v1;
    id3v1.SetFileName(FFileName);
    // The tag is opened before the copy so that the tests for empty fields see what the file
    // holds, and Commit comes last to write the result.
    id3v1.Open();
    CopyToID3v1Ctrl(&id3v1, overwrite);
    id3v1.Commit();
}

// Title, album, artist, comment and genre are copied even when empty, so with overwrite on an
// empty field empties its frame; a year or track of 0 leaves the frames alone.
void TJvID3Controller::CopyFromID3v1Ctrl(const TJvID3v1* id3v1, bool overwrite) {
    if (!id3v1)
        return;
    if (auto* f = targetFrame<TJvID3TextFrame>(*this, fiTitle, overwrite))
        f->SetText(id3v1->SongName);
    if (auto* f = targetFrame<TJvID3TextFrame>(*this, fiAlbum, overwrite))
        f->SetText(id3v1->Album);
    if (auto* f = targetFrame<TJvID3CustomTextFrame>(*this, fiLeadArtist, overwrite))
        setWholeText(*f, id3v1->Artist);
    const auto year = static_cast<uint16_t>(ID3_StrToIntDef(id3v1->Year, 0));
    if (year != 0) {
        // Version 2.4 keeps the year in the recording time, as 1 January since ID3v1 has no month
        // or day; other versions use the number frame.
        if (GetVersion() == ive2_4) {
            TJvID3DateTime date = 0;
            auto* f = targetFrame<TJvID3TimestampFrame>(*this, fiRecordingTime, overwrite);
            if (f && ID3_TryEncodeDate(year, 1, 1, date))
                f->SetValue(date);
        } else if (auto* f = targetFrame<TJvID3NumberFrame>(*this, fiYear, overwrite)) {
            f->SetValue(year);
        }
    }
    // The comment goes where it is shown from, as a read takes it.
    TJvID3ContentFrame* shown = TJvID3ContentFrame::FindShown(this, fiComment);
    if (auto* f =
            shown ? (overwrite ? shown : nullptr) : targetFrame<TJvID3ContentFrame>(*this, fiComment, true))
        f->SetText(id3v1->Comment);
    // Genre 17 becomes the text "(17)", a reference by number, and kNoGenre becomes an empty text.
    if (auto* f = targetFrame<TJvID3CustomTextFrame>(*this, fiContentType, overwrite))
        setWholeText(*f, id3v1->Genre == TJvID3v1::kNoGenre ? std::string()
                                                            : "(" + std::to_string(id3v1->Genre) + ")");
    if (id3v1->AlbumTrack != kNoTrack)
        if (auto* f = targetFrame<TJvID3TextFrame>(*this, fiTrackNum, overwrite))
            f->SetText(std::to_string(id3v1->AlbumTrack));
}

void TJvID3Controller::CopyToID3v1Ctrl(TJvID3v1* id3v1, bool overwrite) const {
    if (!id3v1)
        return;
    // A tag may hold both a recording time and a year frame. Whichever comes first in the list
    // supplies the year, and this flag keeps the later one from replacing it when overwrite is on.
    bool yearTaken = false;
    auto fillText = [overwrite](std::string& field, const std::string& text) {
        if (overwrite || field.empty())
            field = firstCharacters(text, kID3v1TextLength);
    };
    // The comment is picked before the loop, which has no case for it, so that a described comment
    // can't replace the shown one.
    if (const TJvID3ContentFrame* comment = TJvID3ContentFrame::FindShown(this, fiComment))
        fillText(id3v1->Comment, comment->Text());
    for (int i = 0; i < FFrames.GetCount(); ++i) {
        const TJvID3Frame* frame = FFrames.GetFrame(i);
        const auto* text = dynamic_cast<const TJvID3CustomTextFrame*>(frame);
        switch (frame->FrameID()) {
            case fiTitle:
                if (text)
                    fillText(id3v1->SongName, wholeText(*text));
                break;
            case fiAlbum:
                if (text)
                    fillText(id3v1->Album, wholeText(*text));
                break;
            case fiLeadArtist:
                if (text)
                    fillText(id3v1->Artist, wholeText(*text));
                break;
            case fiContentType:
                if (text && (overwrite || id3v1->Genre == TJvID3v1::kNoGenre))
                    id3v1->Genre = static_cast<uint8_t>(ID3_LongGenreToID(wholeText(*text), true));
                break;
            case fiTrackNum:
                if (text && (overwrite || id3v1->AlbumTrack == kNoTrack))
                    id3v1->AlbumTrack = trackOf(wholeText(*text));
                break;
            case fiRecordingTime:
                if (const auto* date = dynamic_cast<const TJvID3TimestampFrame*>(frame);
                    date && !yearTaken && (overwrite || id3v1->Year.empty())) {
                    id3v1->Year = fourDigitYear(ID3_DecodeDateTime(date->Value()).Year);
                    yearTaken = true;
                }
                break;
            case fiYear:
                if (const auto* number = dynamic_cast<const TJvID3NumberFrame*>(frame);
                    number && !yearTaken && (overwrite || id3v1->Year.empty())) {
                    id3v1->Year = fourDigitYear(static_cast<int>(number->Value()));
                    yearTaken = true;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace sv
