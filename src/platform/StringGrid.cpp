#include "platform/StringGrid.h"

#include "platform/GridClipboard.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace sv::platform {
namespace {

void checkCell(int col, int row) {
    if (col < 0 || row < 0)
        throw std::out_of_range("negative grid index");
}

void checkRange(bool valid, const char* what) {
    if (!valid)
        throw std::out_of_range(what);
}

}  // namespace

GridRect GridRect::united(const GridRect& other) const {
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

StringGrid::Row::Row(const Row& other) : texts(other.texts), color(other.color) {
    if (other.objects)
        objects = std::make_unique<std::vector<CellObject>>(*other.objects);
}

StringGrid::Row& StringGrid::Row::operator=(const Row& other) {
    if (this != &other)
        *this = Row(other);
    return *this;
}

StringGrid::StringGrid(int colCount, int rowCount)
    : rows_(static_cast<std::size_t>(std::max(1, rowCount))),
      columns_(static_cast<std::size_t>(std::max(1, colCount)), Column{kDefaultColumnWidth}) {}

StringGrid::~StringGrid() = default;

// ---- Notifications

void StringGrid::addObserver(StringGridObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void StringGrid::removeObserver(StringGridObserver* observer) {
    std::erase(observers_, observer);
}

template <typename F>
void StringGrid::notify(F&& call) {
    // A copy, so that an observer may remove itself while it is called.
    const auto observers = observers_;
    for (auto* observer : observers) call(*observer);
}

void StringGrid::notifyCells(const GridRect& rect) {
    if (rect.isEmpty())
        return;
    if (isUpdating())
        pendingCells_ = pendingCells_.united(rect);
    else
        notify([&](StringGridObserver& o) { o.cellsChanged(rect); });
}

void StringGrid::notifyEdited(const GridRect& rect) {
    if (!rect.isEmpty())
        notify([&](StringGridObserver& o) { o.cellsEdited(rect); });
}

void StringGrid::notifyLayout() {
    if (isUpdating())
        pendingLayout_ = true;
    else
        notify([](StringGridObserver& o) { o.columnLayoutChanged(); });
}

void StringGrid::notifySelection() {
    if (isUpdating())
        pendingSelection_ = true;
    else
        notify([](StringGridObserver& o) { o.selectionChanged(); });
}

void StringGrid::beginUpdate() {
    ++updateDepth_;
}

void StringGrid::endUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    const bool reset = std::exchange(pendingReset_, false);
    const GridRect cells = std::exchange(pendingCells_, GridRect{});
    const bool layout = std::exchange(pendingLayout_, false);
    const bool selection = std::exchange(pendingSelection_, false);
    if (reset) {
        notify([](StringGridObserver& o) { o.gridAboutToBeReset(); });
        notify([](StringGridObserver& o) { o.gridReset(); });
    } else if (!cells.isEmpty()) {
        notify([&](StringGridObserver& o) { o.cellsChanged(cells); });
    }
    if (layout)
        notify([](StringGridObserver& o) { o.columnLayoutChanged(); });
    if (selection)
        notify([](StringGridObserver& o) { o.selectionChanged(); });
}

// ---- Shape
//
// Outside a bulk update each change is announced before and after it happens,
// as item views need; inside one the view is reset once at its end.

void StringGrid::setColCount(int count) {
    count = std::max(1, count);
    const int old = colCount();
    if (count == old)
        return;
    if (count > old) {
        if (!isUpdating())
            notify([&](StringGridObserver& o) { o.columnsAboutToBeInserted(old, count - old); });
        columns_.resize(static_cast<std::size_t>(count), Column{defaultWidth_});
        if (isUpdating())
            pendingReset_ = true;
        else
            notify([&](StringGridObserver& o) { o.columnsInserted(old, count - old); });
    } else {
        if (!isUpdating())
            notify([&](StringGridObserver& o) { o.columnsAboutToBeRemoved(count, old - count); });
        columns_.resize(static_cast<std::size_t>(count));
        if (isUpdating())
            pendingReset_ = true;
        else
            notify([&](StringGridObserver& o) { o.columnsRemoved(count, old - count); });
    }
    clampSelection();
}

void StringGrid::growRowsTo(int count) {
    if (count > rowCount())
        insertRows(rowCount(), count - rowCount());
}

void StringGrid::setRowCount(int count) {
    count = std::max(1, count);
    if (count > rowCount())
        growRowsTo(count);
    else if (count < rowCount())
        removeRows(count, rowCount() - count);
}

void StringGrid::insertRows(int first, int count) {
    checkRange(first >= 1 && first <= rowCount(), "row insert position");
    if (count <= 0)
        return;
    if (!isUpdating())
        notify([&](StringGridObserver& o) { o.rowsAboutToBeInserted(first, count); });
    rows_.insert(rows_.begin() + first, static_cast<std::size_t>(count), Row{});
    undo_.remapRows([&](int r) { return r >= first ? r + count : r; });
    for (int& r : selectedRows_)
        if (r >= first)
            r += count;
    if (isUpdating())
        pendingReset_ = true;
    else
        notify([&](StringGridObserver& o) { o.rowsInserted(first, count); });
    clampSelection();
}

void StringGrid::removeRows(int first, int count) {
    checkRange(first >= 1, "row remove position");
    count = std::min(count, rowCount() - first);
    if (count <= 0)
        return;
    if (!isUpdating())
        notify([&](StringGridObserver& o) { o.rowsAboutToBeRemoved(first, count); });
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    const auto moved = [&](int r) { return r < first ? r : r >= first + count ? r - count : -1; };
    undo_.remapRows(moved);
    std::vector<int> kept;
    for (int r : selectedRows_)
        if (moved(r) >= 0)
            kept.push_back(moved(r));
    selectedRows_ = std::move(kept);
    if (isUpdating())
        pendingReset_ = true;
    else
        notify([&](StringGridObserver& o) { o.rowsRemoved(first, count); });
    clampSelection();
}

void StringGrid::insertColumns(int first, int count) {
    checkRange(first >= 0 && first <= colCount(), "column insert position");
    if (count <= 0)
        return;
    if (!isUpdating())
        notify([&](StringGridObserver& o) { o.columnsAboutToBeInserted(first, count); });
    columns_.insert(columns_.begin() + first, static_cast<std::size_t>(count), Column{defaultWidth_});
    for (auto& row : rows_) {
        row.texts.insertCells(first, count);
        if (row.objects)
            for (auto& object : *row.objects)
                if (object.col >= first)
                    object.col += count;
    }
    undo_.remapColumns([&](int c) { return c >= first ? c + count : c; });
    if (isUpdating())
        pendingReset_ = true;
    else
        notify([&](StringGridObserver& o) { o.columnsInserted(first, count); });
    clampSelection();
}

void StringGrid::dropObjectColumns(Row& row, int first, int count) {
    if (!row.objects)
        return;
    std::erase_if(*row.objects, [&](const CellObject& o) { return o.col >= first && o.col < first + count; });
    for (auto& object : *row.objects)
        if (object.col >= first + count)
            object.col -= count;
    if (row.objects->empty())
        row.objects.reset();
}

void StringGrid::removeColumns(int first, int count) {
    checkRange(first >= 0, "column remove position");
    count = std::min(count, colCount() - first);
    if (count <= 0 || count == colCount())
        return;  // a grid keeps at least one column
    if (!isUpdating())
        notify([&](StringGridObserver& o) { o.columnsAboutToBeRemoved(first, count); });
    columns_.erase(columns_.begin() + first, columns_.begin() + first + count);
    for (auto& row : rows_) {
        row.texts.removeCells(first, count);
        dropObjectColumns(row, first, count);
    }
    undo_.remapColumns([&](int c) { return c < first ? c : c >= first + count ? c - count : -1; });
    if (isUpdating())
        pendingReset_ = true;
    else
        notify([&](StringGridObserver& o) { o.columnsRemoved(first, count); });
    clampSelection();
}

// ---- Cells

std::string StringGrid::cell(int col, int row) const {
    return std::string(cellView(col, row));
}

std::string_view StringGrid::cellView(int col, int row) const {
    checkCell(col, row);
    if (row >= rowCount())
        return {};
    return rows_[static_cast<std::size_t>(row)].texts.cell(col);
}

StringGrid::Row& StringGrid::rowForWrite(int col, int row) {
    checkCell(col, row);
    growRowsTo(row + 1);
    return rows_[static_cast<std::size_t>(row)];
}

void StringGrid::writeCell(int col, int row, std::string_view text) {
    rowForWrite(col, row).texts.setCell(col, text, colCount());
}

void StringGrid::setCell(int col, int row, std::string_view text) {
    writeCell(col, row, text);
    notifyCells({col, row, col, row});
}

void StringGrid::setRowCells(int row, std::span<const std::string_view> texts) {
    rowForWrite(0, row).texts.assign(texts);
    notifyCells({0, row, std::max(colCount(), static_cast<int>(texts.size())) - 1, row});
}

void StringGrid::clearCells(const GridRect& rect) {
    checkCell(rect.left, rect.top);
    const int bottom = std::min(rect.bottom, rowCount() - 1);
    for (int r = rect.top; r <= bottom; ++r) {
        auto& texts = rows_[static_cast<std::size_t>(r)].texts;
        for (int c = rect.left; c <= rect.right && c < texts.cellCount(); ++c)
            if (!texts.cell(c).empty())
                texts.setCell(c, {});
    }
    notifyCells({rect.left, rect.top, rect.right, bottom});
}

// ---- Objects and row colours

GridObjectId StringGrid::object(int col, int row) const {
    checkCell(col, row);
    if (row >= rowCount())
        return kNoGridObject;
    const auto& objects = rows_[static_cast<std::size_t>(row)].objects;
    if (!objects)
        return kNoGridObject;
    for (const auto& object : *objects)
        if (object.col == col)
            return object.id;
    return kNoGridObject;
}

void StringGrid::setObject(int col, int row, GridObjectId id) {
    checkCell(col, row);
    checkRange(row < rowCount(), "object beyond the last row");
    auto& objects = rows_[static_cast<std::size_t>(row)].objects;
    if (id == kNoGridObject) {
        if (!objects)
            return;
        std::erase_if(*objects, [&](const CellObject& o) { return o.col == col; });
        if (objects->empty())
            objects.reset();
    } else {
        if (!objects)
            objects = std::make_unique<std::vector<CellObject>>();
        auto it =
            std::find_if(objects->begin(), objects->end(), [&](const CellObject& o) { return o.col == col; });
        if (it != objects->end())
            it->id = id;
        else
            objects->push_back({col, id});
    }
    notifyCells({col, row, col, row});
}

void StringGrid::clearObjects(const GridRect& rect) {
    checkCell(rect.left, rect.top);
    const int bottom = std::min(rect.bottom, rowCount() - 1);
    for (int r = rect.top; r <= bottom; ++r) {
        auto& objects = rows_[static_cast<std::size_t>(r)].objects;
        if (!objects)
            continue;
        std::erase_if(*objects,
                      [&](const CellObject& o) { return o.col >= rect.left && o.col <= rect.right; });
        if (objects->empty())
            objects.reset();
    }
    notifyCells({rect.left, rect.top, rect.right, bottom});
}

std::optional<GridColor> StringGrid::rowColor(int row) const {
    checkCell(0, row);
    if (row >= rowCount() || rows_[static_cast<std::size_t>(row)].color == kNoColor)
        return std::nullopt;
    return rows_[static_cast<std::size_t>(row)].color;
}

void StringGrid::setRowColor(int row, GridColor color) {
    checkCell(0, row);
    checkRange(row < rowCount(), "colour beyond the last row");
    rows_[static_cast<std::size_t>(row)].color = color & 0x00FFFFFFu;
    notifyCells({0, row, colCount() - 1, row});
}

void StringGrid::clearRowColor(int row) {
    checkCell(0, row);
    if (row >= rowCount())
        return;
    rows_[static_cast<std::size_t>(row)].color = kNoColor;
    notifyCells({0, row, colCount() - 1, row});
}

// ---- Columns

bool StringGrid::isColumnHidden(int col) const {
    checkCell(col, 0);
    return col < colCount() && columns_[static_cast<std::size_t>(col)].hidden;
}

void StringGrid::setColumnHidden(int col, bool hidden) {
    checkRange(col >= 0 && col < colCount(), "column index");
    auto& column = columns_[static_cast<std::size_t>(col)];
    if (column.hidden == hidden)
        return;
    column.hidden = hidden;
    notifyLayout();
}

void StringGrid::unhideAllColumns() {
    bool changed = false;
    for (auto& column : columns_) changed |= std::exchange(column.hidden, false);
    if (changed)
        notifyLayout();
}

int StringGrid::visibleColumnCount() const {
    return static_cast<int>(
        std::count_if(columns_.begin(), columns_.end(), [](const Column& c) { return !c.hidden; }));
}

int StringGrid::displayColumn(int realCol) const {
    if (realCol < 0 || realCol >= colCount() || isColumnHidden(realCol))
        return -1;
    int display = 0;
    for (int c = 0; c < realCol; ++c) display += columns_[static_cast<std::size_t>(c)].hidden ? 0 : 1;
    return display;
}

int StringGrid::realColumn(int displayCol) const {
    if (displayCol < 0)
        return -1;
    for (int c = 0; c < colCount(); ++c)
        if (!columns_[static_cast<std::size_t>(c)].hidden && displayCol-- == 0)
            return c;
    return -1;
}

int StringGrid::columnWidth(int col) const {
    checkCell(col, 0);
    return col < colCount() ? columns_[static_cast<std::size_t>(col)].width : defaultWidth_;
}

void StringGrid::setColumnWidth(int col, int width) {
    checkRange(col >= 0 && col < colCount(), "column index");
    width = std::max(0, width);
    if (std::exchange(columns_[static_cast<std::size_t>(col)].width, width) != width)
        notifyLayout();
}

void StringGrid::setDefaultColumnWidth(int width) {
    defaultWidth_ = std::max(0, width);
    for (auto& column : columns_) column.width = defaultWidth_;
    notifyLayout();
}

// ---- Selection

void StringGrid::clampSelection() {
    if (fitSelection())
        notifySelection();
}

bool StringGrid::fitSelection() {
    const GridRect before = selection_;
    const GridCell current = current_;
    const int lastRow = std::max(1, rowCount() - 1);
    const int lastCol = colCount() - 1;
    selection_.left = std::clamp(selection_.left, 0, lastCol);
    selection_.right = std::clamp(selection_.right, selection_.left, lastCol);
    selection_.top = std::clamp(selection_.top, 1, lastRow);
    selection_.bottom = std::clamp(selection_.bottom, selection_.top, lastRow);
    current_.col = std::clamp(current_.col, 0, lastCol);
    current_.row = std::clamp(current_.row, 1, lastRow);
    return before != selection_ || current != current_;
}

void StringGrid::setSelection(const GridRect& rect, std::optional<GridCell> current) {
    const bool hadRows = !selectedRows_.empty();
    selectedRows_.clear();
    const GridRect before = selection_;
    const GridCell beforeCurrent = current_;
    selection_ = {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                  std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    current_ = current.value_or(GridCell{selection_.left, selection_.top});
    fitSelection();
    if (hadRows || before != selection_ || beforeCurrent != current_)
        notifySelection();
}

void StringGrid::setSelectedRows(std::vector<int> rows) {
    std::erase_if(rows, [&](int r) { return r < 1 || r >= rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) {
        selectedRows_.clear();
        notifySelection();
        return;
    }
    selection_ = {0, rows.front(), colCount() - 1, rows.back()};
    current_.row = rows.front();
    selectedRows_ = std::move(rows);
    fitSelection();
    notifySelection();
}

std::vector<int> StringGrid::selectedRows() const {
    if (!selectedRows_.empty())
        return selectedRows_;
    std::vector<int> rows;
    for (int r = selection_.top; r <= selection_.bottom && r < rowCount(); ++r) rows.push_back(r);
    return rows;
}

// ---- User edits and undo

bool StringGrid::canEditCell(int col, int row) const {
    if (col < 0 || col >= colCount() || row < 1 || row >= rowCount() || isColumnHidden(col))
        return false;
    return !canEdit_ || canEdit_(col, row);
}

void StringGrid::beginUndoGroup() {
    ++undoGroupDepth_;
}

void StringGrid::endUndoGroup() {
    if (undoGroupDepth_ == 0 || --undoGroupDepth_ > 0)
        return;
    undo_.record(std::exchange(openStep_, {}));
}

void StringGrid::recordEdit(int col, int row, std::string_view text) {
    const std::string_view before = cellView(col, row);
    if (before == text)
        return;
    openStep_.push_back({col, row, std::string(before), std::string(text)});
    writeCell(col, row, text);
}

void StringGrid::editCell(int col, int row, std::string_view text) {
    checkCell(col, row);
    if (cellView(col, row) == text)
        return;
    beginUndoGroup();
    recordEdit(col, row, text);
    endUndoGroup();
    notifyCells({col, row, col, row});
    notifyEdited({col, row, col, row});
}

void StringGrid::editClear(const GridRect& rect) {
    checkCell(rect.left, rect.top);
    GridRect changed;
    beginUndoGroup();
    for (int r = rect.top; r <= rect.bottom && r < rowCount(); ++r)
        for (int c = rect.left; c <= rect.right && c < colCount(); ++c)
            if (!isColumnHidden(c) && !cellView(c, r).empty()) {
                recordEdit(c, r, {});
                changed = changed.united({c, r, c, r});
            }
    endUndoGroup();
    notifyCells(changed);
    notifyEdited(changed);
}

std::string StringGrid::copyText(const GridRect& rect) const {
    checkCell(rect.left, rect.top);
    ClipboardBlock block;
    for (int r = rect.top; r <= rect.bottom && r < rowCount(); ++r) {
        auto& line = block.emplace_back();
        for (int c = rect.left; c <= rect.right && c < colCount(); ++c)
            if (!isColumnHidden(c))
                line.emplace_back(cellView(c, r));
    }
    return encodeClipboardText(block);
}

GridRect StringGrid::pasteText(int col, int row, std::string_view text) {
    checkCell(col, row);
    const ClipboardBlock block = decodeClipboardText(text);
    std::size_t width = 0;
    for (const auto& line : block) width = std::max(width, line.size());
    std::vector<int> targetCols;
    for (int c = col; c < colCount() && targetCols.size() < width; ++c)
        if (!isColumnHidden(c))
            targetCols.push_back(c);

    GridRect covered;
    GridRect changed;
    beginUndoGroup();
    for (std::size_t i = 0; i < block.size() && row + static_cast<int>(i) < rowCount(); ++i) {
        const int r = row + static_cast<int>(i);
        for (std::size_t j = 0; j < block[i].size() && j < targetCols.size(); ++j) {
            const int c = targetCols[j];
            covered = covered.united({c, r, c, r});
            if (!canEditCell(c, r) || cellView(c, r) == block[i][j])
                continue;
            recordEdit(c, r, block[i][j]);
            changed = changed.united({c, r, c, r});
        }
    }
    endUndoGroup();
    notifyCells(changed);
    notifyEdited(changed);
    return covered;
}

void StringGrid::applyStep(const UndoStep& step, bool forward) {
    GridRect changed;
    for (const auto& change : step) {
        writeCell(change.col, change.row, forward ? change.after : change.before);
        changed = changed.united({change.col, change.row, change.col, change.row});
    }
    notifyCells(changed);
}

bool StringGrid::undo() {
    const UndoStep* step = undo_.stepBack();
    if (step != nullptr)
        applyStep(*step, false);
    return step != nullptr;
}

bool StringGrid::redo() {
    const UndoStep* step = undo_.stepForward();
    if (step != nullptr)
        applyStep(*step, true);
    return step != nullptr;
}

// ---- Sorting

void StringGrid::sortRows(int col, const TextLess& less, SortOrder order) {
    checkCell(col, 0);
    const int dataRows = rowCount() - 1;
    if (dataRows < 2)
        return;
    std::vector<int> byKey(static_cast<std::size_t>(dataRows));
    std::iota(byKey.begin(), byKey.end(), 1);
    const auto key = [&](int r) { return rows_[static_cast<std::size_t>(r)].texts.cell(col); };
    if (order == SortOrder::Ascending)
        std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return less(key(a), key(b)); });
    else
        std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return less(key(b), key(a)); });

    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    sorted.push_back(std::move(rows_[0]));
    std::vector<int> newIndex(rows_.size(), 0);
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        newIndex[static_cast<std::size_t>(byKey[i])] = static_cast<int>(i) + 1;
        sorted.push_back(std::move(rows_[static_cast<std::size_t>(byKey[i])]));
    }
    rows_ = std::move(sorted);
    undo_.remapRows([&](int r) { return r < static_cast<int>(newIndex.size()) && r > 0 ? newIndex[r] : r; });
    if (!selectedRows_.empty()) {
        for (int& r : selectedRows_) r = newIndex[static_cast<std::size_t>(r)];
        std::sort(selectedRows_.begin(), selectedRows_.end());
    }
    notifyCells({0, 1, colCount() - 1, rowCount() - 1});
}

// ---- Copies

void StringGrid::copyFrom(const StringGrid& source) {
    if (&source == this)
        return;
    if (!isUpdating())
        notify([](StringGridObserver& o) { o.gridAboutToBeReset(); });
    rows_ = source.rows_;
    columns_ = source.columns_;
    defaultWidth_ = source.defaultWidth_;
    undo_.clear();
    selectedRows_.clear();
    if (isUpdating())
        pendingReset_ = true;
    else
        notify([](StringGridObserver& o) { o.gridReset(); });
    clampSelection();
}

void StringGrid::copyColumnsFrom(const StringGrid& source, int firstCol, int lastCol, GridCopy what) {
    checkCell(firstCol, 0);
    if (&source == this || lastCol < firstCol)
        return;
    setRowCount(source.rowCount());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        Row& row = rows_[r];
        const Row& from = source.rows_[r];
        row.texts.copyCellsFrom(from.texts, firstCol, lastCol);
        if (what == GridCopy::TextsOnly)
            continue;
        if (row.objects)
            std::erase_if(*row.objects,
                          [&](const CellObject& o) { return o.col >= firstCol && o.col <= lastCol; });
        if (from.objects)
            for (const auto& object : *from.objects)
                if (object.col >= firstCol && object.col <= lastCol) {
                    if (!row.objects)
                        row.objects = std::make_unique<std::vector<CellObject>>();
                    row.objects->push_back(object);
                }
        if (row.objects && row.objects->empty())
            row.objects.reset();
    }
    undo_.clear();
    notifyCells({firstCol, 0, lastCol, rowCount() - 1});
}

std::size_t StringGrid::textMemoryBytes() const {
    std::size_t bytes = rows_.capacity() * sizeof(Row);
    for (const auto& row : rows_) {
        bytes += row.texts.allocatedBytes();
        if (row.objects)
            bytes += sizeof(*row.objects) + row.objects->capacity() * sizeof(CellObject);
    }
    return bytes;
}

}  // namespace sv::platform
