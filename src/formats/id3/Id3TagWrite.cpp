// Writes a tag record into a file's ID3 tags through the two ID3 components,
// or removes one of them. Only the fields the record changes are set; every
// other frame goes back as the file holds it.
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "formats/id3/Id3FieldFrames.h"
#include "formats/id3/Id3Routines.h"
#include "formats/id3/Id3Tags.h"
#include "formats/id3/Id3YearWrite.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/records/FieldValues.h"
#include "formats/records/GenreList.h"
#include "formats/records/Id3TagTexts.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// Every write starts from the file as it is now, never from changes an
// earlier operation left in a component's memory.
template <class Component>
void openFresh(Component& component, const std::string& fileName) {
    component.Close();
    component.SetFileName(fileName);
    component.Open();
}

void writeID3v1(ID3Components& id3, const std::string& fileName, const StructTags& tags) {
    TJvID3v1& id3v1 = id3.ID3v1;
    openFresh(id3v1, fileName);
    // A tag the file has keeps every field the caller did not change as it
    // reads (the genre byte of a genre the list does not name among them); a
    // new tag takes every field of the record.
    const bool hasTag = id3v1.HasTag();
    const auto writes = [&](TagField field) { return !hasTag || tags.Fields[field]; };
    bool changed = !hasTag;
    const auto put = [&](TagField field, auto& member, auto value) {
        if (writes(field)) {
            changed = changed || member != value;
            member = value;
        }
    };
    put(tfTitle, id3v1.SongName, tags.Title);
    put(tfArtist, id3v1.Artist, tags.Artist);
    put(tfAlbum, id3v1.Album, tags.Album);
    put(tfYear, id3v1.Year, tags.Year);
    put(tfTrack, id3v1.AlbumTrack, ID3v1TrackNumber(tags.Track));
    put(tfGenre, id3v1.Genre, static_cast<uint8_t>(GenreListIndex(tags.Genre)));
    put(tfComment, id3v1.Comment, tags.Comment);
    if (changed)
        id3v1.Commit();
}

// A version 2.4 tag stays 2.4, so that the frames the caller did not change
// keep their bytes; any other tag, and a new one, is written as 2.3. A 2.2 tag
// holding a frame that 2.3 has no ID for stays 2.2, rather than lose it.
TJvID3Version writeVersionOf(const TJvID3v2& id3v2) {
    if (id3v2.GetTagSize() == 0)
        return ive2_3;
    if (id3v2.GetVersion() == ive2_4)
        return ive2_4;
    if (id3v2.GetVersion() == ive2_2 && !id3v2.Frames().AllConvertibleTo(ive2_3))
        return ive2_2;
    return ive2_3;
}

// The values of an edited people list, one a line or apart by the value
// separator. Version 2.4 stores them apart by NUL, from one text joined by the
// separator, and keeps a "/" as typed; versions 2.2 and 2.3 part them by "/",
// so a typed "/" parts names there as every reader takes it.
TJvID3StringList listToWrite(const ID3v2FieldFrame& frame, const std::string& text, TJvID3Version version) {
    std::vector<std::string> values;
    for (const std::string& line : TagTextLines(text))
        for (std::string& value : ValuesToWrite(frame.field, line)) values.push_back(std::move(value));
    if (version == ive2_4)
        return values.empty() ? TJvID3StringList() : TJvID3StringList{JoinFieldValues(values)};
    TJvID3StringList items;
    for (const std::string& value : values) {
        size_t start = 0;
        for (size_t slash; (slash = value.find('/', start)) != std::string::npos; start = slash + 1)
            items.push_back(value.substr(start, slash - start));
        items.push_back(value.substr(start));
    }
    return items;
}

// An edited field is replaced whole: of the frames of its ID that other
// writers repeat, the first takes the text and the others go.
void dropRepeats(TJvID3v2& id3v2, TJvID3FrameID id) {
    TJvID3Frames& frames = id3v2.Frames();
    std::unordered_set<const TJvID3Frame*> dropped;
    int kept = 1;
    for (int i = 0; i < frames.GetCount(); ++i)
        if (frames.GetFrame(i)->FrameID() == id && kept-- <= 0)
            dropped.insert(frames.GetFrame(i));
    if (!dropped.empty())
        frames.DeleteWhere([&](const TJvID3Frame& f) { return dropped.count(&f) > 0; });
}

// The same for the shown comment or lyrics: only frames of its language and
// description (that a reader takes for the same one) go, never one whose
// content could not be read.
void dropRepeatsOf(TJvID3v2& id3v2, const TJvID3ContentFrame& shown) {
    id3v2.Frames().DeleteWhere([&](const TJvID3Frame& f) {
        return &f != &shown && f.FrameID() == shown.FrameID() && !f.IsOpaque() && shown.SameUniqueIDAs(f);
    });
}

// A frame a write adds for a field goes in front of the first frame of its ID
// whose content could not be read (kept as stored, never written over), so
// that readers that take the first frame of the ID take the new text.
template <class Frame>
Frame& placedBeforeUnreadable(TJvID3v2& id3v2, Frame& added) {
    TJvID3Frames& frames = id3v2.Frames();
    for (int i = 0; i < frames.GetCount() && frames.GetFrame(i) != &added; ++i)
        if (frames.GetFrame(i)->FrameID() == added.FrameID() && frames.GetFrame(i)->IsOpaque()) {
            frames.SetFrameIndex(&added, i);
            break;
        }
    return added;
}

TJvID3ContentFrame& shownOrNewContent(TJvID3v2& id3v2, TJvID3FrameID id) {
    if (TJvID3ContentFrame* shown = TJvID3ContentFrame::FindShown(&id3v2, id))
        return *shown;
    return placedBeforeUnreadable(id3v2, TJvID3ContentFrame::FindOrCreateShown(&id3v2, id));
}

TJvID3URLUserFrame& firstOrNewUserLink(TJvID3v2& id3v2) {
    if (TJvID3URLUserFrame* link = TJvID3URLUserFrame::Find(&id3v2, 0))
        return *link;
    return placedBeforeUnreadable(id3v2, TJvID3URLUserFrame::FindOrCreate(&id3v2, 0));
}

// Sets the field's frame to the record's text.
void setFieldFrame(TJvID3v2& id3v2, const std::string& fileName, const ID3v2FieldFrame& frame,
                   const std::string& text, TJvID3Version version) {
    switch (frame.form) {
        case ID3v2Form::List:
            id3v2.Texts.SetList(frame.id, listToWrite(frame, text, version));
            break;
        case ID3v2Form::Text:
            id3v2.Texts.SetText(frame.id, text);
            break;
        case ID3v2Form::Content: {
            TJvID3ContentFrame& shown = shownOrNewContent(id3v2, frame.id);
            shown.SetText(text);
            dropRepeatsOf(id3v2, shown);
            break;
        }
        case ID3v2Form::UserLink:
            firstOrNewUserLink(id3v2).SetURL(text);
            break;
        case ID3v2Form::Year:
            WriteID3v2Year(id3v2, fileName, text, version);
            break;
        case ID3v2Form::Genre:
            // The genre is written as its name, not as a number; a version 2.4
            // tag keeps several genres apart.
            id3v2.Texts.SetList(frame.id,
                                version == ive2_4 ? ValuesToWrite(frame.field, text) : TagTextLines(text));
            break;
    }
    if (ShowsEveryFrame(frame.form) && frame.form != ID3v2Form::Content)
        dropRepeats(id3v2, frame.id);
}

// The frames of the fields the record changes; a new tag takes every field.
void setTextFrames(TJvID3v2& id3v2, const std::string& fileName, const StructTags& tags) {
    const bool hasTag = id3v2.GetTagSize() != 0;
    const TJvID3Version version = writeVersionOf(id3v2);
    id3v2.SetVersion(version);
    for (const ID3v2FieldFrame& frame : kID3v2FieldFrames)
        if (!hasTag || tags.Fields[frame.field])
            setFieldFrame(id3v2, fileName, frame, TagFieldText(tags, frame.field), version);
}

// Picture frames in tag order take the description lines in order; one whose
// content could not be read shows no line and keeps its bytes.
void setPictureDescriptions(TJvID3v2& id3v2, const std::vector<std::string>& descriptions) {
    TJvID3Frame* frame = nullptr;
    size_t line = 0;
    for (bool found = id3v2.FindFirstFrame(fiPicture, frame); found && line < descriptions.size();
         found = id3v2.FindNextFrame(fiPicture, frame))
        if (auto* picture = dynamic_cast<TJvID3PictureFrame*>(frame); picture && !picture->IsOpaque())
            picture->SetDescription(descriptions[line++]);
}

// The frames a write of the record's fields reads: the first of an ID whose
// field replaces every frame of it (the others are left out), every frame of
// an ID a field is picked from (the comments and lyrics, the user links, the
// year's frames of both versions, the pictures) and the language the shown
// comment is chosen by. Every other frame stays as the bytes it is written
// back with, so that a tag of countless frames is written holding about its
// own size.
TJvID3FrameSelection writtenFrames(const StructTags& tags) {
    TJvID3FrameSelection selection;
    selection.KeepOthers = true;
    for (const ID3v2FieldFrame& frame : kID3v2FieldFrames) {
        if (!tags.Fields[frame.field])
            continue;
        switch (frame.form) {
            case ID3v2Form::List:
            case ID3v2Form::Text:
            case ID3v2Form::Genre:
                selection.First.set(frame.id);
                selection.DropRepeats.set(frame.id);
                break;
            case ID3v2Form::Content:
                selection.Every.set(frame.id);
                selection.First.set(fiLanguage);
                break;
            case ID3v2Form::UserLink:
                selection.Every.set(frame.id);
                break;
            case ID3v2Form::Year:
                for (const TJvID3FrameID id : {fiYear, fiRecordingTime, fiDate, fiTime})
                    selection.Every.set(id);
                break;
        }
    }
    if (tags.Fields[tfPictureDescs])
        selection.Every.set(fiPicture);
    return selection;
}

// While it lives, the component reads the frames a write of the record sets.
class WrittenFramesOnly {
  public:
    WrittenFramesOnly(TJvID3v2& id3v2, const StructTags& tags)
        : id3v2_(id3v2), selection_(writtenFrames(tags)) {
        id3v2.SetFrameSelection(&selection_);
    }
    ~WrittenFramesOnly() { id3v2_.SetFrameSelection(nullptr); }
    WrittenFramesOnly(const WrittenFramesOnly&) = delete;
    WrittenFramesOnly& operator=(const WrittenFramesOnly&) = delete;

  private:
    TJvID3v2& id3v2_;
    const TJvID3FrameSelection selection_;
};

void writeID3v2(ID3Components& id3, const std::string& fileName, const StructTags& tags) {
    TJvID3v2& id3v2 = id3.ID3v2;
    const WrittenFramesOnly written(id3v2, tags);
    openFresh(id3v2, fileName);
    setTextFrames(id3v2, fileName, tags);
    if (id3v2.GetTagSize() == 0 || tags.Fields[tfPictureDescs]) {
        const size_t pictures = TagTextLines(tags.Pictures).size();
        if (pictures == 1)
            setPictureDescriptions(id3v2, {tags.PictureDescs});
        else if (pictures >= 2)
            setPictureDescriptions(id3v2, TagTextLines(tags.PictureDescs));
    }
    // Frames the record emptied (lyrics among them) are dropped at commit; a
    // tag nothing changed is not written.
    if (id3v2.GetTagSize() == 0 || id3v2.Modified())
        id3v2.Commit();
    else
        id3v2.Close();
}

// The picture frames a read lists, in tag order.
std::vector<TJvID3Frame*> listedPictures(const TJvID3v2& id3v2) {
    std::vector<TJvID3Frame*> pictures;
    TJvID3Frame* frame = nullptr;
    for (bool found = id3v2.FindFirstFrame(fiPicture, frame); found;
         found = id3v2.FindNextFrame(fiPicture, frame))
        if (dynamic_cast<const TJvID3PictureFrame*>(frame) != nullptr && !frame->IsOpaque())
            pictures.push_back(frame);
    return pictures;
}

}  // namespace

size_t RemoveID3v2Pictures(const std::string& fileName, const std::optional<std::vector<size_t>>& positions) {
    const platform::WritableGuard writable(fileName);
    TJvID3v2 id3v2;
    id3v2.SetFileName(fileName);
    id3v2.Open();
    if (!id3v2.Active())
        return 0;
    const std::vector<TJvID3Frame*> pictures = listedPictures(id3v2);
    std::vector<TJvID3Frame*> removed;
    if (!positions)
        removed = pictures;
    else
        for (const size_t position : *positions)
            if (position < pictures.size() && std::ranges::find(removed, pictures[position]) == removed.end())
                removed.push_back(pictures[position]);
    if (removed.empty())
        return 0;
    id3v2.SetVersion(writeVersionOf(id3v2));
    for (TJvID3Frame* picture : removed) id3v2.Frames().Delete(picture);
    id3v2.Commit();
    return removed.size();
}

void WriteID3Tags(const std::string& fileName, ID3Write write, StructTags& tags) {
    ID3Components& id3 = MainID3Components();
    const platform::WritableGuard writable(fileName);
    // Its one caller, the dispatch's save, gives any failure the file's name.
    switch (write) {
        case ID3Write::ID3v1:
            writeID3v1(id3, fileName, tags);
            return;
        case ID3Write::ID3v2:
            writeID3v2(id3, fileName, tags);
            return;
        case ID3Write::EraseID3v1:
            openFresh(id3.ID3v1, fileName);
            id3.ID3v1.Erase();
            return;
        case ID3Write::EraseID3v2:
            openFresh(id3.ID3v2, fileName);
            id3.ID3v2.Erase();
            return;
    }
}

}  // namespace sv
