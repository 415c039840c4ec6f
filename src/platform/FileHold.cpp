/*
 * Takes an exclusive flock on a regular file and keeps it until the hold ends. The constructor
 * first looks for the file among those this thread already holds, and only then opens and locks
 * it, polling while another holder has it. The list per thread and the lock work together: the
 * list lets holds nest, the lock keeps out other threads and processes.
 */
#include "platform/FileHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/FileError.h"

namespace sv::platform {
namespace {

// Long enough for another save to copy a large file into itself, short enough
// that a window waiting on it does not seem to hang.
constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kWaitStep = std::chrono::milliseconds(10);

struct Held {
    dev_t device;
    ino_t inode;
    int count;
};
// Per thread, so a hold must end on the thread that made it, where its entry is.
thread_local std::vector<Held> heldByThread;

std::vector<Held>::iterator heldEntry(dev_t device, ino_t inode) {
    return std::find_if(heldByThread.begin(), heldByThread.end(),
                        [&](const Held& held) { return held.device == device && held.inode == inode; });
}

std::atomic<HoldWaitHook> waitHook{nullptr};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sameState(const struct stat& a, const struct stat& b) {
    return sameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

void setHoldWaitHookForTests(HoldWaitHook hook) {
    waitHook.store(hook);
}

FileHold::FileHold(const std::string& path, bool mayWait) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return;
    // A second open of the file would conflict with this thread's own flock, so a nested hold only
    // raises the count and keeps `fd_` at -1.
    if (const auto entry = heldEntry(before.st_dev, before.st_ino); entry != heldByThread.end()) {
        ++entry->count;
        file_.emplace(before.st_dev, before.st_ino);
        return;
    }
    bool waited = false;
    std::chrono::steady_clock::time_point giveUp;
    int fd = -1;
    struct stat st {};
    for (;;) {
        if (fd < 0) {
            // The name may have changed since the stat above: O_NONBLOCK keeps the open from
            // hanging on a FIFO, and fstat checks the type again.
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(fd);
                fd = -1;
            }
            if (fd < 0)
                return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A save that renamed its new file over the name held the file
            // that was there: the one the name shows now is held anew.
            struct stat now {};
            if (::stat(path.c_str(), &now) == 0 && sameFile(now, st))
                break;
            ::close(fd);
            fd = -1;
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);  // no locks here: nothing can wait for this save either
            return;
        }
        // The deadline starts at the first refusal, so a free file costs no wait.
        if (!waited && mayWait) {
            waited = true;
            giveUp = std::chrono::steady_clock::now() + kLongestWait;
            if (const HoldWaitHook hook = waitHook.load())
                hook();
        } else if (!mayWait || std::chrono::steady_clock::now() > giveUp) {
            ::close(fd);
            throw FileError(
                path,
                "another save of the file is still running, in this program or another; it was left "
                "unchanged");
        }
        std::this_thread::sleep_for(kWaitStep);
    }
    fd_ = fd;
    file_.emplace(st.st_dev, st.st_ino);
    // Recorded from the locked descriptor, not from `before`, which may describe a file since
    // replaced by a rename.
    heldByThread.push_back({st.st_dev, st.st_ino, 1});
    struct stat now {};
    // Compared with the state from before the wait; a file that is gone or replaced counts as
    // changed.
    changedWhileWaiting_ = waited && (::stat(path.c_str(), &now) != 0 || !sameState(now, before));
}

FileHold::~FileHold() {
    if (!file_)
        return;
    const auto entry = heldEntry(file_->first, file_->second);
    // The entry goes with the last nested hold; the descriptor belongs to the hold that opened it.
    if (entry != heldByThread.end() && --entry->count == 0)
        heldByThread.erase(entry);
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace sv::platform
