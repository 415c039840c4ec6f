#include "platform/RowBlockArena.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/LargeBlocks.h"

namespace sv::platform {

namespace {

// Mappings double from 2 MiB to 64 MiB: a small catalog maps little, a large
// one about ten times.
constexpr unsigned kLargestClass = 6;
static_assert(kLargestClass < 1u << RowBlockArena::kChunkClassBits);
// A larger block would leave too much of a mapping unused when it does not fit.
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
constexpr std::size_t kBlockAlignment = 8;
// Under AddressSanitizer a poisoned gap after each block catches a read past
// its end, as the heap's red zones would.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kRedZone = 16;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kRedZone = 16;
#else
constexpr std::size_t kRedZone = 0;
#endif
#else
constexpr std::size_t kRedZone = 0;
#endif
// While the arena fills a mapping its count holds this much on top of the live
// blocks, less the blocks handed out so far, so releases alone cannot bring it
// to zero and handing out a block needs no atomic operation.
constexpr std::size_t kFillingBias = std::size_t{1} << 62;

std::atomic<std::size_t> liveChunkCount{0};
thread_local RowBlockArena* currentArena = nullptr;

std::size_t chunkBytes(unsigned chunkClass) {
    return kHugePageBytes << (chunkClass - 1);
}

std::size_t roundUp(std::size_t bytes, std::size_t alignment) {
    return (bytes + alignment - 1) / alignment * alignment;
}

char* alignUp(char* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return at + (roundUp(address, alignment) - address);
}

std::size_t pageBytes() {
    static const auto bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

}  // namespace

// The head of every mapping; the blocks follow it.
struct RowBlockArena::Chunk {
    std::atomic<std::size_t> live;
    std::size_t mappedBytes;
};

namespace {

void unmapChunk(void* chunk, std::size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(chunk, bytes);
    munmap(chunk, bytes);
    liveChunkCount.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

RowBlockArena::Scope::Scope(std::size_t heapBytesFirst)
    : arena_(new RowBlockArena(heapBytesFirst)), outer_(currentArena) {
    currentArena = arena_;
}

RowBlockArena::Scope::~Scope() {
    currentArena = outer_;
    delete arena_;
}

RowBlockArena::~RowBlockArena() {
    closeChunk();
}

RowBlockArena::Placement RowBlockArena::allocate(std::size_t bytes) {
    RowBlockArena* const arena = currentArena;
    if (arena == nullptr)
        return {};
    if (arena->heapBytesLeft_ > 0) {
        arena->heapBytesLeft_ -= std::min(bytes, arena->heapBytesLeft_);
        return {};
    }
    void* const memory = arena->take(bytes);
    return memory ? Placement{memory, arena->chunkClass_} : Placement{};
}

void RowBlockArena::release(void* block, std::size_t bytes, unsigned chunkClass) noexcept {
    ASAN_POISON_MEMORY_REGION(block, roundUp(bytes, kBlockAlignment));
    // Every mapping starts at a multiple of its own size.
    auto* const chunk =
        reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(chunkBytes(chunkClass) - 1));
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
        unmapChunk(chunk, chunk->mappedBytes);
}

std::size_t RowBlockArena::liveChunks() {
    return liveChunkCount.load(std::memory_order_relaxed);
}

void* RowBlockArena::take(std::size_t bytes) {
    const std::size_t size = roundUp(bytes, kBlockAlignment) + kRedZone;
    if (size > kLargestBlock)
        return nullptr;
    if (chunk_ == nullptr || static_cast<std::size_t>(end_ - next_) < size) {
        closeChunk();
        if (!openChunk())
            return nullptr;
    }
    char* const block = next_;
    next_ += size;
    if (next_ > populated_) {
        // One call faults in the next 2 MiB (a single huge page where the
        // system grants them); a kernel without it faults page by page.
        char* const to = std::min(end_, alignUp(next_, kHugePageBytes));
        madvise(populated_, static_cast<std::size_t>(to - populated_), MADV_POPULATE_WRITE);
        populated_ = to;
    }
    ++handedOut_;
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

bool RowBlockArena::openChunk() {
    const std::size_t size = chunkBytes(nextClass_);
    // Every mapping starts at a multiple of its own size, so a block finds it by its address.
    char* const start = static_cast<char*>(MapAlignedBlock(size, size));
    if (start == nullptr)
        return false;
    liveChunkCount.fetch_add(1, std::memory_order_relaxed);

    chunk_ = new (start) Chunk{{kFillingBias}, size};
    chunkClass_ = nextClass_;
    nextClass_ = std::min(nextClass_ + 1, kLargestClass);
    next_ = start + roundUp(sizeof(Chunk), kBlockAlignment);
    populated_ = start;
    end_ = start + size;
    handedOut_ = 0;
    ASAN_POISON_MEMORY_REGION(next_, static_cast<std::size_t>(end_ - next_));
    return true;
}

void RowBlockArena::closeChunk() {
    if (chunk_ == nullptr)
        return;
    Chunk* const chunk = std::exchange(chunk_, nullptr);
    char* const start = reinterpret_cast<char*>(chunk);
    // The tail no block took goes back to the system.
    char* const usedEnd = alignUp(next_, pageBytes());
    if (usedEnd < end_) {
        const auto tail = static_cast<std::size_t>(end_ - usedEnd);
        ASAN_UNPOISON_MEMORY_REGION(usedEnd, tail);
        munmap(usedEnd, tail);
        chunk->mappedBytes = static_cast<std::size_t>(usedEnd - start);
    }
    const std::size_t filling = kFillingBias - handedOut_;
    if (chunk->live.fetch_sub(filling, std::memory_order_acq_rel) == filling)
        unmapChunk(chunk, chunk->mappedBytes);
}

}  // namespace sv::platform
