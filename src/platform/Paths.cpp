/*
 * Splits and joins paths as plain text, without looking at the disk, and finds the user's base
 * folders and the folder of the executable. The splitting functions rest on fileNameStart; the
 * base folders come from xdgFolder, which turns to homeFolder when a variable is of no use. The
 * environment is read at each call, while the executable's folder is found once and kept.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace sv::platform {
namespace {

constexpr std::string_view ProgramFolderName = "Sonvela";

// Position of the extension's dot within `path`, or npos.
size_t extensionDot(std::string_view path) {
    const size_t dot = path.rfind('.');
    // A dot in a folder's name does not count: in "/a.b/c" it is at 2, but the file name starts at
    // 5. A leading dot does, so ".profile" is all extension.
    return dot != std::string_view::npos && dot >= fileNameStart(path) ? dot : std::string_view::npos;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == PathDelim)
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 for no fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves `found` null, so
    // both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == PathDelim)
        return found->pw_dir;
    throw std::runtime_error("the home folder is unknown: HOME is not set and the user has no home entry");
}

std::string xdgFolder(const char* variable, std::string_view fallbackBelowHome) {
    // The home folder is looked up only when the variable does not serve, so an absolute one works
    // even where no home is known.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == PathDelim)
        return excludeTrailingPathDelimiter(value);
    return excludeTrailingPathDelimiter(homeFolder()) + PathDelim + std::string(fallbackBelowHome);
}

std::string programFolderBelow(const std::string& base) {
    return base + PathDelim + std::string(ProgramFolderName) + PathDelim;
}

}  // namespace

size_t fileNameStart(std::string_view path) {
    const size_t delim = path.rfind(PathDelim);
    // A path that ends with the delimiter gives its own size, and so an empty file name.
    return delim == std::string_view::npos ? 0 : delim + 1;
}

std::string includeTrailingPathDelimiter(std::string_view path) {
    std::string result(path);
    // An empty text becomes "/".
    if (result.empty() || result.back() != PathDelim)
        result += PathDelim;
    return result;
}

std::string excludeTrailingPathDelimiter(std::string_view path) {
    // Takes off one delimiter only: "a//" becomes "a/".
    if (path.size() > 1 && path.back() == PathDelim)
        path.remove_suffix(1);
    return std::string(path);
}

std::string extractFileName(std::string_view path) {
    return std::string(path.substr(fileNameStart(path)));
}

std::string extractFilePath(std::string_view path) {
    return std::string(path.substr(0, fileNameStart(path)));
}

std::string extractFileExt(std::string_view path) {
    const size_t dot = extensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

bool isAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == PathDelim;
}

std::string xdgConfigHome() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string xdgDataHome() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string xdgStateHome() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string programConfigFolder() {
    return programFolderBelow(xdgConfigHome());
}

std::string programDataFolder() {
    return programFolderBelow(xdgDataHome());
}

std::string programStateFolder() {
    return programFolderBelow(xdgStateHome());
}

std::string executableFolder() {
    // Found at the first call, also when several threads make it at once. If that call throws, the
    // next one tries again.
    static const std::string folder = [] {
        std::vector<char> buffer(256);
        for (;;) {
            const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
            if (length < 0)
                throw std::runtime_error(
                    "cannot find the program's own folder: /proc/self/exe is unreadable");
            // readlink neither ends the text with a zero nor reports that it was cut. A result
            // that fills the buffer may be cut, so only a shorter one is taken; otherwise the
            // buffer grows from 256 to 512 and so on.
            if (static_cast<size_t>(length) < buffer.size())
                return extractFilePath(std::string_view(buffer.data(), static_cast<size_t>(length)));
            buffer.resize(buffer.size() * 2);
        }
    }();
    return folder;
}

}  // namespace sv::platform
