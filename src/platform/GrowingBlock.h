#pragma once
// A block of bytes that keeps its pages as it grows (realloc): a large block
// moves by remapping, not by copying beside itself, so a buffer that must hold
// one line of any length costs that line about once. Bytes past those written
// are not set.
#include <cstddef>

namespace sv::platform {

class GrowingBlock {
  public:
    GrowingBlock() = default;
    explicit GrowingBlock(std::size_t capacity) { growTo(capacity); }
    ~GrowingBlock();
    GrowingBlock(const GrowingBlock&) = delete;
    GrowingBlock& operator=(const GrowingBlock&) = delete;

    char* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }
    // Makes the block at least `capacity` bytes, keeping its bytes; throws std::bad_alloc.
    void growTo(std::size_t capacity);

  private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace sv::platform
