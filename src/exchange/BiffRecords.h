#pragma once
// The records of an Excel book's workbook stream (BIFF: a 16-bit type, a
// 16-bit length, the data), read front to back through a small buffer.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formats/io/ByteSource.h"

namespace sv {

// A book whose records do not hold what they claim.
class BiffFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BiffRecords {
  public:
    // `stream` must outlive the reader.
    explicit BiffRecords(const ByteSource& stream);

    // Moves to the next record; false at the end of the stream (a few bytes
    // too short for a record header included). A record whose data the stream
    // cuts short throws BiffFormatError.
    bool next();
    // The next call of next() gives the present record again.
    void keep() { kept_ = true; }
    // Goes on from the record at `offset` (the next call of next() gives it).
    void seek(std::uint64_t offset);

    std::uint16_t type() const { return type_; }
    // Valid until the next call of next() or seek().
    std::string_view data() const { return {buffer_.data() + dataAt_, size_}; }
    // Where the stream ends, so counts can be bounded by the bytes left.
    std::uint64_t bytesLeft() const { return stream_.size() - (start_ + dataAt_ + size_); }
    // How far the stream was read, of its size.
    std::uint64_t offset() const { return start_ + dataAt_ + size_; }
    std::uint64_t size() const { return stream_.size(); }

  private:
    // Makes `count` bytes from buffer position `at` present and returns where
    // they are now (the buffer may move); npos when the stream ends before.
    std::size_t present(std::size_t at, std::size_t count);

    const ByteSource& stream_;
    std::string buffer_;
    std::uint64_t start_ = 0;  // the stream offset of buffer_[0]
    std::size_t next_ = 0;     // where the next record's header lies in buffer_
    std::size_t dataAt_ = 0;
    std::size_t size_ = 0;
    std::uint16_t type_ = 0;
    bool kept_ = false;
};

// A little-endian number of `count` bytes at `at` of a record's data.
std::uint32_t BiffNumber(std::string_view data, std::size_t at, int count);

}  // namespace sv
