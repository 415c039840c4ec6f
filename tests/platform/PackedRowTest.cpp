/*
 * Holds PackedRow to the behaviour of a plain vector of strings, then looks at its storage. The
 * random test applies each change to a row and to its reference and compares them after each step,
 * along with an older copy that must stay as it was. The other tests cover when copies stop
 * sharing their texts, rows whose text passes the limit of two-byte offsets, and rows that need no
 * memory at all.
 */
#include "platform/PackedRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using sv::platform::PackedRow;

namespace {

// The plain model a packed row must behave like.
using Reference = std::vector<std::string>;

// Columns past the end read as empty, the rule the packed row must follow too.
std::string cellOf(const Reference& ref, int col) {
    return col < static_cast<int>(ref.size()) ? ref[static_cast<std::size_t>(col)] : std::string();
}

// Reads two columns beyond the reference to cover the area past the end. A failed ASSERT leaves
// just this function, so the calling test goes on to its next step.
void expectSame(const PackedRow& row, const Reference& ref, int step) {
    for (int c = 0; c < static_cast<int>(ref.size()) + 2; ++c)
        ASSERT_EQ(row.cell(c), cellOf(ref, c)) << "column " << c << " after step " << step;
}

}  // namespace

TEST(PackedRow, BehavesLikeAListOfStrings) {
    // Random writes, in-place growth and shrinking, inserts, removals and copies
    // against a vector of strings; offsets must never drift, and a copy never
    // sees the writes made after it.
    std::mt19937 rng(7);
    // About a third of the texts are empty, the rest have 0 to 39 bytes. Bytes are drawn singly,
    // so line breaks occur and the two bytes of é can be parted: the row must keep arbitrary
    // bytes, not just valid UTF-8.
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
    // A copy taken now and then, which the later writes must leave alone.
    PackedRow kept;
    Reference keptRef;
    for (int step = 0; step < 3000; ++step) {
        const int col = static_cast<int>(rng() % 12);
        const int count = 1 + static_cast<int>(rng() % 3);
        switch (rng() % 8) {
            case 0:
            case 1:
            case 2: {
                const std::string text = randomText();
                // The last argument varies from 0 to 9 but has no counterpart in the reference, so
                // it must not affect what the cells read.
                row.setCell(col, text, static_cast<int>(rng() % 10));
                if (ref.size() <= static_cast<std::size_t>(col))
                    ref.resize(static_cast<std::size_t>(col) + 1);
                ref[static_cast<std::size_t>(col)] = text;
                break;
            }
            case 3:
                row.insertCells(col, count);
                // Inserting at or past the end leaves the reference alone, since the cells there
                // read empty anyway: with 3 cells, an insert at column 5 changes nothing visible.
                if (col < static_cast<int>(ref.size()))
                    ref.insert(ref.begin() + col, static_cast<std::size_t>(count), std::string());
                break;
            case 5: {
                const int last = col + count;
                row.copyCellsFrom(other, col, last);
                // The range includes its last column: column 4 with a count of 3 copies the four
                // cells 4 to 7. Cells the other row lacks are copied as empty and must wipe what
                // stood here.
                for (int c = col; c <= last; ++c) {
                    if (ref.size() <= static_cast<std::size_t>(c))
                        ref.resize(static_cast<std::size_t>(c) + 1);
                    ref[static_cast<std::size_t>(c)] = cellOf(otherRef, c);
                }
                break;
            }
            case 6: {
                const std::string text = randomText();
                // Only the other row is written here, so the comparison of row after the switch
                // also shows that cells copied from it earlier don't change with it.
                other.setCell(col, text);
                if (otherRef.size() <= static_cast<std::size_t>(col))
                    otherRef.resize(static_cast<std::size_t>(col) + 1);
                otherRef[static_cast<std::size_t>(col)] = text;
                break;
            }
            default: {
                const PackedRow copy(row);  // a copy reads the same
                expectSame(copy, ref, step);
                // Assigns the row a copy of itself, which must leave its texts unchanged, and then
                // renews the kept copy and its reference together so that they describe the same
                // moment.
                row = copy;
                kept = row;
                keptRef = ref;
                break;
            }
        }
        expectSame(row, ref, step);
        expectSame(kept, keptRef, step);
    }
}

TEST(PackedRow, CopiesShareTheirTextsUntilOneIsWritten) {
    // Every kind of write to either side leaves the other as it was.
    const std::vector<std::string_view> texts = {"Artist", "Title", "", "1999"};
    const std::function<void(PackedRow&)> writes[] = {
        [](PackedRow& row) { row.setCell(1, "Other"); },  // fits in place
        [](PackedRow& row) { row.setCell(1, std::string(300, 'x')); },
        [](PackedRow& row) { row.setCell(9, "far right"); },
        [](PackedRow& row) { row.insertCells(0, 2); },
        [](PackedRow& row) { row.clear(); },
        [](PackedRow& row) {
            PackedRow other;
            other.setCell(0, "from elsewhere");
            row.copyCellsFrom(other, 0, 0);
        },
    };
    for (std::size_t w = 0; w < std::size(writes); ++w) {
        // Each write is tried on the copy and on the original, since either side may be the one
        // that has to part from the shared texts.
        for (const bool writeTheCopy : {true, false}) {
            PackedRow row;
            row.assign(texts);
            PackedRow copy(row);
            EXPECT_TRUE(copy.sharesTextsWith(row));
            writes[w](writeTheCopy ? copy : row);
            const PackedRow& untouched = writeTheCopy ? row : copy;
            // Sharing must end even for "Other" over "Title", which has the same five bytes of
            // length: writing in place would change both rows.
            EXPECT_FALSE(copy.sharesTextsWith(row)) << "write " << w;
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(untouched.cell(c), texts[static_cast<std::size_t>(c)])
                    << "write " << w << ", cell " << c;
        }
    }
}

TEST(PackedRow, RowsOfMoreThan64KiBKeepTheirOffsets) {
    // Offsets take two bytes up to 65,535 bytes of text and four beyond: a
    // row grows past that and shrinks back.
    PackedRow row;
    Reference ref(5);
    // Written in turn to the five columns, these bring the total to 20,000, 50,000 and then 90,000
    // bytes, past the limit. It peaks at 140,010 and stays above 65,535 until the last write,
    // which leaves 2 + 3 + 5 + 7 + 0 = 17.
    const std::size_t sizes[] = {20'000, 30'000, 40'000, 10, 0, 70'000, 3, 5, 7, 0, 2};
    for (std::size_t step = 0; step < std::size(sizes); ++step) {
        const int col = static_cast<int>(step % ref.size());
        ref[static_cast<std::size_t>(col)] = std::string(sizes[step], static_cast<char>('a' + step));
        row.setCell(col, ref[static_cast<std::size_t>(col)]);
        expectSame(row, ref, static_cast<int>(step));
        const PackedRow copy(row);
        expectSame(copy, ref, static_cast<int>(step));
    }
    // Assigns all cells at once over a row that has been through both offset sizes. The views
    // point into ref, which must stay unchanged until assign is done; step -1 marks this check in
    // a failure message.
    std::vector<std::string_view> views(ref.begin(), ref.end());
    row.assign(views);
    expectSame(row, ref, -1);
}

TEST(PackedRow, EmptyRowsCostNothing) {
    PackedRow row;
    EXPECT_EQ(row.allocatedBytes(), 0u);
    row.setCell(5, "");
    EXPECT_EQ(row.allocatedBytes(), 0u) << "writing an empty text to an empty row allocates nothing";
    const std::vector<std::string_view> texts = {"a", "", ""};
    row.assign(texts);
    EXPECT_EQ(row.cellCount(), 1) << "trailing empty cells take no room";
    // A negative column throws, unlike a column past the end, which reads as empty.
    EXPECT_THROW((void)row.cell(-1), std::out_of_range);
}
