#pragma once
// The shared strings of a BIFF8 workbook (its SST record and the CONTINUE
// records after it), read as the records stream in: a string's characters
// may run on over any number of CONTINUE records, each starting with a new
// flags byte. The strings are kept as UTF-8 in one block of text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/BiffRecords.h"

namespace sv {

class XlsSharedStrings {
  public:
    // Reads the strings of the SST record `records` is at and of the CONTINUE
    // records after it, leaving `records` so that its next record is the one
    // after them. Every count and length is bounded by the bytes the stream
    // holds. Throws BiffFormatError when the strings are damaged.
    void read(BiffRecords& records);

    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(start, ends_[index] - start);
    }

  private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

}  // namespace sv
