#pragma once
// The three playlist forms the program writes and reads, for the export, the
// playlist import and the player's list files alike: extended M3U, PLS
// (version 2) and WPL.
//
// Writers give a file's bytes: UTF-8 text with CR LF after every line. A text
// goes in through PlaylistLineText (line breaks and control characters become
// blanks) and a path through PlaylistPathText (a file URL where a line could
// not carry it), so whatever a row holds, every entry keeps its lines.
//
// Readers take each entry as the file it names, whatever lists made elsewhere
// put around it: an M3U path line with or without its "#EXTINF" line (whose
// attributes, as IPTV lists write them, are passed over), PLS keys by their
// numbers in any order, every WPL media element. They read a list as it
// streams in (PlaylistText.h) and hand entries on one by one, so a list is
// never held whole. Texts are decoded at this boundary (UTF-8, else
// Windows-1252); paths keep their bytes, since they name files.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"
#include "playlists/PlaylistText.h"

namespace sv {

// A list gives no length, or -1 (the forms' "unknown").
inline constexpr int UnknownLength = -1;

// The most bytes of an entry's text ("Artist - Title") a reader keeps: a
// longer one is junk or an attack, not a title, and is cut there (at the start
// of a character) and ends with "…", so that one line of any length costs no
// more than its bytes once while the list is read.
inline constexpr std::size_t MaxEntryTextBytes = 4096;

struct PlaylistEntry {
    std::string path;  // full path, or a Windows path or URL kept as written
    std::string text;  // "Artist - Title" as the list gives it; empty in WPL
    int seconds = UnknownLength;
};

// A length text that is not a number: an unknown length, or refused (the
// player's lists, which it reads as a whole or not at all). A decimal length
// ("200.5") is a number, its fraction dropped.
enum class LengthRule { Lenient, Strict };
class PlaylistLengthError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The version the WPL generator line names.
inline constexpr std::string_view ProgramVersionText = "4.5";

std::string WriteM3U(const std::string& playlistPath, const std::vector<PlaylistEntry>& entries);
std::string WritePLS(const std::vector<PlaylistEntry>& entries);
// WPL carries only paths; its head sums the catalog rows' lengths and ratings.
std::string WriteWPL(const std::string& playlistPath, const platform::StringGrid& grid);

// The entries of catalog rows 1 to the last: "Artist - Title", the duration's seconds.
std::vector<PlaylistEntry> CatalogPlaylistEntries(const platform::StringGrid& grid);

enum class PlaylistKind { M3U, Pls, Wpl };

// By the lower-cased extension: ".m3u", ".pls", ".wpl".
std::optional<PlaylistKind> PlaylistFormOfPath(const std::string& path);

// Takes one entry; false stops the reading.
using PlaylistEntryTaker = std::function<bool(PlaylistEntry& entry)>;

// How often ReadPlaylist goes through a list of the form: a PLS list is
// looked through once first for the order of its keys.
int PlaylistReadPasses(PlaylistKind form);

// Hands every entry of the list to `take`, in list order (PLS: by number),
// and returns how many were handed over. The list is read as it streams in.
// Throws PlaylistLengthError under LengthRule::Strict, platform::FileError
// when the list cannot be read.
std::size_t ReadPlaylist(PlaylistKind form, const ByteSource& list, const std::string& playlistPath,
                         LengthRule rule, const PlaylistEntryTaker& take);

// Artist and title split at the first separator of the list that occurs in
// `text`; without one the whole text is the title. Both are parts of `text`.
struct ArtistTitle {
    std::string_view artist;
    std::string_view title;
};
ArtistTitle SplitArtistTitle(std::string_view text, const std::vector<std::string_view>& separators);

// A catalog duration cell as seconds; -1 (an unknown length) when it is no
// stored duration.
int DurationCellSeconds(std::string_view durationText);

}  // namespace sv
