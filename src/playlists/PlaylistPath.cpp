#include "playlists/PlaylistPath.h"

#include <algorithm>
#include <cctype>

#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace sv {

namespace {

using platform::PathDelim;

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsWindowsPath(std::string_view path) {
    return (!path.empty() && path[0] == '\\') || (path.size() >= 2 && path[1] == ':');
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           platform::sameTextIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// "scheme://..." of any URL but a file URL.
bool IsOtherUrl(std::string_view text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon < 2)
        return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text[i] == '%' ? platform::hexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? platform::hexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The local path of a file URL ("file:///a", "file://localhost/a", "file:/a");
// empty for a URL of another host.
std::string FileUrlPath(std::string_view url) {
    std::string_view rest = url.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (slash == std::string_view::npos ||
            !(host.empty() || platform::sameTextIgnoreCase(host, "localhost")))
            return {};
        rest.remove_prefix(slash);
    }
    return rest.starts_with('/') ? PercentDecoded(rest) : std::string();
}

// A full path that a list line cannot give back as it is.
bool NeedsFileUrl(std::string_view path) {
    return path.empty() || IsBlank(path.front()) || IsBlank(path.back()) ||
           path.find('\\') != std::string_view::npos ||
           std::any_of(path.begin(), path.end(),
                       [](char c) { return IsControl(static_cast<unsigned char>(c)); }) ||
           !platform::isValidUtf8(path);
}

// The playlist's folder without its trailing delimiter ("" for a list in the root).
std::string ListFolder(std::string_view playlistPath) {
    const std::size_t slash = playlistPath.rfind(PathDelim);
    return slash == std::string_view::npos ? std::string() : std::string(playlistPath.substr(0, slash));
}

}  // namespace

std::string FileUrl(std::string_view path) {
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII only: the locale's letters may include bytes of other names.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += c;
        } else {
            url += '%';
            platform::appendHexByte(url, byte);
        }
    }
    return url;
}

std::string ResolvePlaylistPath(std::string_view written, std::string_view playlistPath) {
    // No file name holds a NUL: the system would read the path cut short there,
    // naming another file.
    if (written.empty() || written.size() > MaxWrittenPathBytes ||
        written.find('\0') != std::string_view::npos)
        return {};
    if (StartsWithNoCase(written, "file:")) {
        std::string local = FileUrlPath(written);
        if (local.find('\0') != std::string::npos)
            return {};
        return local.empty() ? std::string(written) : local;
    }
    if (written[0] == PathDelim || IsWindowsPath(written) || IsOtherUrl(written))
        return std::string(written);
    // A relative path from a list made on Windows climbs and descends with backslashes.
    std::string relative(written);
    std::replace(relative.begin(), relative.end(), '\\', PathDelim);
    std::string_view rest = relative;
    std::string folder = ListFolder(playlistPath);
    for (;;) {
        if (rest.starts_with("./")) {
            rest.remove_prefix(2);
        } else if (rest.starts_with("../")) {
            rest.remove_prefix(3);
            // Above the root there is nothing to climb: the path stops there.
            const std::size_t slash = folder.rfind(PathDelim);
            if (slash != std::string::npos)
                folder.resize(slash);
        } else {
            break;
        }
    }
    return folder + PathDelim + std::string(rest);
}

std::string PlaylistPathText(std::string_view path) {
    if (!path.starts_with(PathDelim))
        return PlaylistLineText(path);
    return NeedsFileUrl(path) ? FileUrl(path) : std::string(path);
}

std::string M3UPathLine(std::string_view path, std::string_view playlistPath) {
    const std::string name = platform::extractFileName(path);
    // A name starting with '#' would read as a comment line, and one a reader
    // takes for a drive path or a URL ("A:side.mp3") would not name the file.
    if (path.starts_with(PathDelim) && !NeedsFileUrl(name) && !name.starts_with('#') &&
        platform::extractFilePath(path) == platform::extractFilePath(playlistPath) &&
        ResolvePlaylistPath(name, playlistPath) == path)
        return name;
    return PlaylistPathText(path);
}

std::string PlaylistLineText(std::string_view text) {
    std::string out = platform::decodeLegacyText(text);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n')
            ++i;  // one line break, one blank
        out[kept++] = IsControl(c) && c != '\t' ? ' ' : out[i];
    }
    out.resize(kept);
    return out;
}

}  // namespace sv
