#include "platform/PackedRow.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using sv::platform::PackedRow;

namespace {

// The plain model a packed row must behave like.
using Reference = std::vector<std::string>;

std::string cellOf(const Reference& ref, int col) {
    return col < static_cast<int>(ref.size()) ? ref[static_cast<std::size_t>(col)] : std::string();
}

void expectSame(const PackedRow& row, const Reference& ref, int step) {
    for (int c = 0; c < static_cast<int>(ref.size()) + 2; ++c)
        ASSERT_EQ(row.cell(c), cellOf(ref, c)) << "column " << c << " after step " << step;
}

}  // namespace

TEST(PackedRow, BehavesLikeAListOfStrings) {
    // Random writes, in-place growth and shrinking, inserts, removals and copies
    // against a vector of strings; offsets must never drift.
    std::mt19937 rng(7);
    const auto randomText = [&] {
        static const std::string pool = "abc\r\n\xC3\xA9xyz0123456789";
        std::string text(rng() % 3 == 0 ? 0 : rng() % 40, ' ');
        for (char& ch : text) ch = pool[rng() % pool.size()];
        return text;
    };
    PackedRow row;
    PackedRow other;
    Reference ref;
    Reference otherRef;
    for (int step = 0; step < 3000; ++step) {
        const int col = static_cast<int>(rng() % 12);
        const int count = 1 + static_cast<int>(rng() % 3);
        switch (rng() % 8) {
            case 0:
            case 1:
            case 2: {
                const std::string text = randomText();
                row.setCell(col, text, static_cast<int>(rng() % 10));
                if (ref.size() <= static_cast<std::size_t>(col))
                    ref.resize(static_cast<std::size_t>(col) + 1);
                ref[static_cast<std::size_t>(col)] = text;
                break;
            }
            case 3:
                row.insertCells(col, count);
                if (col < static_cast<int>(ref.size()))
                    ref.insert(ref.begin() + col, static_cast<std::size_t>(count), std::string());
                break;
            case 4:
                row.removeCells(col, count);
                if (col < static_cast<int>(ref.size()))
                    ref.erase(ref.begin() + col,
                              ref.begin() + std::min<int>(col + count, static_cast<int>(ref.size())));
                break;
            case 5: {
                const int last = col + count;
                row.copyCellsFrom(other, col, last);
                for (int c = col; c <= last; ++c) {
                    if (ref.size() <= static_cast<std::size_t>(c))
                        ref.resize(static_cast<std::size_t>(c) + 1);
                    ref[static_cast<std::size_t>(c)] = cellOf(otherRef, c);
                }
                break;
            }
            case 6: {
                const std::string text = randomText();
                other.setCell(col, text);
                if (otherRef.size() <= static_cast<std::size_t>(col))
                    otherRef.resize(static_cast<std::size_t>(col) + 1);
                otherRef[static_cast<std::size_t>(col)] = text;
                break;
            }
            default: {
                const PackedRow copy(row);  // a compact copy reads the same
                expectSame(copy, ref, step);
                row = copy;
                break;
            }
        }
        expectSame(row, ref, step);
    }
}

TEST(PackedRow, EmptyRowsCostNothing) {
    PackedRow row;
    EXPECT_EQ(row.allocatedBytes(), 0u);
    row.setCell(5, "");
    EXPECT_EQ(row.allocatedBytes(), 0u) << "writing an empty text to an empty row allocates nothing";
    const std::vector<std::string_view> texts = {"a", "", ""};
    row.assign(texts);
    EXPECT_EQ(row.cellCount(), 1) << "trailing empty cells take no room";
    EXPECT_THROW((void)row.cell(-1), std::out_of_range);
}
