#pragma once
// The texts of one grid row in a single allocation: a small header, the end
// offset of every cell and then all cell bytes back to back. A catalog of
// 100,000 rows x 26 columns would otherwise hold 2.6 million std::string
// objects; packed, a row costs one allocation and four bytes per cell.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace sv::platform {

class PackedRow {
  public:
    PackedRow() = default;
    PackedRow(const PackedRow& other);
    PackedRow& operator=(const PackedRow& other);
    PackedRow(PackedRow&&) noexcept = default;
    PackedRow& operator=(PackedRow&&) noexcept = default;

    // Cells at or beyond cellCount() are empty.
    int cellCount() const { return block_ ? static_cast<int>(block_[kCountWord]) : 0; }
    std::string_view cell(int col) const;
    bool isEmpty() const { return textBytes() == 0; }
    // True when every cell from `col` on is empty.
    bool isEmptyFrom(int col) const { return col >= cellCount() || start(col) == textBytes(); }

    // `minCells` lets a fresh row reserve the grid's columns at once, so that
    // filling it cell by cell does not rebuild the offsets every time.
    void setCell(int col, std::string_view text, int minCells = 0);
    // The row holds exactly these texts afterwards.
    void assign(std::span<const std::string_view> texts);
    void clear() { block_.reset(); }

    // Cells move with their neighbours when columns come and go.
    void insertCells(int first, int count);
    void removeCells(int first, int count);

    // Replaces cells [first, last] by those of `source`; the others stay.
    void copyCellsFrom(const PackedRow& source, int first, int last);

    std::size_t allocatedBytes() const;

  private:
    static constexpr std::size_t kCountWord = 0;
    static constexpr std::size_t kCapacityWord = 1;
    static constexpr std::size_t kHeaderWords = 2;

    std::uint32_t end(int col) const { return block_[kHeaderWords + static_cast<std::size_t>(col)]; }
    std::uint32_t start(int col) const { return col == 0 ? 0 : end(col - 1); }
    std::uint32_t textBytes() const { return cellCount() == 0 ? 0 : end(cellCount() - 1); }
    char* text() const;
    bool owns(std::string_view text) const;

    // Builds a new block from a list of texts; `slack` extra bytes of capacity.
    void rebuild(std::span<const std::string_view> texts, std::size_t slack);

    std::unique_ptr<std::uint32_t[]> block_;
};

}  // namespace sv::platform
