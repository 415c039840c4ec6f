#pragma once
// Opens the files of a list on a few threads, ahead of the one thread that
// parses them, and has the system bring their heads and tails into the page
// cache. On a cold cache a scan would otherwise wait on the disk file after
// file; the parser still takes the files one by one in list order, so rows,
// progress and Stop stay as they were. Only the opened files pass between the
// threads: the parser reads the bytes itself, from memory by then.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "formats/io/OpenedFile.h"

namespace sv {

class FileReadAhead {
  public:
    // `files` must outlive this object. At most `depth` files are held open
    // ahead of the one taken last.
    FileReadAhead(const std::vector<std::string>& files, unsigned threads, size_t depth = 64);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    // The file at `index`, opened; waits for it when a thread is still on it.
    // None when it did not open or no thread has come to it yet: the parser then
    // opens it itself. Indexes are taken in increasing order.
    std::shared_ptr<OpenedFile> take(size_t index);

    // A few threads keep a disk's queue busy without crowding the machine.
    static unsigned DefaultThreads();

  private:
    void work();
    bool hasRoomToWake() const { return nextToOpen_ + depth_ / 4 < nextToTake_ + depth_; }

    const std::vector<std::string>& files_;
    const size_t depth_;
    std::vector<std::shared_ptr<OpenedFile>> slots_;  // index % depth
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    static constexpr size_t NotWaiting = ~size_t{0};
    size_t nextToOpen_ = 0;
    size_t nextToTake_ = 0;
    size_t waitingFor_ = NotWaiting;  // the index the parser waits for
    int workersWaiting_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace sv
