// Fills a tag record from a file's ID3 tags: from ID3v1, from ID3v2, or from
// both, field by field, where the ID3v2 text wins unless it is missing or a
// cut of the ID3v1 text (MergedID3Text).
#include <array>
#include <optional>

#include "formats/id3/Id3FieldFrames.h"
#include "formats/id3/Id3Routines.h"
#include "formats/id3/Id3Tags.h"
#include "formats/id3/Id3TextBytes.h"
#include "formats/id3v2/Id3DateTime.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"
#include "formats/id3v2/frames/Id3SimpleListFrame.h"
#include "formats/id3v2/frames/Id3TextFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/io/ByteSource.h"
#include "formats/records/FieldValues.h"
#include "formats/records/GenreList.h"
#include "formats/records/MergedID3Text.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr size_t kMimeTypePrefix = 6;  // "image/"
constexpr uint8_t kHighestUnratedByte = 1;
constexpr int kRatingStep = 51;  // 255 is five stars
constexpr int kRatingRounding = 26;
constexpr const char* kLeftOutPictureWord = "left out: too large to read";

// The values one frame of a text, list or genre field shows, joined by the
// value separator: the text, or the people (apart by "/" in versions 2.2 and
// 2.3, by NUL in 2.4, where a "/" is part of the name) or the genres by name.
// Empty values show nothing.
std::string valuesOf(const TJvID3Frame& frame, ID3v2Form form, TJvID3Version version) {
    std::string shown;
    if (form == ID3v2Form::Text) {
        if (const auto* text = dynamic_cast<const TJvID3TextFrame*>(&frame))
            shown = text->Text();
        return shown;
    }
    const auto* list = dynamic_cast<const TJvID3SimpleListFrame*>(&frame);
    if (!list)
        return shown;
    TJvID3StringList values;
    if (version == ive2_4 && list->GetSeparator() != '\0')
        values.push_back(list->GetText().Ansi);
    else
        values = list->List();
    for (const std::string& value : values)
        AppendFieldValue(shown, form == ID3v2Form::Genre && !value.empty() ? GenreCodeToName(value) : value);
    return shown;
}

// The values of the frames of a text, list or genre field that a row read
// passed over after the first of their ID, gathered as the tag was read, so
// that a tag of countless repeats holds one frame and the text it shows.
using RepeatedValues = std::array<std::string, kID3FrameIDCount>;

// Every value of the field's frames, in tag order: of the frames of its ID the
// read holds, then of those it gathered. Unlike the tag's own list view, a read
// adds no empty frame to the tag for a value it does not hold.
std::string shownValues(const TJvID3v2& id3v2, const RepeatedValues& repeats, TJvID3FrameID id,
                        ID3v2Form form) {
    std::string shown;
    TJvID3Frame* frame = nullptr;
    for (bool found = id3v2.FindFirstFrame(id, frame); found; found = id3v2.FindNextFrame(id, frame))
        AppendFieldValue(shown, valuesOf(*frame, form, id3v2.GetVersion()));
    AppendFieldValue(shown, repeats.at(id));
    return shown;
}

int YearOfDate(TJvID3DateTime date) {
    return ID3_DecodeDateTime(date).Year;
}

std::string numberText(uint32_t number) {
    return number == 0 ? std::string() : std::to_string(number);
}

// The year of a recording time; empty without one.
std::string recordingYear(const TJvID3v2& id3v2) {
    const TJvID3DateTime date = id3v2.Texts.GetDateTime(fiRecordingTime);
    return date == 0 ? std::string() : std::to_string(YearOfDate(date));
}

// The year of the ID3v2 tag from the frame its version keeps it in, else from
// the other version's, which some taggers write (a TYER in a 2.4 tag, a TDRC
// in a 2.3 one) and other readers show.
std::string id3v2Year(const TJvID3v2& id3v2) {
    std::string recording = recordingYear(id3v2);
    std::string number = numberText(id3v2.Texts.GetNumber(fiYear));
    if (id3v2.GetVersion() == ive2_4)
        return recording.empty() ? number : recording;
    return number.empty() ? recording : number;
}

std::string contentText(const TJvID3v2& id3v2, TJvID3FrameID id) {
    const TJvID3ContentFrame* frame = TJvID3ContentFrame::FindShown(&id3v2, id);
    return frame ? frame->Text() : std::string();
}

std::string userLink(const TJvID3v2& id3v2) {
    const TJvID3URLUserFrame* frame = TJvID3URLUserFrame::Find(&id3v2, 0);
    return frame ? frame->URL() : std::string();
}

void appendLine(std::string& text, const std::string& line, bool first) {
    if (!first)
        text += kLineBreak;
    text += line;
}

std::string pictureLine(const std::string& mime, uint64_t size, std::string_view sizeWord) {
    const std::string type = mime.size() > kMimeTypePrefix ? mime.substr(kMimeTypePrefix) : std::string();
    return type + ", " + std::to_string(size) + " " + std::string(sizeWord);
}

// What the first bytes of a picture frame left out of memory tell: its MIME
// type, its description and the size of its picture.
struct LeftOutPicture {
    std::string mime;
    std::string description;
    uint64_t dataSize = 0;
};

LeftOutPicture leftOutPicture(const TJvID3Controller::LeftOutFrame& frame) {
    const std::string& head = frame.head;
    LeftOutPicture picture;
    if (head.empty())
        return picture;
    const auto encoding = static_cast<uint8_t>(head[0]);
    size_t at = 1;
    if (frame.id.size() == 3) {  // version 2.2: a three-letter image format
        picture.mime = head.substr(at, 3);
        at += 3;
    } else {
        const size_t nul = std::min(head.find('\0', at), head.size());
        picture.mime = head.substr(at, nul - at);
        at = nul + 1;
    }
    ++at;  // the picture type
    const std::string_view rest = std::string_view(head).substr(std::min(at, head.size()));
    const bool wide = isWideEncoding(encoding);
    const size_t terminator = wide ? 2 : 1;
    const size_t after = afterDescription(rest, encoding);
    // Without a terminator among the bytes kept, the description runs to
    // their end (in whole units).
    const size_t descriptionEnd = after != std::string_view::npos ? after - terminator
                                  : wide                          ? (rest.size() + 1) / 2 * 2
                                                                  : rest.size();
    const std::string_view description = rest.substr(0, descriptionEnd);
    if (wide)
        picture.description = decodeUtf16(description, encoding == ienUTF_16BE);
    else
        picture.description =
            encoding == ienUTF_8 ? std::string(description) : platform::latin1ToUtf8(description);
    const uint64_t dataStart = std::min<uint64_t>(at + descriptionEnd + terminator, frame.size);
    picture.dataSize = frame.size - dataStart;
    return picture;
}

void readPictures(const TJvID3v2& id3v2, StructTags& tags, std::string_view sizeWord) {
    if (!id3v2.Active())  // frames of a tag that failed to load halfway are not the file's
        return;
    TJvID3Frame* frame = nullptr;
    bool first = true;
    for (bool found = id3v2.FindFirstFrame(fiPicture, frame); found;
         found = id3v2.FindNextFrame(fiPicture, frame)) {
        const auto* picture = dynamic_cast<const TJvID3PictureFrame*>(frame);
        if (picture == nullptr || picture->IsOpaque())  // kept as stored: no picture to show
            continue;
        appendLine(tags.Pictures, pictureLine(picture->MIMEType(), picture->Data().size(), sizeWord), first);
        appendLine(tags.PictureDescs, picture->Description(), first);
        first = false;
    }
    // A picture too large to read shows with what its first bytes tell, and
    // says that it was left out.
    for (const TJvID3Controller::LeftOutFrame& leftOut : id3v2.LeftOutFrames()) {
        if (ID3_StringToFrameID(leftOut.id) != fiPicture)
            continue;
        const LeftOutPicture picture = leftOutPicture(leftOut);
        appendLine(tags.Pictures,
                   pictureLine(picture.mime, picture.dataSize, sizeWord) + ", " + kLeftOutPictureWord, first);
        appendLine(tags.PictureDescs, picture.description, first);
        first = false;
    }
}

// A rating byte of 0 or 1 means unrated; the others are rounded to stars.
void readRating(const TJvID3v2& id3v2, StructTags& tags) {
    const uint8_t rating = id3v2.Popularimeter.Rating();
    if (rating <= kHighestUnratedByte)
        return;
    tags.RatingStars = (rating + kRatingRounding) / kRatingStep;
    tags.RatingText = kLineBreak + std::to_string(tags.RatingStars);
}

// The field's text as its frame holds it.
std::string frameText(TJvID3v2& id3v2, const RepeatedValues& repeats, const ID3v2FieldFrame& frame) {
    switch (frame.form) {
        case ID3v2Form::List:
        case ID3v2Form::Text:
        case ID3v2Form::Genre:
            return shownValues(id3v2, repeats, frame.id, frame.form);
        case ID3v2Form::Content:
            return contentText(id3v2, frame.id);
        case ID3v2Form::UserLink:
            return userLink(id3v2);
        case ID3v2Form::Year:
            return id3v2Year(id3v2);
    }
    return {};
}

// The fields a merged read takes from ID3v2 alone; with `all`, every field.
void readID3v2Frames(TJvID3v2& id3v2, const RepeatedValues& repeats, StructTags& tags, bool all) {
    for (const ID3v2FieldFrame& frame : kID3v2FieldFrames)
        if (all || !frame.mergedWithID3v1)
            TagFieldText(tags, frame.field) = frameText(id3v2, repeats, frame);
}

void readID3v1(const TJvID3v1& id3v1, StructTags& tags) {
    tags.Artist = id3v1.Artist;
    tags.Title = id3v1.SongName;
    tags.Album = id3v1.Album;
    tags.Year = id3v1.Year;
    tags.Comment = id3v1.Comment;
    tags.Track = numberText(id3v1.AlbumTrack);
    tags.Genre = id3v1.GenreAsString();
    tags.HasTag = id3v1.HasTag();
    tags.TagKind = tags.HasTag ? TagKind::ID3v1 : TagKind::NoTags;
}

void readID3v2(TJvID3v2& id3v2, const RepeatedValues& repeats, StructTags& tags,
               std::string_view pictureSizeWord) {
    readID3v2Frames(id3v2, repeats, tags, true);
    readRating(id3v2, tags);
    readPictures(id3v2, tags, pictureSizeWord);
    tags.HasTag = id3v2.GetTagSize() != 0;
    tags.TagKind = tags.HasTag ? TagKind::ID3v2 : TagKind::NoTags;
}

std::string merged(const std::string& id3v2Text, const std::string& id3v1Text) {
    return std::string(MergedID3Text(id3v2Text, id3v1Text));
}

std::string mergedTrack(const TJvID3v2& id3v2, const RepeatedValues& repeats, const TJvID3v1& id3v1) {
    const std::string id3v1Track =
        id3v1.AlbumTrack != 0 && id3v1.HasTag() ? std::to_string(id3v1.AlbumTrack) : std::string();
    return merged(
        id3v2.GetTagSize() != 0 ? shownValues(id3v2, repeats, fiTrackNum, ID3v2Form::Text) : std::string(),
        id3v1Track);
}

void readMerged(TJvID3v2& id3v2, const RepeatedValues& repeats, const TJvID3v1& id3v1, StructTags& tags,
                std::string_view pictureSizeWord) {
    const auto shown = [&](TJvID3FrameID id, ID3v2Form form) {
        return shownValues(id3v2, repeats, id, form);
    };
    readPictures(id3v2, tags, pictureSizeWord);
    tags.Artist = merged(shown(fiLeadArtist, ID3v2Form::List), id3v1.Artist);
    tags.Title = merged(shown(fiTitle, ID3v2Form::Text), id3v1.SongName);
    tags.Album = merged(shown(fiAlbum, ID3v2Form::Text), id3v1.Album);
    tags.Track = mergedTrack(id3v2, repeats, id3v1);
    tags.Year = merged(id3v2.GetTagSize() != 0 ? id3v2Year(id3v2) : std::string(), id3v1.Year);
    tags.Genre = merged(shown(fiContentType, ID3v2Form::Genre), id3v1.GenreAsString());
    tags.Comment = merged(contentText(id3v2, fiComment), id3v1.Comment);
    readID3v2Frames(id3v2, repeats, tags, false);
    readRating(id3v2, tags);
    const bool hasID3v2 = id3v2.GetTagSize() != 0;
    const bool hasID3v1 = id3v1.HasTag();
    tags.HasTag = hasID3v2 || hasID3v1;
    tags.TagKind = hasID3v2 && hasID3v1 ? TagKind::ID3v1v2
                   : hasID3v2           ? TagKind::ID3v2
                   : hasID3v1           ? TagKind::ID3v1
                                        : TagKind::NoTags;
}

// The frames a read of the record's fields looks at: the first frame of a
// text a field shows all values of (the values of the others are gathered),
// the first of the other IDs a field comes from, every picture, and the
// comments and lyrics the shown ones are picked from. A tag's other frames
// (many thousands of tiny ones in some files) are passed over unheld.
TJvID3FrameSelection shownFrames(RepeatedValues& repeats) {
    TJvID3FrameSelection shown;
    std::array<std::optional<ID3v2Form>, kID3FrameIDCount> gathered;
    for (const ID3v2FieldFrame& frame : kID3v2FieldFrames) {
        (ShowsEveryFrame(frame.form) ? shown.Every : shown.First).set(frame.id);
        if (frame.form != ID3v2Form::Content && ShowsEveryFrame(frame.form))
            gathered.at(frame.id) = frame.form;
    }
    for (const TJvID3FrameID id : {fiRecordingTime, fiPopularimeter, fiLanguage}) shown.First.set(id);
    shown.Every.set(fiPicture);
    shown.Keep = [&repeats, gathered](const TJvID3Frame& read, const TJvID3Frames& frames) {
        // Of the comments and lyrics, only those the one shown is picked from.
        if (dynamic_cast<const TJvID3ContentFrame*>(&read) != nullptr)
            return TJvID3ContentFrame::MayBeShown(read, frames);
        const std::optional<ID3v2Form> form = gathered.at(read.FrameID());
        if (!form || frames.FindFrame(read.FrameID()) == &read)
            return true;
        AppendFieldValue(repeats.at(read.FrameID()), valuesOf(read, *form, read.Controller()->GetVersion()));
        return false;
    };
    return shown;
}

// While it lives, the component reads only the shown frames (and refuses to
// write what it read), gathering the values of repeated ones.
class ShownFramesOnly {
  public:
    explicit ShownFramesOnly(TJvID3v2& id3v2) : id3v2_(id3v2), selection_(shownFrames(repeats_)) {
        id3v2.SetFrameSelection(&selection_);
    }
    ~ShownFramesOnly() { id3v2_.SetFrameSelection(nullptr); }
    ShownFramesOnly(const ShownFramesOnly&) = delete;
    ShownFramesOnly& operator=(const ShownFramesOnly&) = delete;

    // The values gathered by the component's read, which holds the whole tag:
    // none of a read that failed.
    const RepeatedValues& Repeats() const { return id3v2_.Active() ? repeats_ : kNone; }
    // Opens the component when a read failed, with what that read gathered forgotten.
    void RequireActive() {
        if (id3v2_.Active())
            return;
        repeats_ = {};
        id3v2_.Open();
    }

  private:
    static inline const RepeatedValues kNone{};
    TJvID3v2& id3v2_;
    RepeatedValues repeats_;
    const TJvID3FrameSelection selection_;
};

// Reads the file again even when a component already holds it, so that what
// a read shows is the file as it is now, never changes left in memory.
void reopen(ID3Components& id3, const std::string& fileName) {
    id3.ID3v1.Close();
    id3.ID3v2.Close();
    OpenID3Components(fileName, id3);
}

template <class Component>
void requireActive(Component& component) {
    if (!component.Active())
        component.Open();
}

}  // namespace

ID3Components& MainID3Components() {
    static ID3Components components;
    return components;
}

void ReleaseID3Components(ID3Components& id3) {
    id3.ID3v2.Close();
}

void OpenID3Components(const std::string& fileName, ID3Components& id3) {
    if (!FileByteSource(fileName).isOpen())  // shared with the read that asks, when there is one
        return;
    try {
        if (!id3.ID3v1.Active()) {
            id3.ID3v1.SetFileName(fileName);
            id3.ID3v1.Open();
        }
    } catch (...) {
    }
    try {
        id3.ID3v2.SetFileName(fileName);
        id3.ID3v2.Open();
    } catch (...) {
    }
}

void ReadID3Tags(const std::string& fileName, ID3ReadMode mode, StructTags& tags,
                 std::string_view pictureSizeWord) {
    ID3Components& id3 = MainID3Components();
    ResetTags(tags);
    ShownFramesOnly shownOnly(id3.ID3v2);
    reopen(id3, fileName);
    switch (mode) {
        case irmID3v1:
            id3.ID3v1.SetFileName(fileName);
            requireActive(id3.ID3v1);
            readID3v1(id3.ID3v1, tags);
            break;
        case irmID3v2:
            id3.ID3v2.SetFileName(fileName);
            shownOnly.RequireActive();
            readID3v2(id3.ID3v2, shownOnly.Repeats(), tags, pictureSizeWord);
            break;
        case irmMerged:
            // A tag that cannot be read leaves its component empty; the other still counts.
            readMerged(id3.ID3v2, shownOnly.Repeats(), id3.ID3v1, tags, pictureSizeWord);
            break;
    }
}

}  // namespace sv
