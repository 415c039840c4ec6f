#pragma once
// The string grid that every table of the program stands on (the catalog view
// and its master copy, the playlist, the tag editor, the renaming previews,
// find results, duplicates). It holds the cells, the column layout, the
// selection and the undo history; GridView shows it.
//
// Addressing: cells are addressed by their real column and row index, whether
// the column is hidden or not. Row 0 is the fixed header row; data rows start
// at 1. Texts are UTF-8.
//
// Cells beyond the column count are kept and readable but not shown (the
// catalog view keeps its master-row links in a column past its last one);
// writing a cell beyond the last row grows the grid to that row.
//
// A grid belongs to the user-interface thread; a worker hands its changes over
// (Synchronize) instead of touching one.
#include "platform/CellObjects.h"
#include "platform/GridUndoHistory.h"
#include "platform/LargeBlocks.h"
#include "platform/PackedRow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

// A block of cells, inclusive on every side.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return right < left || bottom < top; }
    bool contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    GridRect united(const GridRect& other) const;
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

struct GridCell {
    int col = 0;
    int row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// Colours are 0x00BBGGRR values, the form the settings store keeps them in.
using GridColor = std::uint32_t;

enum class SortOrder { Ascending, Descending };
enum class GridCopy { TextsOnly, TextsAndObjects };

// Notifications of a grid. Between beginUpdate() and the matching endUpdate()
// the display notifications are held back and delivered once at the end: one
// cellsChanged() for the united rectangle, or a reset when rows or columns
// came or went. cellsEdited() is never held back.
class StringGridObserver {
  public:
    virtual ~StringGridObserver() = default;

    // Texts, objects or row colours in the rectangle changed (any cause).
    virtual void cellsChanged(const GridRect&) {}
    // The user changed cells through the grid: an edit, a paste or a clear.
    // Direct writes by the program, undo and redo do not raise it.
    virtual void cellsEdited(const GridRect&) {}

    virtual void rowsAboutToBeInserted(int /*first*/, int /*count*/) {}
    virtual void rowsInserted(int /*first*/, int /*count*/) {}
    virtual void rowsAboutToBeRemoved(int /*first*/, int /*count*/) {}
    virtual void rowsRemoved(int /*first*/, int /*count*/) {}
    virtual void columnsAboutToBeInserted(int /*first*/, int /*count*/) {}
    virtual void columnsInserted(int /*first*/, int /*count*/) {}
    virtual void columnsAboutToBeRemoved(int /*first*/, int /*count*/) {}
    virtual void columnsRemoved(int /*first*/, int /*count*/) {}
    virtual void gridAboutToBeReset() {}
    virtual void gridReset() {}

    // Column widths or hidden columns changed.
    virtual void columnLayoutChanged() {}
    virtual void selectionChanged() {}
};

class StringGrid {
  public:
    static constexpr int kDefaultColumnWidth = 64;

    // At least one column and the header row.
    StringGrid(int colCount, int rowCount);
    StringGrid(const StringGrid&) = delete;
    StringGrid& operator=(const StringGrid&) = delete;
    ~StringGrid();

    // Observers are not owned and must remove themselves before they go.
    void addObserver(StringGridObserver* observer);
    void removeObserver(StringGridObserver* observer);

    // ---- Shape
    int colCount() const { return static_cast<int>(columns_.size()); }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Shrinking the column count keeps the cells beyond it (not shown).
    void setColCount(int count);
    // At least 1 (the header row); rows beyond the new count are dropped.
    void setRowCount(int count);
    // `first` from 1 (the header row stays on top) to rowCount().
    void insertRows(int first, int count);
    void removeRows(int first, int count);
    // Removes every listed data row in one pass, however scattered (any order;
    // repeats, the header row and rows beyond the last are ignored); announced
    // like a reset.
    void removeRowSet(std::vector<int> rows);
    void insertColumns(int first, int count);

    // ---- Cells (negative indices throw std::out_of_range)
    std::string cell(int col, int row) const;
    // Valid until the row changes; for scans and comparisons without copies.
    std::string_view cellView(int col, int row) const;
    // One past the row's last cell with text (0 for an empty row or one beyond the last).
    int usedCellCount(int row) const;
    // A direct write by the program: not recorded for undo, no cellsEdited().
    void setCell(int col, int row, std::string_view text);
    // The row holds exactly these texts in columns 0, 1, ... afterwards.
    void setRowCells(int row, std::span<const std::string_view> texts);
    void clearCells(const GridRect& rect);

    // ---- Attached objects and row colours (kept with their rows)
    GridObjectId object(int col, int row) const;
    void setObject(int col, int row, GridObjectId id);
    void clearObjects(const GridRect& rect);
    std::optional<GridColor> rowColor(int row) const;
    void setRowColor(int row, GridColor color);
    void clearRowColor(int row);

    // ---- Columns
    bool isColumnHidden(int col) const;
    void setColumnHidden(int col, bool hidden);
    void hideColumn(int col) { setColumnHidden(col, true); }
    void unhideAllColumns();
    int visibleColumnCount() const;
    // The column at a display index (a position among the visible columns); -1 when absent.
    int realColumn(int displayCol) const;
    int columnWidth(int col) const;
    void setColumnWidth(int col, int width);
    int defaultColumnWidth() const { return defaultWidth_; }
    // Every column takes the new default width.
    void setDefaultColumnWidth(int width);

    // ---- Bulk updates (nestable)
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return updateDepth_ > 0; }

    // ---- Selection: a rectangle of cells (kept within the data rows and the
    // columns) with its current cell, or a set of rows, however far apart,
    // over the rectangle's columns.
    GridRect selection() const { return selection_; }
    GridCell currentCell() const { return current_; }
    // The current cell defaults to the rectangle's top left; a multi-row
    // selection is dropped.
    void setSelection(const GridRect& rect, std::optional<GridCell> current = {});
    // Selects these rows (any order, repeats ignored) over every column, or
    // over columns left to right; the rectangle becomes their span. The
    // current cell stays when it lies on one of them, else it moves to the
    // first.
    void setSelectedRows(std::vector<int> rows);
    void setSelectedRows(std::vector<int> rows, int left, int right, std::optional<GridCell> current = {});
    bool hasRowSelection() const { return !selectedRows_.empty(); }
    // The rows a command on the selection acts on, and only they: those of a
    // multi-row selection, else those of the rectangle; ascending. Rows lying
    // between two selected ones are not selected.
    std::vector<int> selectedRows() const;
    // Whether the cell is shown selected: in the rectangle's columns, on a selected row.
    bool isCellSelected(int col, int row) const;
    // The selected cells as blocks, one per run of neighbouring selected rows,
    // over the rectangle's columns; top first.
    std::vector<GridRect> selectedBlocks() const;
    // The whole selection, kept to be put back after work that moves it.
    struct SelectionState {
        GridRect rect;
        GridCell current;
        std::vector<int> rows;
        friend bool operator==(const SelectionState&, const SelectionState&) = default;
    };
    SelectionState selectionState() const { return {selection_, current_, selectedRows_}; }
    void restoreSelection(const SelectionState& state);

    // ---- User edits: recorded for undo, raise cellsEdited()
    // Asked by the view before it opens an editor, and by a paste per cell.
    // Hidden columns and the header row are never editable.
    using CellPredicate = std::function<bool(int col, int row)>;
    void setCanEditCell(CellPredicate canEdit) { canEdit_ = std::move(canEdit); }
    bool canEditCell(int col, int row) const;
    void editCell(int col, int row, std::string_view text);
    // Empties the visible cells of the rectangle.
    void editClear(const GridRect& rect);
    // Empties only those the user may edit, as a cut does.
    void editClearEditable(const GridRect& rect);
    // Empties the visible selected cells, and no cell between selected rows, as one undo level.
    void editClearSelection();
    // Tab-separated text of the visible cells of the rectangle.
    std::string copyText(const GridRect& rect) const;
    // Pastes clipboard text with its top left at (col, row) into visible,
    // editable cells; a paste never adds rows or columns. Returns the block
    // that was written to (empty when nothing fitted).
    GridRect pasteText(int col, int row, std::string_view text);

    // Several edits as one undo level; their cellsEdited() come after the
    // level is recorded, one per block of cells.
    void beginUndoGroup();
    void endUndoGroup();

    // ---- Undo and redo (direct cell writes; no cellsEdited())
    bool canUndo() const { return undo_.canUndo(); }
    bool canRedo() const { return undo_.canRedo(); }
    bool undo();
    bool redo();
    int undoLevel() const { return undo_.level(); }
    int undoCount() const { return undo_.count(); }
    void setMaxUndoLevels(int levels) { undo_.setMaxLevels(levels); }
    void resetUndoHistory() { undo_.clear(); }
    // Recorded changes that inserts and removals of rows or columns have moved.
    std::uint64_t undoChangesRemapped() const { return undo_.changesRemapped(); }

    // ---- Sorting: the data rows (texts, objects, colours) in the order given:
    // `order` lists every data row (1 to rowCount() - 1) once, the one to come
    // first first. The caller computes each row's key once.
    void reorderRows(std::span<const int> order);

    // ---- Copies between grids
    // Everything that makes up the grid's content and look: counts, cells,
    // objects, row colours, widths, hidden columns. Not the selection or the
    // observers. Both copies empty the undo history: its levels name rows
    // that now hold other files.
    void copyFrom(const StringGrid& source);
    // Takes the row count of `source` and the cells of columns [firstCol,
    // lastCol] of every row; the other columns keep their cells. With
    // TextsOnly the cells keep their own objects.
    void copyColumnsFrom(const StringGrid& source, int firstCol, int lastCol, GridCopy what);
    // The same for one row, which both grids hold; the row counts stay.
    void copyRowColumnsFrom(const StringGrid& source, int row, int firstCol, int lastCol, GridCopy what);
    // Exchanges every row (texts, objects, colours) with `other` without
    // copying one: rows read aside take a grid's place whole. Each grid keeps
    // its columns, observers and selection (kept within its new rows); both
    // undo histories are emptied.
    void swapRows(StringGrid& other);

    // Bytes held by the cell texts (for the benchmark and memory checks).
    std::size_t textMemoryBytes() const;

  private:
    struct Row {
        PackedRow texts;
        CellObjects objects;
        GridColor color = kNoColor;
    };
    struct Column {
        int width;
        bool hidden = false;
    };
    static constexpr GridColor kNoColor = 0xFFFFFFFFu;

    // Negative indices throw std::out_of_range.
    static void checkCell(int col, int row);
    Row& rowForWrite(int col, int row);
    static void copyRowColumns(Row& row, const Row& from, int firstCol, int lastCol, GridCopy what);
    void growRowsTo(int count);
    void writeCell(int col, int row, std::string_view text);
    void recordEdit(int col, int row, std::string_view text);
    void clearCells(const GridRect& rect, bool editableOnly);
    void applyStep(const UndoStep& step, bool forward);
    // Keeps the selection inside the grid; whether that moved it.
    bool fitSelection();
    // Undo levels and the selection follow rows that move; -1: gone.
    enum class RowMove { Inserted, Removed, Reordered };
    void moveRowReferences(const std::function<int(int)>& newRow, RowMove move);

    // Notification helpers: hold back display changes during bulk updates.
    template <typename F>
    void notify(F&& call);
    // Announces a change of rows or columns before and after it, or, inside
    // a bulk update, as one reset at its end.
    template <typename Before, typename Change, typename After>
    void changeShape(Before&& before, Change&& change, After&& after);
    void notifyCells(const GridRect& rect);
    void notifyEdited(const GridRect& rect);
    void notifyLayout();
    void notifySelection();

    std::vector<Row, LargeBlockAllocator<Row>> rows_;
    std::vector<Column> columns_;
    int defaultWidth_ = kDefaultColumnWidth;

    GridRect selection_{0, 1, 0, 1};
    GridCell current_{0, 1};
    std::vector<int> selectedRows_;

    GridUndoHistory undo_;
    int undoGroupDepth_ = 0;
    UndoStep openStep_;
    // Edits inside an undo group are announced once its level is recorded,
    // so that whoever hears of them can already undo them.
    std::vector<GridRect> heldEdits_;
    CellPredicate canEdit_;

    std::vector<StringGridObserver*> observers_;
    int updateDepth_ = 0;
    bool pendingReset_ = false;
    bool pendingLayout_ = false;
    bool pendingSelection_ = false;
    GridRect pendingCells_;
};

// Holds a bulk update for its lifetime.
class GridUpdate {
  public:
    explicit GridUpdate(StringGrid& grid) : grid_(grid) { grid_.beginUpdate(); }
    ~GridUpdate() { grid_.endUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

  private:
    StringGrid& grid_;
};

}  // namespace sv::platform
