#pragma once
// The heap this program holds, counted by replacing the C allocation
// functions (which C++'s allocations and the libraries' go through): include
// this header in one source file of a benchmark only. A benchmark compares
// the peak of a piece of work with what it leaves.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace heap_count {

inline std::atomic<std::size_t> liveBytes{0};
inline std::atomic<std::size_t> peakBytes{0};

inline void* Counted(void* block) {
    if (!block)
        return block;
    const std::size_t live = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

inline void Uncount(void* block) {
    if (block)
        liveBytes -= malloc_usable_size(block);
}

// The peak and the growth of a piece of work, in bytes above what was held before it.
struct Use {
    double peak = 0;
    double held = 0;
    double ratio() const { return held > 0 ? peak / held : 0; }
};

template <typename Work>
Use Measure(Work&& work) {
    const std::size_t before = liveBytes;
    peakBytes = before;
    work();
    return {static_cast<double>(peakBytes - before), static_cast<double>(liveBytes - before)};
}

}  // namespace heap_count

extern "C" {
void* malloc(std::size_t size) {
    return heap_count::Counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size) {
    return heap_count::Counted(__libc_calloc(count, size));
}
void* realloc(void* block, std::size_t size) {
    heap_count::Uncount(block);
    return heap_count::Counted(__libc_realloc(block, size));
}
void* memalign(std::size_t alignment, std::size_t size) {
    return heap_count::Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    *block = memalign(alignment, size);
    return *block || size == 0 ? 0 : 12;  // ENOMEM
}
void free(void* block) {
    heap_count::Uncount(block);
    __libc_free(block);
}
}
