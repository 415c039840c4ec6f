/*
 * Runs a list of planned copies or moves one after another and notes an outcome and a reason in
 * the items it handles. CopyMoveFiles first collects the identities of the sources, then passes
 * each pending item to CopyOrMoveItem, which checks source and target, asks before replacing, and
 * calls CopyFileThrough or MoveFileSafely. RunFiles is shared by the items of one run, so that a
 * later item cannot replace what an earlier one wrote or a source of the run. Moves try a rename
 * first and fall back to copy and delete between file systems.
 */
#include "exchange/CopyMoveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "catalog/AudioFileDiscovery.h"
#include "platform/FileHold.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

using platform::FileError;

constexpr size_t CopyBufferBytes = 1 << 20;

// Reads errno, so it has to be called before another system call can change it.
std::string SystemReason(const char* action) {
    return std::string(action) + ": " + std::strerror(errno);
}

// Closes its descriptor on every way out, thrown errors included; copies are forbidden because a
// second owner would close the same descriptor again.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0)
            throw FileError(path, SystemReason("cannot open the file"));
    }
    ~ReadOnlyFile() { ::close(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

using FileIdentity = std::pair<dev_t, ino_t>;

// Device and inode together name a file whatever path leads to it, so hard links and followed
// symbolic links compare equal.
FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

// The files the run started from and the files it has written: a target that
// turns out to be one of them (through a link, or a file system that ignores
// letter case) is never replaced.
struct RunFiles {
    std::set<FileIdentity> sources;
    std::set<FileIdentity> written;
};

void Fail(CopyMoveItem& item, CopyMoveOutcome outcome, std::string reason) {
    item.outcome = outcome;
    item.reason = std::move(reason);
}

void CopyOrMoveItem(CopyMoveItem& item, bool copy, CopyMoveView& view, RunFiles& run) {
    struct stat source {};
    if (::stat(item.source.c_str(), &source) != 0)
        return Fail(item, CopyMoveOutcome::Failed, SystemReason("cannot read the file"));
    if (!S_ISREG(source.st_mode))
        return Fail(item, CopyMoveOutcome::Failed, "not a file");
    // No save of the file runs while it is copied or moved, and one that a
    // kill cut short is finished first: a copy never takes half of a save,
    // and a move never leaves its new version behind.
    std::optional<platform::FileHold> hold;
    try {
        // The hold is declared outside the try block so that it lasts until the function returns
        // and covers the copy or move itself.
        hold.emplace(item.source);
        platform::FinishInterruptedWritesOrRefuse(item.source);
    } catch (const FileError& error) {
        return Fail(item, CopyMoveOutcome::Failed, error.what());
    }
    // Done only after the source has passed its checks, so an item with an unusable source does
    // not leave a new folder behind.
    CreateFolderPath(platform::extractFilePath(item.target));

    struct stat existing {};
    // lstat also sees a link that points nowhere, which stat would report as absent. For such a
    // link `followed` stays zero, and after a Yes the access check below refuses it.
    if (::lstat(item.target.c_str(), &existing) == 0) {
        struct stat followed {};
        // Has to come before the look into run.sources: the item's own source is in that set, and
        // the item would be refused instead of reported as SameFile.
        if (::stat(item.target.c_str(), &followed) == 0 && IdentityOf(source) == IdentityOf(followed)) {
            item.outcome = CopyMoveOutcome::SameFile;
            return;
        }
        // Asked before run.sources because a renamed file keeps its inode: it is then in both
        // sets, and this is the reason that fits.
        if (run.written.count(IdentityOf(followed)) > 0)
            return Fail(item, CopyMoveOutcome::Refused,
                        "another file of this copy or move was written there");
        if (run.sources.count(IdentityOf(followed)) > 0)
            return Fail(item, CopyMoveOutcome::Refused, "its target is another file of this copy or move");
        switch (view.AskOverwrite(item.target)) {
            case OverwriteAnswer::No:
                item.outcome = CopyMoveOutcome::Kept;
                return;
            case OverwriteAnswer::Cancel:
                // The item keeps the outcome it came with; the loop in CopyMoveFiles ends through
                // the view's Cancelled().
                return;
            case OverwriteAnswer::Yes:
                break;
        }
        if (S_ISDIR(existing.st_mode))
            return Fail(item, CopyMoveOutcome::Failed, "a folder of that name is in the way");
        // A rename needs write permission for the folder only, so without this check a
        // write-protected file would be replaced all the same.
        if (::access(item.target.c_str(), W_OK) != 0)
            return Fail(item, CopyMoveOutcome::Refused, "the existing file may not be written");
        // The file replaced may show through other names too: a save of it
        // that a kill cut short is finished for them first.
        try {
            platform::FinishInterruptedWritesOrRefuse(item.target);
        } catch (const FileError& error) {
            return Fail(item, CopyMoveOutcome::Failed, error.what());
        }
    }

    if (!copy) {
        item.outcome = MoveFileSafely(item.source, item.target, item.reason);
    } else {
        try {
            CopyFileThrough(item.source, item.target);
            item.outcome = CopyMoveOutcome::Copied;
        } catch (const std::exception& error) {
            Fail(item, CopyMoveOutcome::Failed, error.what());
        }
    }
    struct stat written {};
    // Looked up after the work, since a copy puts a new file with an inode of its own at the
    // target. SourceKept is recorded as well, because the target was written there too.
    if (item.outcome != CopyMoveOutcome::Failed && ::stat(item.target.c_str(), &written) == 0)
        run.written.insert(IdentityOf(written));
}

}  // namespace

// The bytes go to the writer, and nothing shows at the target until commit(); every throw comes
// before that call, so a failed copy leaves an existing target alone.
void CopyFileThrough(const std::string& source, const std::string& target) {
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0)
        throw FileError(source, SystemReason("cannot read the file"));
    const ReadOnlyFile input(source);
    platform::AtomicFileWriter writer(target);
    std::vector<char> buffer(CopyBufferBytes);
    off_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(input.fd(), buffer.data(), buffer.size());
        if (got < 0) {
            // A signal broke off the read before any byte arrived, so it is simply tried again.
            if (errno == EINTR)
                continue;
            throw FileError(source, SystemReason("read failed"));
        }
        if (got == 0)
            break;
        writer.write(buffer.data(), static_cast<size_t>(got));
        copied += got;
    }
    // The size was taken before reading began: a file of 5,000,000 bytes cut to 4,000,000
    // meanwhile fails here, while the target is still untouched.
    if (copied != info.st_size)
        throw FileError(source, "the file changed while it was copied");
    writer.commit();
    // The copy is complete and in place; its mode and time are a courtesy.
    ::chmod(target.c_str(), info.st_mode & 07777);
    // Access time first, then modification time, as utimensat expects them. They are set after the
    // commit because writing the data would change them again.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::utimensat(AT_FDCWD, target.c_str(), times, 0);
}

// Failed means that the source is still the only complete copy, SourceKept that source and target
// both exist. `reason` is filled for these two and left alone for Moved.
CopyMoveOutcome MoveFileByCopy(const std::string& source, const std::string& target, std::string& reason) {
    try {
        CopyFileThrough(source, target);
    } catch (const std::exception& error) {
        reason = error.what();
        return CopyMoveOutcome::Failed;
    }
    // The source goes only once the target holds all of its bytes.
    struct stat from {};
    struct stat to {};
    if (::stat(source.c_str(), &from) != 0 || ::stat(target.c_str(), &to) != 0 ||
        from.st_size != to.st_size) {
        reason = "the copy could not be checked, so the original was kept";
        return CopyMoveOutcome::SourceKept;
    }
    if (::unlink(source.c_str()) != 0) {
        reason = SystemReason("copied, but the original could not be removed");
        return CopyMoveOutcome::SourceKept;
    }
    return CopyMoveOutcome::Moved;
}

CopyMoveOutcome MoveFileSafely(const std::string& source, const std::string& target, std::string& reason) {
    if (::rename(source.c_str(), target.c_str()) == 0)
        return CopyMoveOutcome::Moved;
    // Only a target on another file system leads to a copy; other errors, such as a missing
    // permission, are reported and leave the source in place.
    if (errno == EXDEV)
        return MoveFileByCopy(source, target, reason);
    reason = SystemReason("cannot move the file");
    return CopyMoveOutcome::Failed;
}

void CopyMoveFiles(std::vector<CopyMoveItem>& items, bool copy, CopyMoveView& view) {
    RunFiles run;
    // The sources are collected before the first item is handled, so item 1 cannot overwrite a
    // file that item 5 has yet to copy. Items settled beforehand do not take part and protect
    // nothing.
    for (const CopyMoveItem& item : items) {
        struct stat source {};
        if (item.outcome == CopyMoveOutcome::Pending && ::stat(item.source.c_str(), &source) == 0)
            run.sources.insert(IdentityOf(source));
    }
    const int count = static_cast<int>(items.size());
    for (int n = 0; n < count; ++n) {
        CopyMoveItem& item = items[static_cast<size_t>(n)];
        // An item that already has an outcome is left alone but still counts as a step, so the
        // progress reaches count when the run is not cancelled.
        if (item.outcome == CopyMoveOutcome::Pending)
            CopyOrMoveItem(item, copy, view, run);
        view.ShowItem(platform::extractFileName(item.source));
        view.Step(n + 1, count);
        // Asked after the item, so the one in hand is finished first; the items behind it stay
        // Pending.
        if (view.Cancelled())
            break;
    }
}

}  // namespace sv
