/*
 * Grows a raw block of bytes with realloc and ignores requests to shrink it.
 */
#include "platform/GrowingBlock.h"

#include <cstdlib>
#include <new>

namespace sv::platform {

GrowingBlock::~GrowingBlock() {
    std::free(data_);
}

void GrowingBlock::growTo(std::size_t capacity) {
    if (capacity <= capacity_)
        return;
    // Kept apart from data_ because a failed realloc leaves the old block allocated.
    void* grown = std::realloc(data_, capacity);
    if (!grown)
        throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

}  // namespace sv::platform
