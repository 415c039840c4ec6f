/*
 * Packs a row's column and object pairs into one 64-bit word: zero, a single tagged entry, or the
 * address of a heap vector the instance owns. The tag can share the word because a vector's
 * address is even. Changes go through erase and hold, which pick the form by how many entries
 * remain. A list is unsorted, so lookups scan it.
 */
#include "platform/CellObjects.h"

#include <algorithm>
#include <utility>

namespace sv::platform {

CellObjects::CellObjects(const CellObjects& other) {
    if (other.holdsOne())
        word_ = other.word_;
    else if (other.word_ != 0)
        word_ = reinterpret_cast<std::uintptr_t>(new std::vector<Entry>(*other.list()));
}

CellObjects& CellObjects::operator=(const CellObjects& other) {
    // The copy is complete before the move assignment releases the old list, so a failed
    // allocation leaves this row as it was.
    if (this != &other)
        *this = CellObjects(other);
    return *this;
}

CellObjects& CellObjects::operator=(CellObjects&& other) noexcept {
    if (this != &other) {
        release();
        word_ = std::exchange(other.word_, 0);
    }
    return *this;
}

CellObjects::Entry CellObjects::one() const {
    // Column 3 with id 5 is the word 0x500000007; shifted by one it is 0x280000003, and the mask
    // drops the id's low bit, which landed in bit 31.
    return {static_cast<int>((word_ >> 1) & 0x7FFFFFFFu), static_cast<GridObjectId>(word_ >> 32)};
}

std::vector<CellObjects::Entry>* CellObjects::list() const {
    return reinterpret_cast<std::vector<Entry>*>(word_);
}

void CellObjects::holdOne(Entry entry) {
    word_ = (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(entry.id)) << 32) |
            (static_cast<std::uintptr_t>(entry.col) << 1) | kOneObject;
}

void CellObjects::hold(std::vector<Entry> entries) {
    release();
    if (entries.size() == 1)
        holdOne(entries.front());
    else if (!entries.empty())
        word_ = reinterpret_cast<std::uintptr_t>(new std::vector<Entry>(std::move(entries)));
}

void CellObjects::release() noexcept {
    if (word_ != 0 && !holdsOne())
        delete list();
    word_ = 0;
}

GridObjectId CellObjects::at(int col) const {
    if (holdsOne())
        return one().col == col ? one().id : kNoGridObject;
    if (word_ != 0)
        for (const Entry& entry : *list())
            if (entry.col == col)
                return entry.id;
    return kNoGridObject;
}

void CellObjects::set(int col, GridObjectId id) {
    // Clearing the column first keeps it from appearing twice. Replacing column 5 in a list of 2
    // and 5 shrinks it to the word, then builds a list again.
    erase(col, col);
    if (id == kNoGridObject)
        return;
    if (word_ == 0)
        holdOne({col, id});
    else if (holdsOne())
        hold({one(), {col, id}});
    else
        list()->push_back({col, id});
}

void CellObjects::erase(int firstCol, int lastCol) {
    const auto inRange = [&](const Entry& entry) { return entry.col >= firstCol && entry.col <= lastCol; };
    if (holdsOne()) {
        if (inRange(one()))
            word_ = 0;
        return;
    }
    if (word_ == 0)
        return;
    std::vector<Entry>& entries = *list();
    std::erase_if(entries, inRange);
    // A list keeps two or more; fewer go back into the word.
    if (entries.size() < 2) {
        // hold deletes the vector `entries` refers to, so what remains is moved out first.
        std::vector<Entry> left = std::move(entries);
        hold(std::move(left));
    }
}

void CellObjects::shift(int fromCol, int by) {
    if (holdsOne()) {
        Entry entry = one();
        if (entry.col >= fromCol)
            holdOne({entry.col + by, entry.id});
    } else if (word_ != 0) {
        for (Entry& entry : *list())
            if (entry.col >= fromCol)
                entry.col += by;
    }
}

void CellObjects::copyFrom(const CellObjects& source, int firstCol, int lastCol) {
    // Columns where the source has nothing must end up empty, not keep their old object.
    erase(firstCol, lastCol);
    const auto take = [&](const Entry& entry) {
        if (entry.col >= firstCol && entry.col <= lastCol)
            set(entry.col, entry.id);
    };
    if (source.holdsOne())
        take(source.one());
    else if (source.word_ != 0)
        for (const Entry& entry : *source.list()) take(entry);
}

std::size_t CellObjects::heapBytes() const {
    if (word_ == 0 || holdsOne())
        return 0;
    return sizeof(std::vector<Entry>) + list()->capacity() * sizeof(Entry);
}

}  // namespace sv::platform
