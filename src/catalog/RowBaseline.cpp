/*
 * Remembers, in one cell of each row, hashes of the row's cells and of its file's identity, so
 * that later edits and a replaced file can be noticed. KeepRowBaseline writes the whole record,
 * and the two narrower Keep functions refresh one part of an existing one. ChangedCellsOf and
 * IsFileAsTaken compare it with the present state.
 */
#include "catalog/RowBaseline.h"

#include <cstring>
#include <string_view>

#include "platform/SafeFile.h"

namespace sv {
namespace {

using platform::FileIdentity;
using platform::StringGrid;

// Eight bytes of the file's identity, then eight per covered cell.
constexpr size_t HashSize = sizeof(uint64_t);

// Passing an earlier result as `hash` continues it, as CellHash does. The cast keeps bytes from
// 0x80 up from being sign-extended into the upper bits.
uint64_t HashBytes(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// 0 stands for "no identity"; a real one never hashes to it in practice.
uint64_t IdentityHash(const std::optional<FileIdentity>& file) {
    if (!file)
        return 0;
    // Equal-sized fields leave no padding, whose undefined bytes would otherwise enter the hash.
    const uint64_t fields[] = {file->device, file->inode, file->size,
                               static_cast<uint64_t>(file->modifiedSeconds),
                               static_cast<uint64_t>(file->modifiedNanoseconds)};
    const uint64_t hash = HashBytes(std::string_view(reinterpret_cast<const char*>(fields), sizeof fields));
    return hash == 0 ? 1 : hash;
}

uint64_t CellHash(const StringGrid& grid, int col, int row) {
    // The length first, so that no text is mistaken for another.
    const std::string_view text = grid.cellView(col, row);
    const uint64_t size = text.size();
    return HashBytes(text, HashBytes(std::string_view(reinterpret_cast<const char*>(&size), sizeof size)));
}

// One slot for the identity and one for each column 0 to last: with last = 24 that is 26 slots,
// 208 bytes.
size_t BaselineSize(RowBaselineLayout layout) {
    return HashSize * static_cast<size_t>(layout.last + 2);
}

uint64_t HashAt(std::string_view baseline, size_t index) {
    uint64_t hash = 0;
    std::memcpy(&hash, baseline.data() + index * HashSize, HashSize);
    return hash;
}

void PutHash(std::string& baseline, size_t index, uint64_t hash) {
    std::memcpy(baseline.data() + index * HashSize, &hash, HashSize);
}

std::string_view Baseline(const StringGrid& grid, int row, RowBaselineLayout layout) {
    const std::string_view baseline = grid.cellView(layout.at, row);
    // A cell of any other size counts as no baseline.
    return baseline.size() == BaselineSize(layout) ? baseline : std::string_view();
}

}  // namespace

// layout.at must lie beyond layout.last, or storing the record would change a cell it has just
// hashed.
void KeepRowBaseline(StringGrid& grid, int row, RowBaselineLayout layout,
                     const std::optional<FileIdentity>& file) {
    std::string baseline(BaselineSize(layout), '\0');
    PutHash(baseline, 0, IdentityHash(file));
    for (int col = 0; col <= layout.last; ++col)
        PutHash(baseline, static_cast<size_t>(col) + 1, CellHash(grid, col, row));
    grid.setCell(layout.at, row, baseline);
}

void KeepCellBaseline(StringGrid& grid, int row, RowBaselineLayout layout, int col) {
    // Copied, because setCell replaces the text the view points into.
    std::string baseline(Baseline(grid, row, layout));
    // Column -1 would land in slot 0 and overwrite the identity.
    if (baseline.empty() || col < 0 || col > layout.last)
        return;
    PutHash(baseline, static_cast<size_t>(col) + 1, CellHash(grid, col, row));
    grid.setCell(layout.at, row, baseline);
}

void KeepFileIdentity(StringGrid& grid, int row, RowBaselineLayout layout,
                      const std::optional<FileIdentity>& file) {
    std::string baseline(Baseline(grid, row, layout));
    if (baseline.empty())
        return;
    // The cell hashes stay, so edits not yet taken over still show as changed.
    PutHash(baseline, 0, IdentityHash(file));
    grid.setCell(layout.at, row, baseline);
}

ChangedCells ChangedCellsOf(const StringGrid& grid, int row, RowBaselineLayout layout) {
    const std::string_view baseline = Baseline(grid, row, layout);
    ChangedCells changed;
    // Without a baseline every covered column counts as changed.
    for (int col = 0; col <= layout.last; ++col)
        changed[static_cast<size_t>(col)] =
            baseline.empty() || HashAt(baseline, static_cast<size_t>(col) + 1) != CellHash(grid, col, row);
    return changed;
}

bool IsFileAsTaken(const StringGrid& grid, int row, RowBaselineLayout layout, const std::string& path) {
    const std::string_view baseline = Baseline(grid, row, layout);
    // With no identity on record there is nothing to contradict, so the file passes.
    if (baseline.empty() || HashAt(baseline, 0) == 0)
        return true;
    return HashAt(baseline, 0) == IdentityHash(platform::identityOfFile(path));
}

}  // namespace sv
