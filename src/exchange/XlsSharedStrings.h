#pragma once
// The shared strings of a BIFF8 workbook, read by the program itself: the
// general reader garbles a string that runs on over more than one CONTINUE
// record, so a cell of some 8,200 characters or more would come back wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The strings of the workbook's SST record, in index order, as UTF-8; nothing
// when the bytes hold no SST record that reads whole. Every count and length
// is bounded by the bytes present.
std::optional<std::vector<std::string>> ParseXlsSharedStrings(std::string_view workbookStream);

// The same from an Excel book: the "Workbook" stream of its compound file.
// Nothing when the file is no compound file with such a stream.
std::optional<std::vector<std::string>> ReadXlsSharedStrings(const std::string& path);

// The compound-file sectors this thread has read so far: the reads of a book,
// damaged or not, stay in proportion to its size.
std::uint64_t& ThisThreadCompoundSectorReads();

}  // namespace sv
