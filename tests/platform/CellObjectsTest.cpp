/*
 * Checks the store that keeps the object ids of one grid row by column. A long random run applies
 * each operation both to the store and to a std::map and compares the two after every step. A
 * second test uses the extreme columns and ids, with a shift and a move. Both also check that a
 * single object takes no heap memory.
 */
#include "platform/CellObjects.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>

using sv::platform::CellObjects;
using sv::platform::GridObjectId;
using sv::platform::kNoGridObject;

namespace {

// The plain model the objects of a row must behave like: column -> id.
using ObjectsByColumn = std::map<int, GridObjectId>;

// Looks up columns 0 to 11. An object that shifts have carried further is no longer looked up, but
// still counts in the checks for emptiness and heap use.
void expectSameObjects(const CellObjects& objects, const ObjectsByColumn& ref, int step) {
    for (int col = 0; col < 12; ++col) {
        const auto found = ref.find(col);
        ASSERT_EQ(objects.at(col), found == ref.end() ? kNoGridObject : found->second)
            << "column " << col << " after step " << step;
    }
    ASSERT_EQ(objects.empty(), ref.empty()) << "after step " << step;
    // One object lives in the row itself; only several take heap memory.
    ASSERT_EQ(objects.heapBytes() == 0, ref.size() < 2) << "after step " << step;
}

}  // namespace

// The seed is fixed, so a failure comes back at the same step on each run.
TEST(CellObjects, BehaveLikeAMapOfColumnsToIds) {
    // Random sets, removals, shifts and copies between none, one and several
    // objects; a copy never sees the changes made after it.
    std::mt19937 rng(11);
    const GridObjectId ids[] = {1, 5, -1, INT_MAX, INT_MIN, 0x7654321};
    CellObjects objects;
    CellObjects other;
    ObjectsByColumn ref;
    ObjectsByColumn otherRef;
    for (int step = 0; step < 4000; ++step) {
        const int first = static_cast<int>(rng() % 8);
        const int last = first + static_cast<int>(rng() % 3);
        switch (rng() % 7) {
            case 0:
            case 1: {
                // About one set in five stores kNoGridObject, which must clear the column rather
                // than keep an entry.
                const GridObjectId id = rng() % 5 == 0 ? kNoGridObject : ids[rng() % std::size(ids)];
                objects.set(first, id);
                if (id == kNoGridObject)
                    ref.erase(first);
                else
                    ref[first] = id;
                break;
            }
            case 2:
                objects.erase(first, last);
                // Both ends of the range are included: upper_bound points behind `last`, so its
                // object goes too.
                ref.erase(ref.lower_bound(first), ref.upper_bound(last));
                break;
            case 3: {
                // Columns inserted at `first`, or removed there after their objects went.
                const int by = static_cast<int>(rng() % 3) - 1;
                if (by < 0) {
                    // The object at the removed column goes first; otherwise the one moving down
                    // would land on the same column.
                    objects.erase(first, first);
                    ref.erase(first);
                }
                // Removing column 3 shifts from 4 on by -1, so 4 becomes 3; inserting at 3 shifts
                // from 3 on by 1.
                objects.shift(first + (by < 0 ? 1 : 0), by);
                ObjectsByColumn moved;
                for (const auto& [col, id] : ref)
                    moved[col >= first + (by < 0 ? 1 : 0) ? col + by : col] = id;
                ref = moved;
                break;
            }
            case 4:
                other = objects;
                otherRef = ref;
                break;
            case 5:
                // Columns of the range that are empty in `other` end up empty here as well.
                objects.copyFrom(other, first, last);
                ref.erase(ref.lower_bound(first), ref.upper_bound(last));
                for (auto it = otherRef.lower_bound(first); it != otherRef.upper_bound(last); ++it)
                    ref[it->first] = it->second;
                break;
            case 6:
                std::swap(objects, other);
                std::swap(ref, otherRef);
                break;
        }
        expectSameObjects(objects, ref, step);
        // The other store is checked too, so a change that leaked between copies would show at
        // once.
        expectSameObjects(other, otherRef, step);
    }
}

TEST(CellObjects, KeepAnyColumnAndIdInTheRowItself) {
    CellObjects objects;
    objects.set(INT_MAX, INT_MIN);
    EXPECT_EQ(objects.at(INT_MAX), INT_MIN);
    EXPECT_EQ(objects.heapBytes(), 0u);
    // INT_MAX - (INT_MAX - 3) leaves column 3.
    objects.shift(0, -(INT_MAX - 3));
    EXPECT_EQ(objects.at(3), INT_MIN);
    CellObjects moved(std::move(objects));
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(moved.at(3), INT_MIN);
}
