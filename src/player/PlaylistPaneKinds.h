#pragma once
// The playlist pane's file forms, one row each in its open dialog's filter
// order. The dialogs' filters, the form a path takes and the default
// extension come from these rows; the audio types its Add Files dialog
// offers, from the file-type rows (FileTypeRow::addFiles).
#include <string>
#include <string_view>

#include "platform/DialogFilter.h"

namespace sv {

// Other: the pane reads and writes nothing of the file.
enum class PlaylistFileKind { Svp, M3u, Pls, Other };

struct PlaylistPaneFileRow {
    PlaylistFileKind kind;
    const char* extension;
    const char* label;  // its filter entry's label: "M3U Playlist [*.m3u]"
    bool saved;         // offered by the save dialog too
};

// The first row is the form a saved name without extension takes.
inline constexpr PlaylistPaneFileRow PlaylistPaneFileRows[] = {
    {PlaylistFileKind::Svp, ".svp", "Sonvela PlayList", true},
    {PlaylistFileKind::M3u, ".m3u", "M3U Playlist", true},
    // Offered, as other programs' lists are, though the pane reads nothing of it.
    {PlaylistFileKind::Other, ".wpl", "Windows Media Player Playlist", false},
    {PlaylistFileKind::Pls, ".pls", "PLS Playlist", true},
};

// The form of a path by its lower-cased extension.
PlaylistFileKind PlaylistFileKindOf(std::string_view path);

// The pane's dialogs' filters: "Label [*.x]|*.x|...|All Known|...|All Files...".
const platform::DialogFilter& PlaylistOpenFilter();
const platform::DialogFilter& PlaylistSaveFilter();
// The types Add Files offers, in their places; each entry's masks are the type's own.
const platform::DialogFilter& PlaylistAddFilesFilter();

}  // namespace sv
