/*
 * Converts between paths as a playlist writes them and full paths, working on the text alone
 * without looking at the disk. ResolvePlaylistPath serves reading and M3UPathLine writing.
 */
#include "exchange/PlaylistPath.h"

#include "platform/Paths.h"

namespace sv {

namespace {

bool IsWindowsPath(std::string_view path) {
    // Only the colon's position counts; the character before it isn't checked.
    return (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
}

// The playlist's folder without its trailing delimiter ("" for a list in the root).
std::string ListFolder(std::string_view playlistPath) {
    const std::size_t slash = playlistPath.rfind(platform::PathDelim);
    return slash == std::string_view::npos ? std::string() : std::string(playlistPath.substr(0, slash));
}

}  // namespace

std::string ResolvePlaylistPath(std::string_view written, std::string_view playlistPath) {
    if (!written.empty() && written[0] == platform::PathDelim)
        return std::string(written);
    if (IsWindowsPath(written))
        return std::string(written);
    std::string folder = ListFolder(playlistPath);
    constexpr std::string_view up = "../";
    // Each leading "../" takes one folder off: "../Music/a.mp3" in a list in "/home/u/Lists" gives
    // "/home/u/Music/a.mp3". A ".." further inside the path stays as written.
    while (written.starts_with(up)) {
        written.remove_prefix(up.size());
        // Above the root there is nothing to climb: the path stops there.
        const std::size_t slash = folder.rfind(platform::PathDelim);
        if (slash != std::string::npos)
            folder.resize(slash);
    }
    while (written.starts_with("./")) written.remove_prefix(2);
    return folder + platform::PathDelim + std::string(written);
}

std::string M3UPathLine(std::string_view folder, std::string_view fileName, std::string_view playlistPath) {
    // An exact comparison of texts: the same folder spelled differently gets the full path.
    if (folder == platform::extractFilePath(playlistPath))
        return std::string(fileName);
    return std::string(folder) + std::string(fileName);
}

}  // namespace sv
