/*
 * Walks the records of a byte stream through a buffer that holds only a window of it. next() asks
 * present() for the 4 header bytes first, then for header and data together; seek() empties the
 * window and starts again elsewhere. Positions count from the buffer's start and start_ turns them
 * into stream offsets, so start_ has to advance whenever bytes are dropped from the front.
 */
#include "exchange/BiffRecords.h"

#include <algorithm>

namespace sv {

namespace {

// Enough for several records: the largest one holds 4 + 65,535 bytes.
constexpr std::size_t PieceBytes = std::size_t{1} << 17;

}  // namespace

std::uint32_t BiffNumber(std::string_view data, std::size_t at, int count) {
    if (at > data.size() || static_cast<std::size_t>(count) > data.size() - at)
        throw BiffFormatError("not an Excel book that can be read: a record is shorter than its contents");
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(i)]);
    return value;
}

BiffRecords::BiffRecords(const ByteSource& stream) : stream_(stream) {}

// With 150 bytes held, a request for 100 at position 100 drops the first 100, moves the other 50
// to the front, reads on behind them and returns 0.
std::size_t BiffRecords::present(std::size_t at, std::size_t count) {
    if (at + count <= buffer_.size())
        return at;
    // Bytes before `at` are done with.
    buffer_.erase(0, at);
    start_ += at;
    const std::size_t had = buffer_.size();
    const std::size_t want = std::max(PieceBytes, count);
    buffer_.resize(had + want);
    const std::size_t got = stream_.readAt(start_ + had, buffer_.data() + had, want);
    buffer_.resize(had + got);
    return count <= buffer_.size() ? 0 : std::string::npos;
}

bool BiffRecords::next() {
    if (kept_) {
        kept_ = false;
        return true;
    }
    std::size_t header = present(next_, 4);
    if (header == std::string::npos)
        return false;
    type_ = static_cast<std::uint16_t>(BiffNumber(buffer_, header, 2));
    const std::size_t size = BiffNumber(buffer_, header + 2, 2);
    // The header may move to the buffer's front here, so its position is taken again.
    header = present(header, 4 + size);
    if (header == std::string::npos)
        throw BiffFormatError("not an Excel book that can be read: its last record is cut short");
    dataAt_ = header + 4;
    size_ = size;
    next_ = dataAt_ + size_;
    return true;
}

void BiffRecords::seek(std::uint64_t offset) {
    buffer_.clear();
    start_ = offset;
    next_ = dataAt_ = size_ = 0;
    kept_ = false;
}

}  // namespace sv
