#include "platform/LargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace sv::platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t MappedBytes(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* MapLargeBlock(std::size_t bytes) {
    const std::size_t size = MappedBytes(bytes);
    if (size < bytes)
        throw std::bad_alloc();
    // Mapped one huge page too large and trimmed, so that the block starts on
    // a huge page boundary: only whole, aligned huge pages can back it.
    void* const mapped =
        ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + kHugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* const block = reinterpret_cast<void*>(aligned);
    // A request: with huge pages off, the block is met in ordinary pages.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void UnmapLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block)
        ::munmap(block, MappedBytes(bytes));
}

}  // namespace sv::platform
