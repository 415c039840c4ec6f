#include "formats/io/FileReadAhead.h"

#include <algorithm>

namespace sv {
namespace {

std::mutex endedThreadsMutex;
FileReadCounts endedThreadsReads;

}  // namespace

unsigned FileReadAhead::DefaultThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
}

FileReadCounts FileReadAhead::EndedThreadsReads() {
    const std::lock_guard lock(endedThreadsMutex);
    return endedThreadsReads;
}

FileReadAhead::FileReadAhead(const std::vector<std::string>& files, unsigned threads, size_t depth)
    : files_(files),
      depth_(std::max<size_t>(depth, 1)),
      slots_(depth_),
      parserDiskWaits_(ThisThreadFileReads().diskWaits) {
    const size_t count = std::min<size_t>(std::max(threads, 1u), files.size());
    for (size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

FileReadAhead::~FileReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void FileReadAhead::work() {
    std::unique_lock lock(mutex_);
    const auto finished = [this] { return stopping_ || nextToOpen_ >= files_.size(); };
    while (!finished()) {
        // An idle thread, or one that finds the ring full, sleeps until the
        // parser starts the threads or a quarter of the ring is free: one
        // wake-up per file would cost more than the reading saves.
        if (!hasWork()) {
            ++workersWaiting_;
            work_.wait(lock, [&] { return finished() || (running_ && hasRoomToWake()); });
            --workersWaiting_;
            continue;
        }
        const size_t index = nextToOpen_++;
        nextToOpenSeen_.store(nextToOpen_, std::memory_order_release);
        lock.unlock();
        auto file = std::make_shared<OpenedFile>(files_[index]);
        const bool inMemory = file->bringIntoMemory();
        lock.lock();
        publish(index, std::move(file), inMemory);
    }
    lock.unlock();
    const std::lock_guard ended(endedThreadsMutex);
    endedThreadsReads += ThisThreadFileReads();
}

void FileReadAhead::publish(size_t index, std::shared_ptr<OpenedFile> file, bool inMemory) {
    slots_[index % depth_] = {index, std::move(file)};
    // A ring's worth of files found in memory: the rest likely is too.
    inMemoryRun_ = inMemory ? inMemoryRun_ + 1 : 0;
    if (inMemoryRun_ >= depth_) {
        running_ = false;
        runningSeen_.store(false, std::memory_order_release);
    }
    // Wake-ups cost system calls: only the parser waiting for this file gets one.
    if (waitingFor_ == index)
        ready_.notify_one();
}

std::shared_ptr<OpenedFile> FileReadAhead::takeOpened(size_t index, std::unique_lock<std::mutex>& lock) {
    if (index >= nextToOpen_) {
        // No thread has come to it: the parser opening it is quicker than waiting.
        nextToOpen_ = index + 1;
        nextToOpenSeen_.store(nextToOpen_, std::memory_order_release);
        return nullptr;
    }
    Slot& slot = slots_[index % depth_];
    const auto arrived = [&] { return slot.index == index && slot.file != nullptr; };
    if (!arrived()) {
        waitingFor_ = index;
        ready_.wait(lock, arrived);
        waitingFor_ = NotWaiting;
    }
    return std::move(slot.file);
}

std::shared_ptr<OpenedFile> FileReadAhead::take(size_t index) {
    if (index >= files_.size())
        return nullptr;
    std::shared_ptr<OpenedFile> file;
    if (!threads_.empty()) {
        // A read of the files before this one waited for the disk.
        const uint64_t diskWaits = ThisThreadFileReads().diskWaits;
        const bool fromDisk = diskWaits != parserDiskWaits_;
        parserDiskWaits_ = diskWaits;
        // Warm and idle, the parser goes on alone without taking the lock.
        const bool alone = !fromDisk && !runningSeen_.load(std::memory_order_acquire) &&
                           index >= nextToOpenSeen_.load(std::memory_order_acquire);
        if (!alone) {
            std::unique_lock lock(mutex_);
            file = takeOpened(index, lock);
            nextToTake_ = index + 1;
            if (fromDisk && !running_) {
                running_ = true;
                runningSeen_.store(true, std::memory_order_release);
                inMemoryRun_ = 0;
            }
            if (workersWaiting_ > 0 && running_ && hasRoomToWake())
                work_.notify_all();
        }
    }
    // A file that did not open there (gone, or no descriptor left) gets the
    // parser's own try, which meets the same fate or reads it after all.
    if (!file || !file->isOpen())
        file = std::make_shared<OpenedFile>(files_[index]);
    return file;
}

}  // namespace sv
