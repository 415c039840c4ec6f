#pragma once
// A file read front to back in pieces, so that a table imported from it is
// never held whole beside the grid it fills.
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

class FileChunks {
  public:
    static constexpr std::size_t PieceBytes = 1 << 20;

    // Throws platform::FileError when `path` is no regular file that can be opened.
    explicit FileChunks(const std::string& path);

    // The file's size when it was opened.
    std::uint64_t size() const { return file_.size(); }
    // The bytes read so far.
    std::uint64_t offset() const { return offset_; }
    // Appends up to `count` further bytes to `out`; returns how many (0 at the end).
    // Throws platform::FileError when the file cannot be read.
    std::size_t readInto(std::string& out, std::size_t count);

  private:
    FileByteSource file_;
    std::uint64_t offset_ = 0;
};

}  // namespace sv
