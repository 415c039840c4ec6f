/*
 * Makes, recognises and lists the hidden names of new files beside a target, and creates, links or
 * renames files under them. A name carries its own proof: uniqueNewFileName ends it with digits
 * hashed from the rest, and checkedKind hashes again to learn the kind. createNewFileBeside
 * prefers an unnamed file, which nameNewFile later links under a name; a file that already has one
 * is renamed instead. newFilesBeside reads folders through a cache shared between threads under
 * one mutex, trusted only while the folder's modification time stays the same.
 */
#include "platform/NewFileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace sv::platform {
namespace {

// A taken name leads to another random one; the bound keeps the loops from running on when the
// clashes do not end.
constexpr int kNameAttempts = 16;
constexpr std::string_view kNewFileMark = ".sv-new-";
constexpr size_t kNewFileRandomDigits = 8;
constexpr size_t kNewFileCheckDigits = 8;
constexpr size_t kNewFileSuffixDigits = kNewFileRandomDigits + kNewFileCheckDigits;

// The digits that end a new file's name: a hash of the name before them (its
// last component, however the folder was written) and of its kind, so that a
// name a user gave a file of their own is not taken for one the program made.
std::string checkDigits(std::string_view name, NewFileKind kind) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name from a listing
    // hashes like the same name behind its folder.
    name = name.substr(name.rfind('/') + 1);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // A Replacement keeps the plain hash. The other kinds mix in one byte more, and neither 0xFF
    // nor 0xFE occurs in UTF-8 text.
    if (kind == NewFileKind::CopyVersion)
        hash = (hash ^ 0xFFu) * 16777619u;
    else if (kind == NewFileKind::Journal)
        hash = (hash ^ 0xFEu) * 16777619u;
    // Eight digits and the terminator. The zero padding keeps the width fixed, and checkedKind
    // splits names by that width.
    char hex[kNewFileCheckDigits + 1];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

// The kind whose check digits end `candidate`, whose last sixteen characters
// are lowercase hex digits.
std::optional<NewFileKind> checkedKind(std::string_view candidate) {
    // Splits by position: of ".a.sv-new-0123456789abcdef" the part up to "01234567" is hashed and
    // "89abcdef" compared with the result.
    const std::string_view named = candidate.substr(0, candidate.size() - kNewFileCheckDigits);
    const std::string_view digits = candidate.substr(named.size());
    for (const NewFileKind kind : {NewFileKind::Replacement, NewFileKind::CopyVersion, NewFileKind::Journal})
        if (digits == checkDigits(named, kind))
            return kind;
    return std::nullopt;
}

bool endsInHexDigits(std::string_view candidate) {
    // The size test must come first, as the iterator would otherwise start before a shorter name.
    // Uppercase digits fail, since the names are written with %08x.
    return candidate.size() >= kNewFileSuffixDigits &&
           std::all_of(candidate.end() - static_cast<ptrdiff_t>(kNewFileSuffixDigits), candidate.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The program's new files in one folder, by their names, as a listing at the
// folder's modification time found them.
struct FolderListing {
    // Zero seconds marks a listing that may not be reused, be it a fresh entry or one taken too
    // soon after a change.
    struct timespec listedAt {};
    std::vector<std::string> names;
};

std::vector<std::string> listNewFiles(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives the same empty list as one without new files.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (newFileKindOf(name))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A folder changed within the last second may change again without its time
// moving (file systems keep it in coarse ticks): its listing is not kept.
bool settledSince(const struct timespec& changed) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Counts whole seconds: from 10.0 to 11.9 is 1 and not settled, from 10.9 to 12.0 is 2 and
    // settled. A folder time in the future gives a negative difference and is not settled either.
    return now.tv_sec - changed.tv_sec > 1;
}

// Guards the map and the listings in it; a reference into the map is used only while this is held.
std::mutex listingsGuard;
std::unordered_map<std::string, FolderListing>& listings() {
    static std::unordered_map<std::string, FolderListing> byFolder;
    return byFolder;
}

}  // namespace

std::string folderOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and lies in the current folder.
    return parent.empty() ? std::string(".") : parent.string();
}

std::string fileBehind(const std::string& path) {
    // With an error code a failed test does not throw: it counts as no link, and the path comes
    // back as given.
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec))
        return std::filesystem::weakly_canonical(path, ec).string();
    return path;
}

std::string newFileStem(const std::string& path) {
    const std::string folder = folderOf(path);
    std::string name = std::filesystem::path(path).filename().string();
    const long maxName = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both for an error and for no limit; 255 is assumed then.
    const size_t limit = maxName > 0 ? static_cast<size_t>(maxName) : 255;
    constexpr size_t hashText = 17;  // '.' and 16 hex digits
    // The leading dot, the mark and the digits: 1 + 8 + 16 = 25 bytes. With a limit of 255, names
    // up to 230 bytes stay whole.
    const size_t added = 1 + kNewFileMark.size() + kNewFileSuffixDigits;
    // The second test keeps the subtraction below from wrapping where the limit is very small.
    if (name.size() + added > limit && limit > added + hashText) {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
        char hex[hashText + 1];
        std::snprintf(hex, sizeof hex, ".%016llx", static_cast<unsigned long long>(hash));
        // At a limit of 255 this keeps 213 bytes and adds 17, again 230. The hash covers the whole
        // name, so long names with the same start still get different stems.
        name = name.substr(0, limit - added - hashText) + hex;
    }
    return folder + "/." + name + std::string(kNewFileMark);
}

std::string uniqueNewFileName(const std::string& stem, NewFileKind kind) {
    uint32_t random = 0;
    // Without system randomness the clock and the process id stand in. That is enough, as the
    // digits only avoid clashes and an exclusive creation settles them.
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        random = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint32_t>(::getpid());
    char hex[kNewFileRandomDigits + 1];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random));
    const std::string name = stem + hex;
    return name + checkDigits(name, kind);
}

bool isNewFileName(const std::string& stem, const std::string& candidate) {
    // The exact length leaves room for the sixteen digits alone after the stem, so a longer name
    // that merely starts with it fails.
    return candidate.size() == stem.size() + kNewFileSuffixDigits && candidate.starts_with(stem) &&
           endsInHexDigits(candidate) && checkedKind(candidate).has_value();
}

std::optional<NewFileKind> newFileKindOf(const std::string& candidate) {
    const std::string_view name = std::string_view(candidate).substr(candidate.rfind('/') + 1);
    // The size test lets name[0] be read and asks for at least one character besides mark and
    // digits. The mark must stand directly before the digits.
    if (name.size() <= kNewFileSuffixDigits + kNewFileMark.size() || name[0] != '.' ||
        !name.substr(0, name.size() - kNewFileSuffixDigits).ends_with(kNewFileMark) || !endsInHexDigits(name))
        return std::nullopt;
    return checkedKind(candidate);
}

std::vector<std::string> newFilesBeside(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string stem = newFileStem(path);
    // The stem without its folder, to compare with the bare names of a listing.
    const std::string hiddenStem = stem.substr(folder.size() + 1);
    struct stat folderState {};
    // The time is taken before the listing: a change made while the folder is read then shows as a
    // different time at the next call.
    if (::stat(folder.c_str(), &folderState) != 0)
        return {};
    const std::lock_guard lock(listingsGuard);
    FolderListing& known = listings()[folder];
    // A new entry has the time zero and is listed here for the first time.
    if (known.listedAt.tv_sec == 0 || !sameTime(known.listedAt, folderState.st_mtim)) {
        known.names = listNewFiles(folder);
        // An unsettled listing still serves this call, but its zero time makes the next one read
        // the folder again.
        known.listedAt = settledSince(folderState.st_mtim) ? folderState.st_mtim : timespec{};
    }
    std::vector<std::string> paths;
    for (const std::string& name : known.names)
        if (name.starts_with(hiddenStem) && isNewFileName(stem, folder + "/" + name))
            paths.push_back(folder + "/" + name);
    return paths;
}

int createUnnamedFile(const std::string& folder) {
    // O_CLOEXEC matters for the lock too: a flock belongs to the open file, so a started program
    // that inherited it would keep the file locked.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

int createNamedFile(const std::string& name) {
    // O_EXCL makes the creation itself the test for a taken name, with no gap between looking and
    // creating. flock runs only after success, so errno still tells why open failed.
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

int createNewFileBeside(const std::string& path, std::string& name) {
    // An empty name tells nameNewFile that the file is unnamed and has to be linked, not renamed.
    name.clear();
    int fd = createUnnamedFile(folderOf(path));
    // A file system without unnamed files gets a hidden name of its own at once.
    const std::string stem = newFileStem(path);
    // Skipped when the unnamed file was created. An error other than a taken name ends the loop,
    // as another name would not cure it.
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        const std::string candidate = uniqueNewFileName(stem, NewFileKind::Replacement);
        fd = createNamedFile(candidate);
        if (fd >= 0)
            name = candidate;
        else if (errno != EEXIST)
            break;
    }
    return fd;
}

bool linkNewFile(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The way through /proc needs no privilege; the second call serves where it fails, as without
    // a mounted /proc. After EEXIST it is not tried, so that nameNewFile sees that error and picks
    // another name.
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
           (errno != EEXIST && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
}

bool nameNewFile(int fd, const std::string& path, std::string& name, NewFileKind kind) {
    // A file created as a Replacement and wanted as one keeps its name; for another kind it gets a
    // new one below.
    if (!name.empty() && newFileKindOf(name) == kind)
        return true;
    const std::string stem = newFileStem(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = uniqueNewFileName(stem, kind);
        bool named = false;
        if (name.empty()) {
            named = linkNewFile(fd, candidate);
        } else {
            // A file named at its creation (no unnamed files here) takes the
            // name of its kind in one step; a file system that cannot refuse
            // to replace in that step gets a name no file has, looked at first.
            named = ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0;
            // lstat does not follow links, so a link whose target is gone still counts as a taken
            // name.
            struct stat st {};
            if (!named && (errno == EINVAL || errno == ENOSYS) && ::lstat(candidate.c_str(), &st) != 0 &&
                errno == ENOENT)
                named = ::rename(name.c_str(), candidate.c_str()) == 0;
        }
        if (named) {
            // Changed only after success, so after a failure `name` still tells where the file is.
            name = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

void forgetFolderListing(const std::string& path) {
    const std::lock_guard lock(listingsGuard);
    // The next call then lists the folder even if its time did not move. The key is the folder as
    // written in the path, as in newFilesBeside.
    listings().erase(folderOf(path));
}

}  // namespace sv::platform
