/*
 * Exercises memory blocks big enough to be mapped, first directly and then through the containers
 * that use them. One test maps and unmaps raw blocks, one drives LargeBlockAllocator through a
 * vector that grows and shrinks, and one reorders and copies a grid with a very long row list.
 */
#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "platform/StringGrid.h"

using sv::platform::LargeBlockAllocator;
using sv::platform::StringGrid;

TEST(LargeBlocks, MappedBlocksAreZeroedAndAlignedToHugePages) {
    // The sizes are less than one 2 MiB page, exactly one, and 5 MiB plus 3 bytes, which ends
    // inside a page.
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{2} << 20, (std::size_t{5} << 20) + 3}) {
        auto* const block = static_cast<unsigned char*>(sv::platform::MapLargeBlock(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::size_t{2} << 20), 0u) << bytes;
        EXPECT_EQ(std::accumulate(block, block + bytes, 0u), 0u) << bytes;
        // Writing the last byte shows that the block is usable to its full requested length.
        block[bytes - 1] = 1;
        sv::platform::UnmapLargeBlock(block, bytes);
    }
}

TEST(LargeBlocks, VectorKeepsItsElementsAcrossTheHeapAndMappedSizes) {
    // Growing one by one crosses from heap blocks to mapped ones, and
    // shrinking back to fit returns to the heap.
    std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> values;
    constexpr std::uint64_t kCount = 1'500'000;
    for (std::uint64_t i = 0; i < kCount; ++i) values.push_back(i * 7);
    // Erasing leaves the capacity alone, so shrink_to_fit is what moves the elements: from at
    // least 12,000,000 bytes down to about 8,000.
    values.erase(values.begin() + 1000, values.end());
    values.shrink_to_fit();
    ASSERT_EQ(values.size(), 1000u);
    for (std::uint64_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], i * 7);
}

TEST(LargeBlocks, GridOfManyRowsSortsAndCopiesWhole) {
    // Enough rows for the grid's row list to be mapped.
    constexpr int kRows = 250'000;
    StringGrid grid(2, kRows + 1);
    for (int row = 1; row <= kRows; ++row) grid.setCell(0, row, std::to_string(kRows - row));
    std::vector<int> reversed(kRows);
    // Filling from the back gives 250000, 249999, ..., 1. Row r held kRows - r, so after the
    // reorder row 1 holds "0" and row r holds r - 1.
    std::iota(reversed.rbegin(), reversed.rend(), 1);
    grid.reorderRows(reversed);
    StringGrid copy(2, 2);
    copy.copyFrom(grid);
    // Shrinking the source before reading shows that the copy doesn't depend on the source's rows.
    grid.setRowCount(2);
    for (int row = 1; row <= kRows; row += 997) ASSERT_EQ(copy.cell(0, row), std::to_string(row - 1));
    EXPECT_EQ(copy.rowCount(), kRows + 1);
}
