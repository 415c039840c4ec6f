// What a killed write can leave beside a file, finished or removed by the next
// read or write of that file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/CopyBack.h"
#include "platform/NewFileNames.h"
#include "platform/SafeFile.h"

namespace sv::platform {
namespace {

class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the name when it still names the file open as `fd`.
bool removeIfStill(const std::string& name, int fd) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(open, named) &&
           ::unlink(name.c_str()) == 0;
}

// Sealed new versions looked at and left where they are (someone changed the
// file since the copy, or the version cannot be removed), by their paths, with
// the file and the version as they were then: neither is read again while
// both stay so.
std::mutex leftAloneGuard;
std::unordered_map<std::string, std::pair<FileIdentity, FileIdentity>> leftAlone;

bool knownLeftAlone(const std::string& leftover, const FileIdentity& file, const FileIdentity& version) {
    const std::lock_guard lock(leftAloneGuard);
    const auto found = leftAlone.find(leftover);
    return found != leftAlone.end() && found->second == std::pair{file, version};
}

void noteLeftAlone(const std::string& leftover, const FileIdentity& file, const FileIdentity& version) {
    const std::lock_guard lock(leftAloneGuard);
    leftAlone[leftover] = {file, version};
}

enum class Outcome { Removed, Kept };

// The copy of the sealed new version `version` (open, locked) into `file`.
Outcome settleCopy(const std::string& file, const std::string& leftover, const OpenFile& version,
                   const Seal& seal, bool& fileChanged) {
    const OpenFile target(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    // The name names another file now: the version may be the only whole one
    // of the file it was made for, which other names still show.
    if (target.fd() < 0 || ::fstat(target.fd(), &st) != 0 ||
        static_cast<uint64_t>(st.st_dev) != seal.device || static_cast<uint64_t>(st.st_ino) != seal.inode)
        return Outcome::Kept;
    const FileIdentity fileBefore = *identityOfOpenFile(target.fd());
    const FileIdentity versionBefore = *identityOfOpenFile(version.fd());
    if (knownLeftAlone(leftover, fileBefore, versionBefore))
        return Outcome::Kept;
    uint64_t copied = 0;
    const CopyState state = copyStateOf(target.fd(), version.fd(), seal, copied);
    if (state == CopyState::Other) {
        noteLeftAlone(leftover, fileBefore, versionBefore);
        return Outcome::Kept;
    }
    if (state == CopyState::Partway) {
        std::string failure;
        // Its mode is opened up only as the write it finishes found it.
        const bool asWritten = (st.st_mode & 07777) == seal.mode;
        const OpenFile into(openToCopyInto(file, target.fd(), st, asWritten, failure));
        if (into.fd() < 0)
            return Outcome::Kept;
        fileChanged = true;
        if (!copyInto(version.fd(), into.fd(), copied, seal.newSize).empty())
            return Outcome::Kept;
    }
    fileChanged = restoreMode(target.fd(), seal.mode) || fileChanged;
    if (removeIfStill(leftover, version.fd()))
        return Outcome::Removed;
    noteLeftAlone(leftover, *identityOfOpenFile(target.fd()), versionBefore);
    return Outcome::Kept;
}

// The file a write just made whole: its sealed versions are out of date.
struct WrittenFile {
    uint64_t device = 0;
    uint64_t inode = 0;
};

Outcome settle(const std::string& file, const std::string& leftover,
               const std::optional<WrittenFile>& written, bool& fileChanged) {
    const OpenFile version(
        ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (version.fd() < 0)
        return errno == ENOENT ? Outcome::Removed : Outcome::Kept;
    // Only the program's own: a regular file of this user's with no other name
    // (a link, a folder or another user's file under such a name stays).
    struct stat st {};
    if (::fstat(version.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1)
        return Outcome::Kept;
    // A write that is still running holds its new file locked.
    if (::flock(version.fd(), LOCK_EX | LOCK_NB) != 0)
        return Outcome::Kept;
    const std::optional<Seal> seal = readSeal(version.fd(), static_cast<uint64_t>(st.st_size));
    if (seal && !(written && seal->device == written->device && seal->inode == written->inode))
        return settleCopy(file, leftover, version, *seal, fileChanged);
    // A new file killed before it took the file's place (the file is whole),
    // or a version of a file written whole since.
    return removeIfStill(leftover, version.fd()) ? Outcome::Removed : Outcome::Kept;
}

bool settleAll(const std::string& path, const std::optional<WrittenFile>& written) {
    const std::string file = fileBehind(path);
    bool fileChanged = false;
    bool removed = false;
    for (const std::string& leftover : newFilesBeside(file))
        removed = settle(file, leftover, written, fileChanged) == Outcome::Removed || removed;
    if (removed)
        forgetFolderListing(file);
    return fileChanged;
}

}  // namespace

bool FinishInterruptedWrites(const std::string& path) {
    return settleAll(path, std::nullopt);
}

void dropVersionsOfWrittenFile(const std::string& path, uint64_t device, uint64_t inode) {
    settleAll(path, WrittenFile{device, inode});
}

}  // namespace sv::platform
