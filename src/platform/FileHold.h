#pragma once
// A save holds its file from its first read to its commit, under every name
// the file has and against every process: a second save of the same file, in
// this program or another, waits for the first to end (a few seconds at most)
// or is refused, and never writes between the first one's read and its commit.
// The hold is a lock on the file itself (its inode), so a second name in
// another folder finds it, and it ends with the process however that ends.
// Holds of one file nest on one thread.
#include <sys/types.h>
#include <optional>
#include <string>
#include <utility>

namespace sv::platform {

class FileHold {
  public:
    // Holds the file `path` names. While another holds it, a hold that
    // `mayWait` (a save) waits for it, and one that may not (a read tidying
    // up) gives up at once. Throws FileError when the other hold does not end
    // in time; the file is then as the other left it. A missing file, or one
    // the system cannot lock (a file system without locks), is not held, and
    // nothing waits for it.
    explicit FileHold(const std::string& path, bool mayWait = true);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Whether the hold waited for another and the file changed meanwhile:
    // another save wrote it.
    bool changedWhileWaiting() const { return changedWhileWaiting_; }

  private:
    int fd_ = -1;  // locked; -1 where an outer hold of this thread holds the file
    std::optional<std::pair<dev_t, ino_t>> file_;
    bool changedWhileWaiting_ = false;
};

// For tests alone; the program never sets it. Called once by a hold that
// finds its file held by another, before it waits: a test releases the other
// hold there, so a wait is tested without a clock.
using HoldWaitHook = void (*)();
void setHoldWaitHookForTests(HoldWaitHook hook);

}  // namespace sv::platform
