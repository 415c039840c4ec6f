#pragma once
// The three playlist forms the program writes and reads: extended M3U, PLS
// (version 2) and WPL. Writers take the data rows of a catalog-layout grid
// (row 0 is the header) and give the file's bytes: UTF-8 text with CR LF after
// every line. Readers take the file's lines and give complete entries only: a
// list cut short loses its unfinished entry, never reads past its lines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

struct PlaylistEntry {
    std::string path;  // full path, or a Windows path kept as written
    std::string artist;
    std::string title;
    int seconds = 0;
};

// The version the WPL generator line names.
inline constexpr std::string_view ProgramVersionText = "4.5";

std::string WriteM3U(const std::string& playlistPath, const platform::StringGrid& grid);
std::string WritePLS(const platform::StringGrid& grid);
std::string WriteWPL(const std::string& playlistPath, const platform::StringGrid& grid);

// The lines of a text file made anywhere: CR LF, LF and CR end a line; the
// bytes are UTF-8, or Windows-1252 when they are not valid UTF-8.
std::vector<std::string> SplitPlaylistLines(std::string_view bytes);

std::vector<PlaylistEntry> ReadM3UEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines);
std::vector<PlaylistEntry> ReadPLSEntries(const std::vector<std::string>& lines);
// Only the paths: a WPL list carries nothing else.
std::vector<PlaylistEntry> ReadWPLEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines);

// Artist and title split at the first separator of the list that occurs in
// `text`; without one the whole text is the title.
struct ArtistTitle {
    std::string artist;
    std::string title;
};
ArtistTitle SplitArtistTitle(std::string_view text, const std::vector<std::string_view>& separators);

// "m:ss" of a catalog duration cell as seconds; -1 when it does not read as
// two integers separated by ':'.
int DurationCellSeconds(std::string_view durationText);
// Seconds as the catalog's duration text, minutes not wrapped ("75:03");
// an unknown (negative) length is "0:00".
std::string DurationText(int seconds);

}  // namespace sv
