/*
 * Prepares what is passed to an outside player: playlist lines built from the catalog grid or from
 * a file's own tags, command line arguments, a bus name and a message text. BuildM3UEntries makes
 * the lines and HandOffListText joins them into the bytes of a list file. The arguments and the
 * bus name both rest on ProgramStem, so a program is recognised by its file name whatever its
 * folder, extension or ASCII letter case.
 */
#include "player/HandOff.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "catalog/CatalogColumn.h"
#include "formats/dispatch/MpegPlayerTexts.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "player/Playlist.h"
#include "playlists/PlaylistPath.h"

namespace sv {

namespace {

// The NUL between the parts keeps different pairs apart: folder "a" with name "bc" and folder "ab"
// with name "c" would otherwise share a key. Grid rows and searched paths must both go through
// here to match.
std::string CatalogKey(std::string_view folder, std::string_view name) {
    std::string key = platform::foldCaseKey(folder);
    key += '\0';
    key += platform::foldCaseKey(name);
    return key;
}

// Returns one of its arguments by reference, so the result must be copied while both still exist.
const std::string& Longer(const std::string& v1, const std::string& v2) {
    return v2.size() > v1.size() ? v2 : v1;
}

// A name that consists of its extension alone is kept whole, so a non-empty file name never gives
// an empty stem.
std::string ProgramStem(std::string_view program) {
    std::string name = platform::extractFileName(program);
    const std::string ext = platform::extractFileExt(name);
    if (!ext.empty() && ext.size() < name.size())
        name.resize(name.size() - ext.size());
    return platform::asciiLowerCase(name);
}

}  // namespace

// A file that can be read but has neither tag still returns true and leaves artist and title as
// the caller set them; only the seconds are then filled in.
bool ReadHandOffTrack(const std::string& path, HandOffTrack& track) {
    const MpegPlayerTexts mpeg = ReadMpegPlayerTexts(path);
    if (!mpeg.read)
        return false;
    const MpegTagTexts& v1 = mpeg.id3v1;
    const MpegTagTexts& v2 = mpeg.id3v2;
    if (v1.exists && v2.exists) {
        track.artist = Longer(v1.artist, v2.artist);
        track.title = Longer(v1.title, v2.title);
    } else if (v1.exists) {
        track.artist = v1.artist;
        track.title = v1.title;
    } else if (v2.exists) {
        track.artist = v2.artist;
        track.title = v2.title;
    }
    const double duration = mpeg.duration;
    // Converting a NaN or an infinity to an integer is undefined in C++, so those become 0 first,
    // as do negative durations. 215.9 becomes 215.
    track.seconds = std::isfinite(duration) && duration > 0 ? static_cast<int64_t>(duration) : 0;
    return true;
}

void BuildM3UEntries(const std::vector<std::string>& files, std::vector<std::string>& entries,
                     const platform::StringGrid& master, const HandOffTrackReader& reader,
                     std::vector<std::string>* missing) {
    // One pass over the master grid, so a long list costs no pass per file.
    std::unordered_map<std::string, int> rows;
    if (!files.empty()) {
        // Row 0 holds the headers. When two rows name the same file, try_emplace keeps the first,
        // so the upper row supplies the texts.
        for (int row = 1; row < master.rowCount(); ++row)
            rows.try_emplace(CatalogKey(master.cellView(ccFilePath, row), master.cellView(ccFileName, row)),
                             row);
    }
    for (const std::string& path : files) {
        // The catalog keeps folder and name in separate columns, so the path is split before its
        // key is built.
        const auto found =
            rows.find(CatalogKey(platform::extractFilePath(path), platform::extractFileName(path)));
        if (found != rows.end()) {
            const int row = found->second;
            entries.push_back(
                "#EXTINF:" + std::to_string(PlaylistLengthSeconds(master.cellView(ccDuration, row))) + "," +
                PlaylistLineText(master.cell(ccArtist, row) + " - " + master.cell(ccTitle, row)));
        } else if (HandOffTrack track; reader && reader(path, track)) {
            // `track` is new for each path, so no text of an earlier file can carry over. An empty
            // `reader` counts as a failed read and leads to the `missing` branch.
            entries.push_back("#EXTINF:" + std::to_string(track.seconds) + "," +
                              PlaylistLineText(track.artist + " - " + track.title));
        } else if (missing) {
            missing->push_back(path);
        }
        // Outside the branches on purpose of the format: the path line follows whether or not an
        // information line was written.
        entries.push_back(PlaylistPathText(path));
    }
}

std::string HandOffListText(const std::vector<std::string>& entries) {
    std::string text = "#EXTM3U\r\n";
    for (const std::string& line : entries) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitFileList(std::string_view list) {
    std::vector<std::string> paths;
    size_t start = 0;
    // For "a\r\nb" the LF after the CR ends an empty line, which is dropped, so CR LF needs no
    // case of its own. `start` may equal the size after a final line break; substr then gives an
    // empty view.
    while (start <= list.size()) {
        const size_t end = list.find_first_of("\r\n", start);
        const std::string_view line = list.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty())
            paths.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return paths;
}

std::string PlayerNotFoundText(std::string_view winampText, std::string_view player) {
    constexpr std::string_view word = "winamp";
    std::string text;
    size_t at = 0;
    // The scan goes on behind the replaced word in the source text, so a player name that itself
    // contains "winamp" is not replaced again. Other bytes are copied one by one, unchanged.
    while (at < winampText.size()) {
        const std::string_view rest = winampText.substr(at);
        if (rest.size() >= word.size() && platform::asciiLowerCase(rest.substr(0, word.size())) == word) {
            text += player;
            at += word.size();
        } else {
            text += winampText[at++];
        }
    }
    return text;
}

std::vector<std::string> PlayerArguments(std::string_view program, const std::vector<std::string>& files,
                                         bool enqueue) {
    // The flags by which the common players add given files to their list.
    static const std::unordered_map<std::string, std::string> enqueueFlags = {
        {"audacious", "--enqueue"}, {"vlc", "--playlist-enqueue"}, {"clementine", "--append"},
        {"strawberry", "--append"}, {"qmmp", "--enqueue"},         {"deadbeef", "--queue"},
    };
    std::vector<std::string> arguments;
    // "/usr/bin/vlc" is looked up as "vlc" and puts "--playlist-enqueue" ahead of the files. A
    // program not in the table gets the files alone, the same arguments as for playing.
    if (enqueue) {
        const auto flag = enqueueFlags.find(ProgramStem(program));
        if (flag != enqueueFlags.end())
            arguments.push_back(flag->second);
    }
    arguments.insert(arguments.end(), files.begin(), files.end());
    return arguments;
}

std::string MprisServiceName(std::string_view program) {
    const std::string stem = ProgramStem(program);
    if (stem.empty())
        return {};
    return "org.mpris.MediaPlayer2." + stem;
}

std::vector<std::string> DefaultPlayerPrograms(RemotePlayer player) {
    switch (player) {
        case RemotePlayer::Winamp:
            return {"audacious", "qmmp", "vlc"};
        case RemotePlayer::AIMP:
            return {"vlc", "audacious", "strawberry"};
        case RemotePlayer::MediaPlayer:
            break;
    }
    return {};
}

}  // namespace sv
