#pragma once
// The attached objects of one grid row's cells. Nearly every row holds none
// or one (a rating picture), so one object lives in the row's own word; only
// a row with several holds a list on the heap. A million rating pictures
// thus cost no allocation.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sv::platform {

// The attached object of a cell is a number the program gives meaning to (a
// picture such as the rating stars, drawn by the view's picture provider).
using GridObjectId = std::int32_t;
constexpr GridObjectId kNoGridObject = 0;

class CellObjects {
  public:
    struct Entry {
        int col;
        GridObjectId id;
    };

    CellObjects() = default;
    CellObjects(const CellObjects& other);
    CellObjects& operator=(const CellObjects& other);
    CellObjects(CellObjects&& other) noexcept : word_(other.word_) { other.word_ = 0; }
    CellObjects& operator=(CellObjects&& other) noexcept;
    ~CellObjects() { release(); }

    bool empty() const { return word_ == 0; }
    GridObjectId at(int col) const;
    // kNoGridObject removes the cell's object. `col` is not negative.
    void set(int col, GridObjectId id);
    void erase(int firstCol, int lastCol);
    // The objects of columns from `fromCol` on move by `by` columns.
    void shift(int fromCol, int by);
    // The columns [firstCol, lastCol] take the objects `source` has there.
    void copyFrom(const CellObjects& source, int firstCol, int lastCol);
    // Bytes held on the heap (none for one object).
    std::size_t heapBytes() const;

  private:
    static_assert(sizeof(std::uintptr_t) == 8, "one object takes a column and an id in one word");
    // 0: no object. Low bit set: one object, its column in bits 1 to 31 and
    // its id in bits 32 to 63. Otherwise the address of a list of two or more.
    static constexpr std::uintptr_t kOneObject = 1;

    bool holdsOne() const { return (word_ & kOneObject) != 0; }
    Entry one() const;
    std::vector<Entry>* list() const;
    void holdOne(Entry entry);
    // Takes the entries left, as none, one or a list.
    void hold(std::vector<Entry> entries);
    void release() noexcept;

    std::uintptr_t word_ = 0;
};

}  // namespace sv::platform
