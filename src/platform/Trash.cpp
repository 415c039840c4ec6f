#include "platform/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/Encoding.h"
#include "platform/Paths.h"

namespace sv::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view InfoExtension = ".trashinfo";
// A trashed name gets ".N" when the trash holds it already, and its info
// file the extension above: both must stay within the file system's limit.
constexpr std::size_t MaxTrashedNameBytes = 200;
constexpr int MaxNameAttempts = 10000;

// RFC 2396 escaping, byte by byte: what is not unreserved (or the separator)
// becomes '%' and two hexadecimal digits.
std::string PercentEncoded(std::string_view path) {
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 &&
            (std::isalnum(byte) || std::string_view("-_.!~*'()/").find(c) != std::string_view::npos)) {
            out += c;
            continue;
        }
        out += '%';
        appendHexByte(out, byte);
    }
    return out;
}

std::string DeletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::optional<dev_t> DeviceOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_dev;
}

// A folder of ours: there already or made (mode 0700), a real folder, owned by
// this user, never a symbolic link someone put in its place.
bool OwnFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// Makes `folder` and the folders above it that are missing (mode 0700).
bool MakeFolders(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (folder.has_relative_path() && !MakeFolders(folder.parent_path()))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The nearest folder at or above `folder` that exists.
fs::path ExistingAncestor(fs::path folder) {
    while (folder.has_relative_path() && ::access(folder.c_str(), F_OK) != 0) folder = folder.parent_path();
    return folder;
}

// The top of the file system `device` that holds `folder`.
fs::path FileSystemTop(fs::path folder, dev_t device) {
    while (folder.has_relative_path()) {
        const std::optional<dev_t> parent = DeviceOf(folder.parent_path().string());
        if (!parent || *parent != device)
            break;
        folder = folder.parent_path();
    }
    return folder;
}

struct TrashFolder {
    fs::path folder;
    // Set for a trash at the top of a file system: info paths are relative to it.
    std::optional<fs::path> top;
};

std::optional<TrashFolder> TrashFor(const fs::path& file, dev_t device) {
    const fs::path home = fs::path(xdgDataHome()) / "Trash";
    if (DeviceOf(ExistingAncestor(home).string()) == device)
        return MakeFolders(home) ? std::optional<TrashFolder>({home, std::nullopt}) : std::nullopt;
    const fs::path top = FileSystemTop(file.parent_path(), device);
    const std::string uid = std::to_string(::getuid());
    // A shared trash: a real folder with the sticky bit, one folder per user in it.
    struct stat shared {};
    const fs::path sharedTrash = top / ".Trash";
    if (::lstat(sharedTrash.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) &&
        OwnFolder((sharedTrash / uid).string()))
        return TrashFolder{sharedTrash / uid, top};
    const fs::path ownTrash = top / (".Trash-" + uid);
    if (OwnFolder(ownTrash.string()))
        return TrashFolder{ownTrash, top};
    return std::nullopt;
}

}  // namespace

bool MoveToTrash(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0)
        return false;
    std::error_code error;
    const fs::path file = fs::absolute(fs::path(path), error).lexically_normal();
    if (error || !file.has_filename())
        return false;
    std::optional<TrashFolder> trash;
    try {
        trash = TrashFor(file, info.st_dev);
    } catch (const std::runtime_error&) {
        return false;  // no home folder to keep a trash in
    }
    if (!trash || !OwnFolder((trash->folder / "files").string()) ||
        !OwnFolder((trash->folder / "info").string()))
        return false;

    const std::string original = trash->top ? file.lexically_relative(*trash->top).string() : file.string();
    const std::string contents =
        "[Trash Info]\nPath=" + PercentEncoded(original) + "\nDeletionDate=" + DeletionDate() + "\n";
    const std::string base = file.filename().string().substr(0, MaxTrashedNameBytes);
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const fs::path infoFile = trash->folder / "info" / (name + std::string(InfoExtension));
        const fs::path target = trash->folder / "files" / name;
        // The info file is made first and alone: it reserves the name.
        const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written =
            ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
        ::close(fd);
        struct stat taken {};
        const bool free = written && ::lstat(target.c_str(), &taken) != 0;
        if (free && ::rename(path.c_str(), target.c_str()) == 0)
            return true;
        ::unlink(infoFile.c_str());
        if (free || !written)
            return false;
    }
    return false;
}

}  // namespace sv::platform
