#include "platform/PackedRow.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace sv::platform {
namespace {

std::size_t wordsFor(std::size_t cells, std::size_t capacity) {
    return 2 + cells + (capacity + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
}

void checkIndex(int col) {
    if (col < 0)
        throw std::out_of_range("negative grid column");
}

}  // namespace

PackedRow::PackedRow(const PackedRow& other) {
    if (other.block_ == nullptr)
        return;
    // A compact copy: the slack kept for in-place growth is left behind.
    const auto cells = static_cast<std::size_t>(other.cellCount());
    const std::uint32_t bytes = other.textBytes();
    block_ = std::make_unique<std::uint32_t[]>(wordsFor(cells, bytes));
    std::memcpy(block_.get(), other.block_.get(), (kHeaderWords + cells) * sizeof(std::uint32_t));
    block_[kCapacityWord] = bytes;
    if (bytes > 0)
        std::memcpy(text(), other.text(), bytes);
}

PackedRow& PackedRow::operator=(const PackedRow& other) {
    if (this != &other)
        *this = PackedRow(other);
    return *this;
}

char* PackedRow::text() const {
    return reinterpret_cast<char*>(block_.get() + kHeaderWords + static_cast<std::size_t>(cellCount()));
}

std::string_view PackedRow::cell(int col) const {
    checkIndex(col);
    if (col >= cellCount())
        return {};
    return {text() + start(col), end(col) - start(col)};
}

bool PackedRow::owns(std::string_view piece) const {
    if (block_ == nullptr || piece.empty())
        return false;
    const auto* first = reinterpret_cast<const char*>(block_.get());
    const auto* last = text() + block_[kCapacityWord];
    return std::less_equal<>()(first, piece.data()) && std::less<>()(piece.data(), last);
}

void PackedRow::rebuild(std::span<const std::string_view> texts, std::size_t slack) {
    std::size_t total = 0;
    for (auto t : texts) total += t.size();
    const std::size_t capacity = total + slack;
    if (capacity > std::numeric_limits<std::uint32_t>::max() ||
        texts.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("grid row too long");
    // A row built to be filled keeps its empty cells; otherwise trailing empty cells need no room.
    std::size_t cells = texts.size();
    if (slack == 0)
        while (cells > 0 && texts[cells - 1].empty()) --cells;
    if (cells == 0) {
        block_.reset();
        return;
    }
    auto block = std::make_unique<std::uint32_t[]>(wordsFor(cells, capacity));
    block[kCountWord] = static_cast<std::uint32_t>(cells);
    block[kCapacityWord] = static_cast<std::uint32_t>(capacity);
    char* out = reinterpret_cast<char*>(block.get() + kHeaderWords + cells);
    std::uint32_t offset = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        if (!texts[c].empty())
            std::memcpy(out + offset, texts[c].data(), texts[c].size());
        offset += static_cast<std::uint32_t>(texts[c].size());
        block[kHeaderWords + c] = offset;
    }
    block_ = std::move(block);
}

void PackedRow::setCell(int col, std::string_view newText, int minCells) {
    checkIndex(col);
    if (owns(newText)) {
        const std::string copy(newText);
        setCell(col, copy, minCells);
        return;
    }
    const int count = cellCount();
    if (col < count) {
        const std::uint32_t from = start(col);
        const std::uint32_t to = end(col);
        const std::size_t newTotal = textBytes() - (to - from) + newText.size();
        if (newTotal <= block_[kCapacityWord]) {
            char* base = text();
            std::memmove(base + from + newText.size(), base + to, textBytes() - to);
            if (!newText.empty())
                std::memcpy(base + from, newText.data(), newText.size());
            const auto delta = static_cast<std::uint32_t>(newText.size()) - (to - from);  // wraps as intended
            for (int c = col; c < count; ++c) block_[kHeaderWords + static_cast<std::size_t>(c)] += delta;
            return;
        }
    } else if (newText.empty()) {
        return;
    }
    const int cells = std::max({count, col + 1, minCells});
    std::vector<std::string_view> texts(static_cast<std::size_t>(cells));
    for (int c = 0; c < count; ++c) texts[static_cast<std::size_t>(c)] = cell(c);
    texts[static_cast<std::size_t>(col)] = newText;
    // Rows are usually filled one cell after another: leave room to grow in place.
    std::size_t total = 0;
    for (auto t : texts) total += t.size();
    rebuild(texts, total / 2 + 16);
}

void PackedRow::assign(std::span<const std::string_view> texts) {
    for (auto t : texts) {
        if (owns(t)) {
            const std::vector<std::string> copies(texts.begin(), texts.end());
            const std::vector<std::string_view> views(copies.begin(), copies.end());
            rebuild(views, 0);
            return;
        }
    }
    rebuild(texts, 0);
}

void PackedRow::insertCells(int first, int count) {
    checkIndex(first);
    if (count <= 0 || first >= cellCount())
        return;
    std::vector<std::string_view> texts(static_cast<std::size_t>(cellCount() + count));
    for (int c = 0; c < cellCount(); ++c)
        texts[static_cast<std::size_t>(c < first ? c : c + count)] = cell(c);
    rebuild(texts, 0);
}

void PackedRow::removeCells(int first, int count) {
    checkIndex(first);
    if (count <= 0 || first >= cellCount())
        return;
    std::vector<std::string_view> texts;
    for (int c = 0; c < cellCount(); ++c)
        if (c < first || c >= first + count)
            texts.push_back(cell(c));
    rebuild(texts, 0);
}

void PackedRow::copyCellsFrom(const PackedRow& source, int first, int last) {
    checkIndex(first);
    if (last < first)
        return;
    // The common case, whole rows into a master: one copy of the block.
    if (first == 0 && isEmptyFrom(last + 1) && source.isEmptyFrom(last + 1)) {
        *this = source;
        return;
    }
    const int cells = std::max(cellCount(), std::min(source.cellCount(), last + 1));
    std::vector<std::string_view> texts(static_cast<std::size_t>(cells));
    for (int c = 0; c < cells; ++c)
        texts[static_cast<std::size_t>(c)] = (c >= first && c <= last) ? source.cell(c) : cell(c);
    rebuild(texts, 0);
}

std::size_t PackedRow::allocatedBytes() const {
    if (block_ == nullptr)
        return 0;
    return wordsFor(static_cast<std::size_t>(cellCount()), block_[kCapacityWord]) * sizeof(std::uint32_t);
}

}  // namespace sv::platform
