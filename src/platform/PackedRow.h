#pragma once
// The texts of one grid row in a single allocation: a small header, the end
// offset of every cell and then all cell bytes back to back. A catalog of
// 1,000,000 rows x 26 columns would otherwise hold 26 million std::string
// objects; packed, a row costs one allocation and two bytes per cell (four in
// a row of more than 64 KiB of text).
//
// Copies share the block and a write gives the written row a block of its
// own, so the catalog's view and its master copy hold every unchanged row
// once. The sharing count is atomic: a copy may be read or dropped on another
// thread than the one that made it.
//
// Rows built while a catalog is read take their blocks from the reader's
// `RowBlockArena`; a row written afterwards gets a block of its own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sv::platform {

class PackedRow {
  public:
    PackedRow() = default;
    PackedRow(const PackedRow& other) noexcept;
    PackedRow& operator=(const PackedRow& other) noexcept;
    PackedRow(PackedRow&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    PackedRow& operator=(PackedRow&& other) noexcept;
    ~PackedRow() { release(); }

    // Cells at or beyond cellCount() are empty.
    int cellCount() const { return block_ ? static_cast<int>(block_->cells) : 0; }
    std::string_view cell(int col) const;
    bool isEmpty() const { return textBytes() == 0; }
    // One past the last cell with text.
    int usedCellCount() const;
    // True when every cell from `col` on is empty.
    bool isEmptyFrom(int col) const { return col >= cellCount() || start(col) == textBytes(); }
    // Whether both rows hold the very same block (a copy not written since).
    bool sharesTextsWith(const PackedRow& other) const { return block_ && block_ == other.block_; }
    // Asks for the block ahead of a copy: a pass sharing many rows otherwise
    // waits for each block from memory in turn, as every share is a locked write.
    void prefetchForCopy() const {
        if (block_)
            __builtin_prefetch(block_, 1);
    }

    // `minCells` lets a fresh row reserve the grid's columns at once, so that
    // filling it cell by cell does not rebuild the offsets every time.
    void setCell(int col, std::string_view text, int minCells = 0);
    // The row holds exactly these texts afterwards.
    void assign(std::span<const std::string_view> texts);
    void clear() { release(); }

    // Cells move with their neighbours when columns come and go.
    void insertCells(int first, int count);

    // Replaces cells [first, last] by those of `source`; the others stay.
    void copyCellsFrom(const PackedRow& source, int first, int last);

    // The bytes of the block, whether or not another row shares it.
    std::size_t allocatedBytes() const;

  private:
    // The block's header; the offsets and then the text follow it.
    struct Block {
        // The rows sharing the block; the top bits give the size of the arena
        // mapping holding it (found from the address), 0 for a block of its own.
        std::atomic<std::uint32_t> refs;
        std::uint32_t cells;
        // Room for text bytes. Up to 65,535 an offset takes two bytes.
        std::uint32_t capacity;
    };

    std::uint32_t end(int col) const;
    std::uint32_t start(int col) const { return col == 0 ? 0 : end(col - 1); }
    std::uint32_t textBytes() const { return cellCount() == 0 ? 0 : end(cellCount() - 1); }
    char* text() const;
    bool owns(std::string_view text) const;
    bool shared() const;
    void release() noexcept;

    // Builds a new block from a list of texts; `slack` extra bytes of capacity.
    void rebuild(std::span<const std::string_view> texts, std::size_t slack);

    Block* block_ = nullptr;
};

}  // namespace sv::platform
