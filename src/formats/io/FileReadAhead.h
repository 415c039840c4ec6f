#pragma once
// Opens the files of a list on a few threads, ahead of the one thread that
// parses them, and has the system bring their heads and tails into the page
// cache. On a cold cache a scan would otherwise wait on the disk file after
// file; the parser still takes the files one by one in list order, so rows,
// progress and Stop stay as they were. Only the opened files pass between the
// threads: the parser reads the bytes itself, from memory by then.
//
// It works only while it pays. The threads start idle and the parser opens its
// files itself; once one of its reads has to wait for the disk, the threads
// start ahead of it, and they go idle again after a run of files whose pages
// they found in memory already. A warm scan thus hands nothing between threads.
#include <atomic>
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

    // The file at `index`, opened by a thread ahead (waiting for it when the
    // thread is still on it), or here when none has come to it or it did not
    // open there; isOpen() tells whether it opened. Indexes are taken in
    // increasing order on one thread, whose reads tell whether the files come
    // from the disk. None past the end of the list.
    std::shared_ptr<OpenedFile> take(size_t index);

    // A few threads keep a disk's queue busy without crowding the machine.
    static unsigned DefaultThreads();
    // The file reads of every read-ahead thread that has ended, for benchmarks.
    static FileReadCounts EndedThreadsReads();

  private:
    void work();
    void publish(size_t index, std::shared_ptr<OpenedFile> file, bool inMemory);
    std::shared_ptr<OpenedFile> takeOpened(size_t index, std::unique_lock<std::mutex>& lock);
    bool ringFull() const { return nextToOpen_ >= nextToTake_ + depth_; }
    bool hasRoomToWake() const { return nextToOpen_ + depth_ / 4 < nextToTake_ + depth_; }
    bool hasWork() const { return running_ && nextToOpen_ < files_.size() && !ringFull(); }

    const std::vector<std::string>& files_;
    const size_t depth_;
    struct Slot {
        size_t index = 0;
        std::shared_ptr<OpenedFile> file;
    };
    std::vector<Slot> slots_;  // index % depth
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable work_;
    static constexpr size_t NotWaiting = ~size_t{0};
    size_t nextToOpen_ = 0;
    size_t nextToTake_ = 0;
    size_t waitingFor_ = NotWaiting;  // the index the parser waits for
    int workersWaiting_ = 0;
    bool running_ = false;
    size_t inMemoryRun_ = 0;  // files in a row whose pages were in memory already
    bool stopping_ = false;
    // What the parser looks at without the lock: whether the threads run, and
    // the first index none of them has taken.
    std::atomic<bool> runningSeen_{false};
    std::atomic<size_t> nextToOpenSeen_{0};
    uint64_t parserDiskWaits_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace sv
