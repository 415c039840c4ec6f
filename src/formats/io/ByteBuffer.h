#pragma once
// A growable byte buffer whose new bytes are left as they come instead of being
// zeroed: it is filled at once by a read or a write, and clearing a tag body of
// kilobytes that the next step overwrites is a measurable share of a scan. A
// reader of it keeps to the bytes really read or written.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace sv {

template <class T>
class DefaultInitAllocator : public std::allocator<T> {
  public:
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() noexcept = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    // Growth without a value: the element is default-initialised, which for a
    // byte means left alone.
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using ByteBuffer = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

}  // namespace sv
