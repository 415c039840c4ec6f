#pragma once
// What the program hands to outside players: the hand-off playlist, the
// player programs' command lines and bus names, and the question asked when a
// player's program is missing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"
#include "player/RemoteCommands.h"

namespace sv {

// The hand-off lists in the data folder.
inline constexpr char WinampHandOffList[] = "winamppls.m3u";
inline constexpr char AimpHandOffList[] = "aimppls.m3u";

// Artist, title and whole seconds of a file that is not in the catalog.
struct HandOffTrack {
    std::string artist;
    std::string title;
    int64_t seconds = 0;
};
// Reads a file's ID3 artist, title and duration; false when it cannot be read.
using HandOffTrackReader = std::function<bool(const std::string& path, HandOffTrack& track)>;
// The MPEG reader's answer: of an ID3v1 and an ID3v2 text, the longer (ID3v1
// on equal length); the duration with its fraction dropped.
bool ReadHandOffTrack(const std::string& path, HandOffTrack& track);

// One line per path, in order: "#EXTINF:" seconds "," artist " - " title from
// the master grid's row of the file (folder and name compared without regard
// to case), else from the file itself when it exists; then the path line.
// A path neither listed nor existing gets its path line only; it is returned
// in `missing`.
void BuildM3UEntries(const std::vector<std::string>& files, std::vector<std::string>& entries,
                     const platform::StringGrid& master, const HandOffTrackReader& reader,
                     std::vector<std::string>* missing = nullptr);

// The hand-off list's bytes: "#EXTM3U" and the entries, CR LF after each line.
std::string HandOffListText(const std::vector<std::string>& entries);

// The file list of the send-to-player operations: one path per line (CR LF,
// LF or CR), empty lines dropped.
std::vector<std::string> SplitFileList(std::string_view list);

// The player question built from the Winamp text: every "Winamp", in any
// letter case, names `player` instead.
std::string PlayerNotFoundText(std::string_view winampText, std::string_view player);

// The arguments that hand `files` to `program`: to play them, or to add them
// to its list where the program has a way to say so (players known to add
// given files, the others get the files as they are).
std::vector<std::string> PlayerArguments(std::string_view program, const std::vector<std::string>& files,
                                         bool enqueue);

// The MPRIS2 bus name of a player program: "org.mpris.MediaPlayer2." and the
// program's file name in lower case without its extension; empty for no program.
std::string MprisServiceName(std::string_view program);

// The player programs looked for when none is configured, in order.
std::vector<std::string> DefaultPlayerPrograms(RemotePlayer player);

}  // namespace sv
