/*
 * Keeps the cell texts of a row in one counted block: header, running end offsets, then the bytes.
 * Copying a row only raises the count. setCell writes in place when the block is unshared, has the
 * cell and has room; other changes gather views of the old texts and pass them to rebuild, which
 * fills a new block before it lets the old one go. release returns the last reference's block to
 * the heap or the arena, as the top bits of the count word say. A null block is a row without
 * cells.
 */
#include "platform/PackedRow.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/RowBlockArena.h"

namespace sv::platform {

namespace {

// The count word holds the arena's class in its top bits and the number of sharing rows below.
// Adding or taking 1 leaves the class alone as long as the count stays within kRefsMask.
constexpr unsigned kChunkClassShift = 32 - RowBlockArena::kChunkClassBits;
constexpr std::uint32_t kRefsMask = (std::uint32_t{1} << kChunkClassShift) - 1;

// The last end offset can equal the capacity, so 65,535 still fits two bytes and 65,536 does not.
constexpr std::size_t kNarrowCapacity = std::numeric_limits<std::uint16_t>::max();

bool wideOffsets(std::size_t capacity) {
    return capacity > kNarrowCapacity;
}

std::size_t blockBytes(std::size_t cells, std::size_t capacity) {
    // The width follows from the capacity, not from the text held now, so it never changes within
    // a block. 26 cells with room for 100 bytes take 26 * 2 + 100 = 152; with room for 70,000 they
    // take 26 * 4 + 70,000 = 70,104.
    return cells * (wideOffsets(capacity) ? sizeof(std::uint32_t) : sizeof(std::uint16_t)) + capacity;
}

void checkIndex(int col) {
    if (col < 0)
        throw std::out_of_range("negative grid column");
}

}  // namespace

PackedRow::PackedRow(const PackedRow& other) noexcept : block_(other.block_) {
    // Relaxed is enough: `other` holds a reference throughout, so the count cannot fall to zero
    // meanwhile.
    if (block_)
        block_->refs.fetch_add(1, std::memory_order_relaxed);
}

PackedRow& PackedRow::operator=(const PackedRow& other) noexcept {
    // Counted before the release: in a self-assignment, or when both rows share the block,
    // releasing first could free it.
    if (other.block_)
        other.block_->refs.fetch_add(1, std::memory_order_relaxed);
    release();
    block_ = other.block_;
    return *this;
}

PackedRow& PackedRow::operator=(PackedRow&& other) noexcept {
    // Moving a row onto itself would otherwise release its block and leave it empty.
    if (this != &other) {
        release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

void PackedRow::release() noexcept {
    Block* const block = block_;
    block_ = nullptr;
    if (block == nullptr)
        return;
    // fetch_sub gives the value before, so a count of 1 means this was the last row. The ordering
    // makes the other threads' use of the block end before it is freed.
    const std::uint32_t refs = block->refs.fetch_sub(1, std::memory_order_acq_rel);
    if ((refs & kRefsMask) != 1)
        return;
    const unsigned chunkClass = refs >> kChunkClassShift;
    if (chunkClass == 0) {
        block->~Block();
        ::operator delete(block);
        return;
    }
    // Computed while the header can still be read; it is the same sum rebuild asked the arena for.
    const std::size_t bytes = sizeof(Block) + blockBytes(block->cells, block->capacity);
    block->~Block();
    RowBlockArena::release(block, bytes, chunkClass);
}

bool PackedRow::shared() const {
    // Acquire pairs with the decrement in release: once the count reads 1, former sharers are done
    // reading and setCell may write in place.
    return block_ && (block_->refs.load(std::memory_order_acquire) & kRefsMask) > 1;
}

std::uint32_t PackedRow::end(int col) const {
    // Needs a block and a column below its cell count; the callers see to both. The header is
    // three 32-bit words, so offsets of either width are aligned behind it.
    const auto at = static_cast<std::size_t>(col);
    if (wideOffsets(block_->capacity))
        return reinterpret_cast<const std::uint32_t*>(block_ + 1)[at];
    return reinterpret_cast<const std::uint16_t*>(block_ + 1)[at];
}

char* PackedRow::text() const {
    return reinterpret_cast<char*>(block_ + 1) + blockBytes(block_->cells, block_->capacity) -
           block_->capacity;
}

std::string_view PackedRow::cell(int col) const {
    checkIndex(col);
    // A column past the end is an empty cell, not an error. A view returned below points into the
    // block and is good only until the row changes or lets go of it.
    if (col >= cellCount())
        return {};
    return {text() + start(col), end(col) - start(col)};
}

int PackedRow::usedCellCount() const {
    int used = cellCount();
    while (used > 0 && start(used - 1) == end(used - 1)) --used;
    return used;
}

bool PackedRow::owns(std::string_view piece) const {
    // An empty piece has no bytes a write could disturb.
    if (block_ == nullptr || piece.empty())
        return false;
    const auto* first = reinterpret_cast<const char*>(block_);
    const auto* last = text() + block_->capacity;
    // std::less orders pointers into unrelated memory too, which the plain operators do not
    // promise.
    return std::less_equal<>()(first, piece.data()) && std::less<>()(piece.data(), last);
}

void PackedRow::rebuild(std::span<const std::string_view> texts, std::size_t slack) {
    std::size_t total = 0;
    for (auto t : texts) total += t.size();
    const std::size_t capacity = total + slack;
    // The header and the offsets hold 32-bit numbers.
    if (capacity > std::numeric_limits<std::uint32_t>::max() ||
        texts.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("grid row too long");
    // A row built to be filled keeps its empty cells; otherwise trailing empty cells need no room.
    std::size_t cells = texts.size();
    if (slack == 0)
        while (cells > 0 && texts[cells - 1].empty()) --cells;
    // The texts are all empty here, so nothing in the old block is needed any more.
    if (cells == 0) {
        release();
        return;
    }
    const std::size_t bytes = sizeof(Block) + blockBytes(cells, capacity);
    const RowBlockArena::Placement placed = RowBlockArena::allocate(bytes);
    // Without memory from the arena the block comes from the heap, and its class must be 0 for
    // release to use operator delete.
    auto* const block = new (placed.memory ? placed.memory : ::operator new(bytes))
        Block{{1 | (placed.chunkClass << kChunkClassShift)},
              static_cast<std::uint32_t>(cells),
              static_cast<std::uint32_t>(capacity)};
    const bool wide = wideOffsets(capacity);
    auto* const offsets = reinterpret_cast<unsigned char*>(block + 1);
    char* const out = reinterpret_cast<char*>(offsets) + blockBytes(cells, capacity) - capacity;
    // The texts "ab", "" and "cde" give the bytes "abcde" and the ends 2, 2, 5.
    std::uint32_t offset = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        // A default string_view has a null pointer, which memcpy may not get even for zero bytes.
        if (!texts[c].empty())
            std::memcpy(out + offset, texts[c].data(), texts[c].size());
        offset += static_cast<std::uint32_t>(texts[c].size());
        if (wide)
            reinterpret_cast<std::uint32_t*>(offsets)[c] = offset;
        else
            reinterpret_cast<std::uint16_t*>(offsets)[c] = static_cast<std::uint16_t>(offset);
    }
    // The texts may lie in the old block: it goes only now.
    release();
    block_ = block;
}

void PackedRow::setCell(int col, std::string_view newText, int minCells) {
    checkIndex(col);
    // The text may be part of this very row, and the move below would shift it before it is read.
    // The copy lies outside the block, so this recurses only once.
    if (owns(newText)) {
        const std::string copy(newText);
        setCell(col, copy, minCells);
        return;
    }
    const int count = cellCount();
    if (col < count && !shared()) {
        const std::uint32_t from = start(col);
        const std::uint32_t to = end(col);
        const std::size_t newTotal = textBytes() - (to - from) + newText.size();
        if (newTotal <= block_->capacity) {
            char* base = text();
            // The tail moves first, or the new text could overwrite it. With "ab", "cde", "f" and
            // "x" for column 1, "f" moves from 5 to 3 and the ends 2, 5, 6 become 2, 3, 4. The
            // offsets change last, since textBytes() reads them.
            std::memmove(base + from + newText.size(), base + to, textBytes() - to);
            if (!newText.empty())
                std::memcpy(base + from, newText.data(), newText.size());
            // From three bytes to one this is 1 - 3, or 2^32 - 2; added to 5 it wraps to 3, in
            // two-byte offsets as well.
            const auto delta = static_cast<std::uint32_t>(newText.size()) - (to - from);  // wraps as intended
            auto* const offsets = block_ + 1;
            for (int c = col; c < count; ++c) {
                const auto at = static_cast<std::size_t>(c);
                if (wideOffsets(block_->capacity))
                    reinterpret_cast<std::uint32_t*>(offsets)[at] += delta;
                else
                    reinterpret_cast<std::uint16_t*>(offsets)[at] =
                        static_cast<std::uint16_t>(reinterpret_cast<std::uint16_t*>(offsets)[at] + delta);
            }
            return;
        }
    } else if (col >= count && newText.empty()) {
        // Cells past the end read as empty already.
        return;
    }
    const int cells = std::max({count, col + 1, minCells});
    std::vector<std::string_view> texts(static_cast<std::size_t>(cells));
    for (int c = 0; c < count; ++c) texts[static_cast<std::size_t>(c)] = cell(c);
    texts[static_cast<std::size_t>(col)] = newText;
    // Rows are usually filled one cell after another: leave room to grow in place.
    std::size_t total = 0;
    for (auto t : texts) total += t.size();
    // 100 bytes of text get room for 166. The slack is never 0, so rebuild also keeps the empty
    // cells that minCells asked for.
    rebuild(texts, total / 2 + 16);
}

void PackedRow::assign(std::span<const std::string_view> texts) {
    // No slack: the block fits exactly and trailing empty cells are dropped. The texts may be
    // views of this row's own cells.
    rebuild(texts, 0);
}

void PackedRow::insertCells(int first, int count) {
    checkIndex(first);
    // Past the last cell there is nothing to move, and the new columns read as empty.
    if (count <= 0 || first >= cellCount())
        return;
    std::vector<std::string_view> texts(static_cast<std::size_t>(cellCount() + count));
    // With first 1 and count 2, cells 0, 1, 2 go to 0, 3, 4; places 1 and 2 stay empty.
    for (int c = 0; c < cellCount(); ++c)
        texts[static_cast<std::size_t>(c < first ? c : c + count)] = cell(c);
    rebuild(texts, 0);
}

void PackedRow::copyCellsFrom(const PackedRow& source, int first, int last) {
    checkIndex(first);
    if (last < first)
        return;
    // The common case, whole rows into a master: the block is shared.
    if (first == 0 && isEmptyFrom(last + 1) && source.isEmptyFrom(last + 1)) {
        *this = source;
        return;
    }
    // Cells of the source after `last` do not count, while this row's own cells after it keep
    // their places.
    const int cells = std::max(cellCount(), std::min(source.cellCount(), last + 1));
    std::vector<std::string_view> texts(static_cast<std::size_t>(cells));
    for (int c = 0; c < cells; ++c)
        texts[static_cast<std::size_t>(c)] = (c >= first && c <= last) ? source.cell(c) : cell(c);
    rebuild(texts, 0);
}

std::size_t PackedRow::allocatedBytes() const {
    if (block_ == nullptr)
        return 0;
    return sizeof(Block) + blockBytes(block_->cells, block_->capacity);
}

}  // namespace sv::platform
