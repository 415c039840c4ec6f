/*
 * Looks up a MIME type in a ranked series of list files and turns the first usable desktop id into
 * a program name. Each list yields ids, each id is searched for as a desktop file in the data
 * folders, and the Exec line of the file found gives the program. A step that finds nothing
 * returns empty, which makes the caller go on to its next candidate.
 */
#include "player/DesktopDefaultApp.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"

namespace sv {

namespace {

// Big enough for any real list; a larger file is not read.
constexpr std::uintmax_t MaxListFileSize = 4 * 1024 * 1024;

// A missing file, one whose size cannot be read and one that is too large look the same to the
// callers as an empty file, so the search simply continues.
std::string ReadSmallFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > MaxListFileSize)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The desktop ids listed for `mimeType` in `section` of a list file.
std::vector<std::string> ListedIds(std::string_view text, std::string_view section,
                                   std::string_view mimeType) {
    std::vector<std::string> ids;
    bool inSection = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // The whole line must equal the bracketed name. Any other line starting with "[" ends
            // the section, and a section that appears twice contributes its ids both times.
            inSection = line == "[" + std::string(section) + "]";
            continue;
        }
        const size_t equals = line.find('=');
        // The key is compared exactly, letter case included, so a space before the "=" makes the
        // line fail to match.
        if (!inSection || equals == std::string::npos || std::string_view(line).substr(0, equals) != mimeType)
            continue;
        // "audio/mpeg=a.desktop;;b.desktop;" gives a.desktop and b.desktop, in that order; the
        // empty piece is dropped.
        std::istringstream values(line.substr(equals + 1));
        for (std::string id; std::getline(values, id, ';');)
            if (!id.empty())
                ids.push_back(id);
    }
    return ids;
}

// The first folder holding a non-empty file for the id decides. If that file has no usable Exec
// line the answer is empty, and the same id in later folders is not tried.
std::string ProgramOfId(const std::string& id, const std::vector<std::string>& dataDirs) {
    for (const std::string& dir : dataDirs) {
        const std::string text =
            ReadSmallFile(platform::includeTrailingPathDelimiter(dir) + "applications/" + id);
        if (!text.empty())
            return DesktopExecProgram(text);
    }
    return {};
}

}  // namespace

std::string DesktopExecProgram(std::string_view desktopEntry) {
    bool inEntry = false;
    std::istringstream lines{std::string(desktopEntry)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // Only lines that begin with "Exec=" inside the main section count, so "TryExec=" and the
        // Exec lines of other sections are passed over.
        if (!inEntry || line.rfind("Exec=", 0) != 0)
            continue;
        std::string_view exec = std::string_view(line).substr(5);
        while (!exec.empty() && exec.front() == ' ') exec.remove_prefix(1);
        if (!exec.empty() && exec.front() == '"') {
            const size_t close = exec.find('"', 1);
            // `"/opt/my player/run" %U` gives /opt/my player/run. Without a closing quote the rest
            // of the line is taken.
            return std::string(exec.substr(1, close == std::string_view::npos ? close : close - 1));
        }
        // "vlc --started-from-file %U" gives vlc; with no space the whole text is the program.
        return std::string(exec.substr(0, exec.find(' ')));
    }
    return {};
}

std::string DefaultApplicationProgram(std::string_view mimeType, const std::vector<std::string>& configDirs,
                                      const std::vector<std::string>& dataDirs) {
    // The order of this vector is the order of preference: config folders, then the data folders'
    // default lists, then the caches. The paths are only collected here; a file is read when its
    // turn comes.
    std::vector<std::pair<std::string, const char*>> lists;
    for (const std::string& dir : configDirs)
        lists.emplace_back(platform::includeTrailingPathDelimiter(dir) + "mimeapps.list",
                           "Default Applications");
    for (const std::string& dir : dataDirs) {
        const std::string applications = platform::includeTrailingPathDelimiter(dir) + "applications/";
        lists.emplace_back(applications + "mimeapps.list", "Default Applications");
        lists.emplace_back(applications + "defaults.list", "Default Applications");
    }
    // Without a default, any application that says it opens the type.
    for (const std::string& dir : dataDirs)
        lists.emplace_back(platform::includeTrailingPathDelimiter(dir) + "applications/mimeinfo.cache",
                           "MIME Cache");
    for (const auto& [path, section] : lists) {
        // An id whose desktop file is gone yields no program, and the next id of the same list is
        // tried before the next list.
        for (const std::string& id : ListedIds(ReadSmallFile(path), section, mimeType)) {
            std::string program = ProgramOfId(id, dataDirs);
            if (!program.empty())
                return program;
        }
    }
    return {};
}

}  // namespace sv
