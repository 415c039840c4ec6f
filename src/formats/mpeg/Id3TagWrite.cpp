// Writes a tag record into a file's ID3 tags through the two ID3 components,
// or erases both tags. A file with two or more pictures gets its ID3v2 texts
// through id3lib, which carries the pictures over as the file holds them.
#include "formats/dispatch/FormatRoutines.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/mpeg/GenreList.h"
#include "formats/mpeg/Id3TagTexts.h"
#include "formats/mpeg/Id3Tags.h"
#include "formats/mpeg/Id3libTags.h"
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

void writeID3v1(ID3Components& id3, const std::string& fileName, const StructTags& tags, bool eraseID3v2) {
    if (eraseID3v2) {
        openFresh(id3.ID3v2, fileName);
        // The controller reads a file without a tag as version 2.2 too; a 2.2 tag is kept.
        if (id3.ID3v2.GetReadVersion() != ive2_2)
            id3.ID3v2.Erase();
    }
    TJvID3v1& id3v1 = id3.ID3v1;
    openFresh(id3v1, fileName);
    id3v1.SongName = tags.Title;
    id3v1.Artist = tags.Artist;
    id3v1.Album = tags.Album;
    id3v1.Year = tags.Year;
    id3v1.AlbumTrack = ID3v1TrackNumber(tags.Track);
    id3v1.Genre = static_cast<uint8_t>(GenreListIndex(tags.Genre));
    id3v1.Comment = tags.Comment;
    id3v1.Commit();
}

void setTextFrames(TJvID3v2& id3v2, const StructTags& tags, uint32_t year) {
    TJvID3Text& texts = id3v2.Texts;
    texts.SetList(fiLeadArtist, TagTextLines(tags.Artist));
    texts.SetText(fiTitle, tags.Title);
    texts.SetText(fiAlbum, tags.Album);
    texts.SetText(fiTrackNum, tags.Track);
    // The frames of a 2.2 or 2.4 tag are converted; the year goes into TYER.
    id3v2.SetVersion(ive2_3);
    texts.SetNumber(fiYear, year);  // 0 removes the frame at commit
    texts.SetList(fiContentType, TagTextLines(tags.Genre));
    TJvID3ContentFrame::FindOrCreateShown(&id3v2, fiComment).SetText(tags.Comment);
    texts.SetList(fiComposer, TagTextLines(tags.Composer));
    texts.SetList(fiOrigArtist, TagTextLines(tags.OrigArtist));
    texts.SetText(fiCopyright, tags.Copyright);
    TJvID3URLUserFrame::FindOrCreate(&id3v2, 0).SetURL(tags.URL);
    texts.SetText(fiEncodedBy, tags.EncodedBy);
    TJvID3ContentFrame::FindOrCreateShown(&id3v2, fiUnsyncedLyrics).SetText(tags.Lyrics);
}

// Picture frames in tag order take the description lines in order.
void setPictureDescriptions(TJvID3v2& id3v2, const std::vector<std::string>& descriptions) {
    TJvID3Frame* frame = nullptr;
    size_t line = 0;
    for (bool found = id3v2.FindFirstFrame(fiPicture, frame); found && line < descriptions.size();
         found = id3v2.FindNextFrame(fiPicture, frame))
        if (auto* picture = dynamic_cast<TJvID3PictureFrame*>(frame))
            picture->SetDescription(descriptions[line++]);
}

// The IDs of the frames the controller read, as the tag names them.
std::vector<std::string> frameIDs(const TJvID3v2& id3v2) {
    std::vector<std::string> ids;
    const TJvID3Version version = id3v2.GetVersion();
    const TJvID3Frames& frames = id3v2.Frames();
    // Frames are read only from tags of versions 2.2 to 2.4, which all name them.
    for (int i = 0; i < frames.GetCount(); ++i)
        ids.push_back(frames.GetFrame(i)->GetFrameIDStrForVersion(version));
    return ids;
}

void writeID3v2(ID3Components& id3, const std::string& fileName, const StructTags& tags, bool eraseID3v1) {
    const uint32_t year = ID3v2YearForFile(fileName, tags.Year);
    TJvID3v2& id3v2 = id3.ID3v2;
    openFresh(id3v2, fileName);
    const std::vector<std::string> framesInTag = frameIDs(id3v2);
    setTextFrames(id3v2, tags, year);
    const size_t pictures = TagTextLines(tags.Pictures).size();
    if (pictures >= 2 && WriteID3v2TextFrames(fileName, tags, framesInTag)) {
        id3v2.Close();  // its changes reached the file through id3lib
    } else {
        // A tag id3lib cannot read whole is written by the controller, with the
        // same result: empty frames (lyrics among them) are dropped at commit.
        if (pictures == 1)
            setPictureDescriptions(id3v2, {tags.PictureDescs});
        else if (pictures >= 2)
            setPictureDescriptions(id3v2, TagTextLines(tags.PictureDescs));
        id3v2.Commit();
    }
    if (eraseID3v1) {
        openFresh(id3.ID3v1, fileName);
        if (id3.ID3v1.HasTag())
            id3.ID3v1.Erase();
    }
}

void eraseBoth(ID3Components& id3, const std::string& fileName) {
    openFresh(id3.ID3v1, fileName);
    id3.ID3v1.Erase();
    openFresh(id3.ID3v2, fileName);
    id3.ID3v2.Erase();
}

}  // namespace

void WriteID3Tags(const std::string& fileName, TagWriteKind kind, bool eraseOther, StructTags& tags) {
    // The other kinds name no ID3 tag of their own (WriteFileTags splits the
    // pair of both): refused rather than returned from as if written.
    if (kind != twkErase && kind != twkID3v1 && kind != twkID3v2)
        throw platform::FileError(fileName,
                                  "the ID3 writer writes ID3v1 or ID3v2 only; the file was left unchanged");
    ID3Components& id3 = MainID3Components();
    const platform::WritableGuard writable(fileName);
    // Its one caller, WriteFileTags, gives any other failure the file's name.
    if (kind == twkErase)
        eraseBoth(id3, fileName);
    else if (kind == twkID3v1)
        writeID3v1(id3, fileName, tags, eraseOther);
    else
        writeID3v2(id3, fileName, tags, eraseOther);
}

}  // namespace sv
