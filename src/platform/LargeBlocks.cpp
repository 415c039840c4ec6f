/*
 * Maps whole huge pages by taking too much address space and giving back the ends. MapLargeBlock
 * rounds the size up, and UnmapLargeBlock repeats that rounding to release the same range.
 */
#include "platform/LargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace sv::platform {

namespace {

// Rounds up: 5 MiB becomes 6 MiB. Near the top of size_t the sum wraps to a smaller result, which
// MapLargeBlock detects and turns into bad_alloc.
std::size_t MappedBytes(std::size_t bytes) {
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

}  // namespace

void* MapAlignedBlock(std::size_t bytes, std::size_t alignment) noexcept {
    // Mapped larger by the alignment and trimmed at both ends.
    void* const mapped =
        ::mmap(nullptr, bytes + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // With 2 MiB alignment, a start at 3 MiB moves to 4 MiB; 1 MiB is unmapped in front and 1 MiB
    // behind.
    const std::uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + alignment - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* const block = reinterpret_cast<void*>(aligned);
    // A request: with huge pages off, the block is met in ordinary pages.
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void* MapLargeBlock(std::size_t bytes) {
    const std::size_t size = MappedBytes(bytes);
    void* const block = size < bytes ? nullptr : MapAlignedBlock(size, kHugePageBytes);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void UnmapLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block)
        ::munmap(block, MappedBytes(bytes));
}

}  // namespace sv::platform
