#pragma once
// Memory for the few very large arrays of a grid of a million rows, straight
// from the system and asked for as huge pages. Met in 4 KiB pages, every page
// costs a fault of its own when first written, and on a virtual machine the
// faults cost more than the array's own work.
#include <cstddef>
#include <memory>

namespace sv::platform {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// `bytes` of zeroed memory starting at a multiple of `alignment` (a power of
// two, at least kHugePageBytes), asked for as huge pages; null when the system
// has none to give. The caller unmaps it.
void* MapAlignedBlock(std::size_t bytes, std::size_t alignment) noexcept;

// Zeroed memory of at least `bytes`; throws std::bad_alloc.
void* MapLargeBlock(std::size_t bytes);
// `bytes` as given to MapLargeBlock.
void UnmapLargeBlock(void* block, std::size_t bytes) noexcept;

// Vectors that may hold millions of elements: from 4 MiB on an allocation is
// mapped, below it comes from the heap as usual.
template <typename T>
struct LargeBlockAllocator {
    using value_type = T;
    static constexpr std::size_t kMappedFromBytes = std::size_t{4} << 20;

    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count * sizeof(T) >= kMappedFromBytes &&
            count <= std::allocator_traits<std::allocator<T>>::max_size({}))
            return static_cast<T*>(MapLargeBlock(count * sizeof(T)));
        return std::allocator<T>{}.allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count * sizeof(T) >= kMappedFromBytes)
            UnmapLargeBlock(block, count * sizeof(T));
        else
            std::allocator<T>{}.deallocate(block, count);
    }
    template <typename U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace sv::platform
