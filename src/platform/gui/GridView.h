#pragma once
// The table widget of every grid window: a QTableView over a StringGrid.
// Grid row 0 is the horizontal header and view row r shows grid row r + 1;
// view column c is grid column c, and the grid's hidden columns are hidden.
// Widths, hidden columns and the selection follow the grid both ways; an edit
// in a cell goes into the grid as a user edit (undoable, cellsEdited()).
// Rows are picked apart alike by keys and mouse: Ctrl+Space and Ctrl+click
// pick a row or take it out, Space adds the current one; F2 or typing edits.
//
// Built for catalogs of 100,000 rows and more: no widget or item per cell, one
// fixed row height; column widths that fit their texts measure a sample of
// the rows, never all of them.
#include "platform/StringGrid.h"
#include "platform/gui/GridCellDelegate.h"
#include "platform/gui/GridColumnFit.h"
#include "platform/gui/GridTableModel.h"

#include <QColor>
#include <QFont>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QContextMenuEvent;
class QMenu;

namespace sv::platform {

class GridHeader;
class SearchFooter;

// The parts of the shared grid look that Qt's palette and fonts do not hold.
// Picture placement, scroll hints and drawing style are kept for the painting
// that shows them; the Home/End mode acts on the keys.
struct GridViewLook {
    enum class HomeEnd { FirstLastColumn, FirstLastRow };
    QColor selectionColorTo;
    QColor activeRowColor;
    QColor hintColor;
    QColor gridLineColor;
    QColor bandPrimary;
    QColor bandSecondary;
    int pictureDisplay = 0;
    int pictureCells = 0;
    int scrollHints = 0;
    int drawStyle = 0;
    HomeEnd homeEnd = HomeEnd::FirstLastColumn;
};

class GridView : public QTableView {
    Q_OBJECT

  public:
    using EditorKindProvider = std::function<CellEditorKind(int col, int row)>;
    // Turns the whole text of a cell into the hint shown for it; an empty hint
    // shows none.
    using HintFilter = std::function<QString(int col, int row, const QString& text)>;
    // Puts the grid's rows in the order of a column's texts.
    using SortHandler = std::function<void(int col, SortOrder order)>;

    // The grid must outlive the view.
    explicit GridView(StringGrid& grid, QWidget* parent = nullptr);
    ~GridView() override;

    StringGrid& grid() const { return grid_; }
    GridTableModel& gridModel() const { return *model_; }

    void setPictureProvider(
        GridTableModel::PictureProvider provider,
        GridTableModel::PicturePlacement placement = GridTableModel::PicturePlacement::BesideText);
    // The editor a cell opens with; cells holding line breaks always get a
    // multi-line editor, so that lyrics are not flattened.
    void setEditorKindProvider(EditorKindProvider provider);
    CellEditorKind editorKind(int col, int row) const;

    // A cell whose text does not fit shows it whole as its hint.
    void setHintFilter(HintFilter filter);
    // Whether a cell whose text does not fit shows it as its hint (on by default).
    void setLongTextHints(bool shown) { longTextHints_ = shown; }
    QString hintFor(const QModelIndex& index) const;
    // What a screen reader says for a cell; its whole text unless given.
    void setSpokenText(GridTableModel::SpokenText spoken) { model_->setSpokenText(std::move(spoken)); }

    QModelIndex indexOfCell(int col, int row) const;
    std::optional<GridCell> cellOfIndex(const QModelIndex& index) const;

    // The grid's clipboard commands on its selection (also on the usual keys).
    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();
    // Opens the editor on the current cell when it may be edited.
    void editCurrentCell();
    bool isEditing() const { return state() == EditingState; }

    // The search bar below the cells, made hidden on first use.
    SearchFooter* searchFooter();
    // The search bar if it was made, shown or not; null before its first use.
    SearchFooter* madeSearchFooter() const { return footer_; }
    // Makes room for the search bar while it is shown.
    void layoutSearchFooter();

    // The shared grid look, a part at a time (some grids take only some parts).
    const GridViewLook& look() const { return look_; }
    void setSelectionColors(const QColor& from, const QColor& to);
    void setActiveRowColor(const QColor& color) { look_.activeRowColor = color; }
    void setSelectedTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setHintColor(const QColor& color) { look_.hintColor = color; }
    void setGridLineColor(const QColor& color);
    void setBandColors(const QColor& primary, const QColor& secondary);
    void setBackgroundPicturePlacement(int display, int cells);
    void setScrollBarsShown(bool horizontal, bool vertical);
    void setHomeEndKeys(GridViewLook::HomeEnd mode) { look_.homeEnd = mode; }
    void setScrollHints(int hints) { look_.scrollHints = hints; }
    void setDrawStyle(int style) { look_.drawStyle = style; }
    // The header row's font (the cells take the view's own font).
    void setFixedFont(const QFont& font);

    // From now on each shown column takes the width of its header and of the
    // typical text of a sample of its cells (capped), and the columns together
    // fill the view's width; they follow new rows, headers, shown columns and
    // the view's width until the user sets a width or keepColumnWidths().
    void fitColumnWidths();
    // The widths the grid holds stand from now on (stored ones, or a file's).
    void keepColumnWidths();
    // Whether the widths are the user's or given ones rather than fitted.
    bool columnWidthsKept() const { return !fitting_; }
    // Fits a column to its texts, sampled as above but uncapped up to the
    // view's width: what a double click on the edge of its header does.
    void fitColumnToContents(int col);
    // The command that fits the columns anew where their widths were kept
    // (stored, a file's, the user's): the header's pop-up menu holds it, so
    // does each window's pop-up menu of the cells, and a grid without a
    // pop-up of its own opens the header's on Shift+F10 and the Menu key.
    QAction* fitColumnsCommand() const { return fitColumnsCommand_; }
    // Its caption in every grid, in the language shown.
    static void setFitColumnsCaption(const QString& caption);

    // Makes the grid sortable: a click on a header sorts by its column,
    // ascending and, clicked again, descending; the header shows the order.
    void setSortHandler(SortHandler handler);
    bool isSortable() const { return static_cast<bool>(sortHandler_); }
    // Sorts by the current cell's column as a click on its header would.
    void sortByCurrentColumn(SortOrder order);

  signals:
    // The user dragged a column to a new width (the grid has it already).
    void columnResized(int col);
    // Just before a cut takes cells out of the grid.
    void beforeClipboardCut();
    // A double click on a data cell, before the view's own handling (which
    // opens the editor when the cell may be edited): a handler that takes the
    // click for something else refuses the edit through the grid's permission.
    void cellDoubleClicked(int col, int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    // Keeps a cell's text off the grid lines, as the cells draw it.
    static constexpr int kCellTextMargin = 4;

    void fitRowHeightToFont();
    void applyColumnLayout();
    void showGridSelection();
    void takeViewSelection();
    void userResizedColumn(int col, int oldWidth, int newWidth);
    // Picks the row of `index` apart from the others (Ctrl+click, Ctrl+Space)
    // or adds it to them (Space), over the columns of the selection.
    enum class RowPick { Add, Toggle };
    void pickRow(const QModelIndex& index, RowPick pick);
    bool isRowPicked(const QModelIndex& index) const;
    void sortByColumnClicked(int col);
    void sortGridBy(int col, SortOrder order);
    void queueColumnFit();
    void measureColumns();
    void spreadColumns();
    void connectColumnFit();
    // The width a cell's one line needs, its margins included.
    int contentWidth(const QModelIndex& index) const;

    StringGrid& grid_;
    GridTableModel* model_;
    GridHeader* header_;
    EditorKindProvider editorKinds_;
    HintFilter hintFilter_;
    bool longTextHints_ = true;
    // Set while one side is being brought in line with the other.
    bool syncing_ = false;
    // Set while the model's rows or columns change under the selection.
    bool modelChanging_ = false;
    SearchFooter* footer_ = nullptr;
    GridViewLook look_;
    SortHandler sortHandler_;
    int sortColumn_ = -1;
    SortOrder sortOrder_ = SortOrder::Ascending;
    // A Ctrl+press picks its row; on a row picked already it takes it out on
    // release, unless the press became a drag of the picked rows meanwhile.
    bool pickedByPress_ = false;
    std::optional<int> unpickOnRelease_;
    bool fitting_ = false;
    // What each shown column asked for at the last measuring, by column.
    std::vector<std::pair<int, ColumnNeed>> needs_;
    // Measuring waits until rows stop arriving (a scan adds them one by one).
    QTimer fitTimer_;
    QAction* fitColumnsCommand_ = nullptr;
    QMenu* headerMenu_ = nullptr;
};

}  // namespace sv::platform
