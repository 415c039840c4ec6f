#pragma once
// The playlist pane's file forms, one row each in its open dialog's filter
// order, and the audio types its Add Files dialog offers. The dialogs'
// filters, the form a path takes and the default extension come from these
// rows.
#include <string>
#include <string_view>

#include "formats/dispatch/AudioFileTypes.h"
#include "platform/DialogFilter.h"

namespace sv {

// Other: the pane reads and writes nothing of the file.
enum class PlaylistFileKind { Svp, M3u, Pls, Other };

struct PlaylistPaneForm {
    PlaylistFileKind kind;
    const char* extension;
    const char* label;  // its filter entry's label: "M3U Playlist [*.m3u]"
    bool saved;         // offered by the save dialog too
};

// The first row is the form a saved name without extension takes.
inline constexpr PlaylistPaneForm PlaylistPaneForms[] = {
    {PlaylistFileKind::Svp, ".svp", "Sonvela PlayList", true},
    {PlaylistFileKind::M3u, ".m3u", "M3U Playlist", true},
    // Offered, as other programs' lists are, though the pane reads nothing of it.
    {PlaylistFileKind::Other, ".wpl", "Windows Media Player Playlist", false},
    {PlaylistFileKind::Pls, ".pls", "PLS Playlist", true},
};

// The form of a path by its lower-cased extension.
PlaylistFileKind PlaylistFileKindOf(std::string_view path);

// The audio types Add Files offers, in its filter's order, each with its
// entry's label; the player plays each. Order and labels are its own, so this
// is no copy of the file-type rows: a type the player comes to play needs its
// entry here, or a place among those Add Files leaves out on purpose (a test
// fails for it until it has one).
struct PlaylistAddFilesType {
    AudioFileType type;
    const char* label;
};
inline constexpr PlaylistAddFilesType PlaylistAddFilesTypes[] = {
    {aftMp3, "MP3"}, {aftWav, "Wave"}, {aftWma, "Windows Media Audio"}, {aftMpc, "Musepack (MPEG Plus)"},
    {aftAc3, "AC3"},
};

// The pane's dialogs' filters: "Label [*.x]|*.x|...|All Known|...|All Files...".
const platform::DialogFilter& PlaylistOpenFilter();
const platform::DialogFilter& PlaylistSaveFilter();
// Its entries' masks are the types' own.
const platform::DialogFilter& PlaylistAddFilesFilter();

}  // namespace sv
