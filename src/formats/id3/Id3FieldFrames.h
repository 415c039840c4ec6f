#pragma once
// Where an ID3v2 tag keeps each text of the tag record, in the order a write
// sets them (a new tag's frames follow it). The tag's reader and writer, the
// check of a tag in front of an APE-tagged stream and the light reader all
// take the frames from here; their IDs are spelled in the engine's table.
#include <optional>

#include "formats/id3v2/Id3FrameIds.h"
#include "formats/records/FileTags.h"

namespace sv {

// How the frame holds the field's text.
enum class ID3v2Form : uint8_t {
    List,      // a list frame: one value per line
    Text,      // a text frame
    Content,   // the shown comment or lyrics frame
    UserLink,  // the first user link
    Year,      // by tag version: a year number or a recording time
    Genre,     // a genre list, written as names
};

// A read looks at every frame of the field's ID: other writers repeat text
// frames, whose values all show, and the comment and lyrics shown are picked
// among their frames. An edit replaces every repeated text frame.
constexpr bool ShowsEveryFrame(ID3v2Form form) {
    return form == ID3v2Form::List || form == ID3v2Form::Text || form == ID3v2Form::Genre ||
           form == ID3v2Form::Content;
}

struct ID3v2FieldFrame {
    TagField field;
    TJvID3FrameID id;
    ID3v2Form form;
    bool mergedWithID3v1;  // a merged read takes ID3v1's text where ID3v2's is missing or cut
};

inline constexpr ID3v2FieldFrame kID3v2FieldFrames[] = {
    {tfArtist, fiLeadArtist, ID3v2Form::List, true},
    {tfTitle, fiTitle, ID3v2Form::Text, true},
    {tfAlbum, fiAlbum, ID3v2Form::Text, true},
    {tfTrack, fiTrackNum, ID3v2Form::Text, true},
    {tfYear, fiYear, ID3v2Form::Year, true},
    {tfGenre, fiContentType, ID3v2Form::Genre, true},
    {tfComment, fiComment, ID3v2Form::Content, true},
    {tfComposer, fiComposer, ID3v2Form::List, false},
    {tfOrigArtist, fiOrigArtist, ID3v2Form::List, false},
    {tfCopyright, fiCopyright, ID3v2Form::Text, false},
    {tfURL, fiWWWUser, ID3v2Form::UserLink, false},
    {tfEncodedBy, fiEncodedBy, ID3v2Form::Text, false},
    {tfLyrics, fiUnsyncedLyrics, ID3v2Form::Content, false},
};
static_assert(FieldsNamedOnce(kID3v2FieldFrames, &ID3v2FieldFrame::field) == kFormatKeyedFields);

// The frame that holds a field in tags of three-character (version 2.2) or
// four-character IDs.
constexpr TJvID3FrameID FrameOfField(TagField field) {
    for (const ID3v2FieldFrame& frame : kID3v2FieldFrames)
        if (frame.field == field)
            return frame.id;
    return fiUnknownFrame;
}

// The field a frame holds: its row's, or the year for the recording time that
// version 2.4 keeps it in; nothing for a frame of no field.
constexpr std::optional<TagField> FieldOfFrame(TJvID3FrameID id) {
    for (const ID3v2FieldFrame& frame : kID3v2FieldFrames)
        if (frame.id == id || (frame.form == ID3v2Form::Year && id == fiRecordingTime))
            return frame.field;
    return std::nullopt;
}

}  // namespace sv
