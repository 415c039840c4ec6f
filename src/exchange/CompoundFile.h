#pragma once
// The OLE2 compound file around an Excel book's streams, read in place: its
// allocation table and directory are read once, a stream is read sector run
// by sector run as its reader asks, so a book is never held whole. Every
// count, chain and size is bounded by the bytes the file holds.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formats/io/ByteSource.h"

namespace sv {

class CompoundFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CompoundFile {
  public:
    // Throws CompoundFileError when `file` is no compound file. `file` must
    // outlive this object and its streams.
    explicit CompoundFile(const ByteSource& file);

    // A stream by name, without regard to the case of ASCII letters; nothing
    // when there is none. Throws CompoundFileError when its chain is damaged.
    std::unique_ptr<ByteSource> stream(std::u16string_view name) const;

  private:
    struct Entry {
        std::u16string name;
        unsigned type;
        std::uint32_t start;
        std::uint32_t size;
    };

    std::uint64_t sectorOffset(std::uint32_t sector) const;
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table) const;
    std::string readChain(const std::vector<std::uint32_t>& sectors) const;
    void readTable();
    void readDirectory();
    std::string miniStream(const Entry& entry) const;

    const ByteSource& file_;
    std::size_t sectorSize_ = 512;
    std::vector<std::uint32_t> fat_;
    std::vector<Entry> entries_;
};

}  // namespace sv
