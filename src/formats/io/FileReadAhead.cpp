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
    for (;;) {
        room_.wait(lock, [this] {
            return stopping_ || nextToOpen_ >= files_.size() || nextToOpen_ < nextToTake_ + depth_;
        });
        if (stopping_ || nextToOpen_ >= files_.size())
            return;
        const size_t index = nextToOpen_++;
        lock.unlock();
        auto file = std::make_shared<OpenedFile>(files_[index]);
        try {
            file->preload();
        } catch (...) {
            // The parser meets the same error when it reads the file.
        }
        lock.lock();
        slots_[index % depth_] = std::move(file);
        ready_.notify_all();
    }
}

std::shared_ptr<OpenedFile> FileReadAhead::take(size_t index) {
    std::unique_lock lock(mutex_);
    nextToTake_ = index;
    room_.notify_all();
    if (threads_.empty() || index >= files_.size())
        return nullptr;
    ready_.wait(lock, [&] {
        const auto& slot = slots_[index % depth_];
        return slot && slot->path() == files_[index] && index < nextToOpen_;
    });
    std::shared_ptr<OpenedFile> file = std::move(slots_[index % depth_]);
    nextToTake_ = index + 1;
    room_.notify_all();
    return file;
}

}  // namespace sv
