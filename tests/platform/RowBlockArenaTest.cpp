/*
 * Follows the memory mappings behind rows that are built while a RowBlockArena::Scope is alive.
 * Rows built in a scope take their blocks from its mapping, and copies share those blocks. A
 * mapping lives until its last block is released and, if it is still being filled, until its scope
 * ends. The tests watch this through the change in liveChunks while they release rows in chosen
 * orders, after the scope, on several threads and with nested scopes.
 */
#include "platform/RowBlockArena.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/PackedRow.h"

using sv::platform::PackedRow;
using sv::platform::RowBlockArena;

namespace {

// Mappings made (positive) or given back since the test began.
class MappingCount {
  public:
    // Both counts are cast to long before subtracting so that a drop below the start gives a
    // negative number instead of wrapping round.
    long change() const { return static_cast<long>(RowBlockArena::liveChunks()) - static_cast<long>(start_); }

  private:
    // Taken at construction, so the object must be created before the first scope of a test;
    // mappings already alive then cancel out.
    std::size_t start_ = RowBlockArena::liveChunks();
};

PackedRow rowOf(const std::vector<std::string>& texts) {
    // The views borrow from texts, often a temporary of the caller, so they serve only for the
    // assign call; the row is read long after that.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    PackedRow row;
    row.assign(views);
    return row;
}

void expectRowHolds(const PackedRow& row, const std::vector<std::string>& texts, const std::string& what) {
    for (std::size_t c = 0; c < texts.size() + 2; ++c)
        ASSERT_EQ(row.cell(static_cast<int>(c)), c < texts.size() ? texts[c] : "") << what << ", cell " << c;
}

}  // namespace

TEST(RowBlockArena, RowsOfAScopeReadBackAndOutliveIt) {
    const std::vector<std::vector<std::string>> rows = {
        {"Artist", "Title", "", "1999", "", ""},
        {"x"},
        {"", "", ""},                                                   // holds no text, so no block
        {std::string(40'000, 'a'), std::string(30'000, 'b'), "c", ""},  // offsets of four bytes
        {"", "\xC3\xA9t\xC3\xA9", std::string(1, '\0')},
    };
    const MappingCount mappings;
    std::vector<PackedRow> built;
    std::vector<PackedRow> copies;
    {
        const RowBlockArena::Scope scope(0);
        for (const auto& texts : rows) built.push_back(rowOf(texts));
        EXPECT_EQ(mappings.change(), 1);
        copies = built;
    }
    EXPECT_EQ(mappings.change(), 1) << "the rows still hold the mapping";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        expectRowHolds(built[r], rows[r], "row " + std::to_string(r));
        // Row 2 has nothing but empty texts and so no block, which leaves it nothing to share with
        // its copy.
        EXPECT_EQ(built[r].sharesTextsWith(copies[r]), r != 2);
    }
    EXPECT_TRUE(built[2].isEmpty());
    EXPECT_EQ(built[2].cellCount(), 0);

    // A write gives the written row a block of its own; its copy keeps the old texts.
    built[0].setCell(1, "A much longer title than the block has room for");
    // The 30,000 bytes are fewer than the 40,000 they replace, but the block is shared with the
    // copy, so the write must still go to a new one.
    built[3].setCell(0, std::string(30'000, 'b'));
    expectRowHolds(copies[0], rows[0], "copy of row 0");
    expectRowHolds(copies[3], rows[3], "copy of row 3");
    EXPECT_EQ(built[0].cell(1), "A much longer title than the block has room for");
    EXPECT_EQ(built[3].cell(0), std::string(30'000, 'b'));

    // The mapping goes with the last block it holds, and only then.
    copies.clear();
    // Rows 0 and 3 moved to blocks of their own and row 2 never had one, so releasing these can't
    // free the mapping. After row 1 goes, row 4 still holds it, and clearing the vector releases
    // that last block.
    for (std::size_t r : {0, 3, 2, 1}) {
        EXPECT_EQ(mappings.change(), 1) << "before releasing row " << r;
        built[r] = {};
    }
    EXPECT_EQ(mappings.change(), 1);
    built.clear();
    EXPECT_EQ(mappings.change(), 0);
}

TEST(RowBlockArena, EachMappingGoesWithItsLastRow) {
    // Rows of about 1 KiB until a third mapping opens; every row remembers
    // which mapping it went to.
    const MappingCount mappings;
    const auto textOf = [](std::size_t r) {
        return std::to_string(r) + std::string(1000, static_cast<char>('a' + r % 26));
    };
    std::vector<PackedRow> rows;
    std::vector<long> mappingOf;
    // Kept in an optional so that the scope can be ended in the middle of the test while rows are
    // still alive.
    std::optional<RowBlockArena::Scope> scope(std::in_place, 0);
    // Goes on to a full hundred after the third mapping opens, so that mapping usually holds
    // several rows. The check for an empty list must come first, as back() needs an element.
    while (mappingOf.empty() || mappingOf.back() < 3 || rows.size() % 100 != 0) {
        rows.push_back(rowOf({"", textOf(rows.size()), "end"}));
        // No mapping is given back while rows are added, so the count right after a row is built
        // is the number of the mapping it went to: 1, 2 or 3.
        mappingOf.push_back(mappings.change());
    }
    // Also makes sure that filling up to the hundred has not opened a fourth mapping, which
    // releaseRowsOf(3) would not empty.
    ASSERT_EQ(mappings.change(), 3);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].cell(1), textOf(r)) << "row " << r;
        ASSERT_EQ(rows[r].cell(2), "end") << "row " << r;
    }
    const auto releaseRowsOf = [&](long mapping) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (mappingOf[r] == mapping)
                rows[r] = {};
    };

    releaseRowsOf(1);
    EXPECT_EQ(mappings.change(), 2) << "a mapping the arena has left goes with its last row";
    releaseRowsOf(3);
    EXPECT_EQ(mappings.change(), 2) << "the mapping being filled stays while the scope lives";
    scope.reset();
    EXPECT_EQ(mappings.change(), 1) << "and goes when the scope ends empty";
    // The rows of the second mapping must still read whole after the mappings opened before and
    // after it are gone.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (mappingOf[r] == 2) {
            ASSERT_EQ(rows[r].cell(1), textOf(r)) << "row " << r;
        }
    }
    releaseRowsOf(2);
    EXPECT_EQ(mappings.change(), 0);
}

TEST(RowBlockArena, CopiesReleasedOnOtherThreads) {
    const MappingCount mappings;
    std::vector<PackedRow> rows;
    {
        const RowBlockArena::Scope scope(0);
        for (int r = 0; r < 1000; ++r) rows.push_back(rowOf({"row", std::to_string(r)}));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([copies = rows]() mutable {
            // Each thread reads a row before releasing it, while the other threads and the main
            // one release copies of the same block. ADD_FAILURE doesn't leave the loop, so the
            // remaining rows are still checked and released.
            for (std::size_t r = 0; r < copies.size(); ++r) {
                if (copies[r].cell(1) != std::to_string(r))
                    ADD_FAILURE() << "row " << r << " reads " << copies[r].cell(1);
                copies[r] = {};
            }
        });
    rows.clear();
    // Joining must come before the count, since a running thread may still hold blocks.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mappings.change(), 0) << "whichever thread let go last gave the mapping back";
}

TEST(RowBlockArena, RowsOutsideAScopeAndInNestedOnes) {
    const MappingCount mappings;
    PackedRow before = rowOf({"before"});
    EXPECT_EQ(mappings.change(), 0) << "no scope, no mapping";
    PackedRow outer;
    PackedRow inner;
    PackedRow outerAgain;
    {
        const RowBlockArena::Scope outerScope(0);
        outer = rowOf({"outer"});
        {
            const RowBlockArena::Scope innerScope(0);
            inner = rowOf({"inner"});
            EXPECT_EQ(mappings.change(), 2) << "an inner scope fills a mapping of its own";
        }
        // Goes into the mapping the outer scope already had open, so the count stays at 2.
        outerAgain = rowOf({"outer", "again"});
        EXPECT_EQ(mappings.change(), 2) << "the outer arena is current again";
    }
    // Built after both scopes have ended, so it adds no mapping, just like the row built before
    // them.
    PackedRow after = rowOf({"after"});
    EXPECT_EQ(mappings.change(), 2);
    EXPECT_EQ(before.cell(0), "before");
    EXPECT_EQ(outer.cell(0), "outer");
    EXPECT_EQ(inner.cell(0), "inner");
    EXPECT_EQ(outerAgain.cell(1), "again");
    EXPECT_EQ(after.cell(0), "after");
    // The inner mapping had one row and goes with it. The outer one is shared by outer and
    // outerAgain, so both must be released before the count returns to 0.
    inner = {};
    EXPECT_EQ(mappings.change(), 1);
    outer = {};
    outerAgain = {};
    EXPECT_EQ(mappings.change(), 0);
}
