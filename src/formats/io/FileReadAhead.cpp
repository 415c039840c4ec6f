#include "formats/io/FileReadAhead.h"

#include <algorithm>

namespace sv {

unsigned FileReadAhead::DefaultThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
}

FileReadAhead::FileReadAhead(const std::vector<std::string>& files, unsigned threads, size_t depth)
    : files_(files), depth_(std::max<size_t>(depth, 1)), slots_(depth_) {
    const size_t count = std::min<size_t>(std::max(threads, 1u), files.size());
    for (size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

FileReadAhead::~FileReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void FileReadAhead::work() {
    std::unique_lock lock(mutex_);
    const auto finished = [this] { return stopping_ || nextToOpen_ >= files_.size(); };
    while (!finished()) {
        // A thread that finds the ring full sleeps until a quarter of it is free:
        // one wake-up per file would cost more than the reading saves.
        if (nextToOpen_ >= nextToTake_ + depth_) {
            ++workersWaiting_;
            room_.wait(lock, [&] { return finished() || hasRoomToWake(); });
            --workersWaiting_;
            continue;
        }
        const size_t index = nextToOpen_++;
        lock.unlock();
        auto file = std::make_shared<OpenedFile>(files_[index]);
        file->adviseWillNeed();
        lock.lock();
        slots_[index % depth_] = std::move(file);
        // Wake-ups cost system calls: only the parser waiting for this file gets one.
        if (waitingFor_ == index)
            ready_.notify_one();
    }
}

std::shared_ptr<OpenedFile> FileReadAhead::take(size_t index) {
    if (threads_.empty() || index >= files_.size())
        return nullptr;
    std::unique_lock lock(mutex_);
    auto& slot = slots_[index % depth_];
    if (!slot && index >= nextToOpen_) {
        // No thread has come to it yet: the parser opening it is quicker than waiting.
        nextToOpen_ = index + 1;
        nextToTake_ = index + 1;
        return nullptr;
    }
    if (!slot) {
        waitingFor_ = index;
        ready_.wait(lock, [&] { return slot != nullptr; });
        waitingFor_ = NotWaiting;
    }
    std::shared_ptr<OpenedFile> file = std::move(slot);
    nextToTake_ = index + 1;
    if (workersWaiting_ > 0 && hasRoomToWake())
        room_.notify_all();
    // A file that did not open (gone, or no descriptor left) is left to the
    // parser's own open, which meets the same fate or reads it after all.
    return file->isOpen() ? file : nullptr;
}

}  // namespace sv
