#include "platform/gui/GridView.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GridPopupClick.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "platform/gui/GridHeader.h"

using namespace sv::platform;

namespace sv::platform {
void PrintTo(const GridRect& r, std::ostream* out) {
    *out << "{" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << "}";
}
}  // namespace sv::platform

namespace {

void fill(StringGrid& grid, int dataRows) {
    grid.setRowCount(dataRows + 1);
    for (int c = 0; c < grid.colCount(); ++c) grid.setCell(c, 0, "Head " + std::to_string(c));
    for (int r = 1; r <= dataRows; ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            grid.setCell(c, r, std::to_string(c) + ":" + std::to_string(r));
}

// Opens the editor of a cell as a person does: a click at the cell through
// the window, then F2; the editor, or null when none opened.
QWidget* editCell(GridView& view, int col, int row) {
    const QPoint cell = view.visualRect(view.indexOfCell(col, row)).center();
    if (!sv::test::ClickThroughWindow(view.viewport(), cell) ||
        !sv::test::KeyThroughWindow(&view, Qt::Key_F2))
        return nullptr;
    return view.isEditing() ? view.indexWidget(view.currentIndex()) : nullptr;
}

class EditRecorder : public StringGridObserver {
  public:
    std::vector<GridRect> edited;
    void cellsEdited(const GridRect& rect) override { edited.push_back(rect); }
};

}  // namespace

TEST(GridView, ModelCountsFollowTheGrid) {
    StringGrid grid(4, 1);
    fill(grid, 2);
    GridView view(grid);
    const auto& model = view.gridModel();
    EXPECT_EQ(model.rowCount(), 2) << "row 0 is the header";
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Head 2");
    EXPECT_EQ(model.index(0, 3).data().toString(), "3:1");

    grid.setCell(1, 5, "grown");
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(4, 1).data().toString(), "grown");
    grid.removeRows(1, 2);
    EXPECT_EQ(model.rowCount(), 3);
    grid.insertColumns(4, 2);
    EXPECT_EQ(model.columnCount(), 6);
    {
        GridUpdate update(grid);
        grid.setRowCount(1000);
        grid.setColCount(3);
        EXPECT_EQ(model.rowCount(), 3) << "the view hears of a bulk update at its end";
    }
    EXPECT_EQ(model.rowCount(), 999);
    EXPECT_EQ(model.columnCount(), 3);
    grid.setCell(0, 0, "New head");
    EXPECT_EQ(view.horizontalHeader()->model()->headerData(0, Qt::Horizontal).toString(), "New head");
}

TEST(GridView, HiddenColumnsAndWidthsFollowTheGrid) {
    StringGrid grid(5, 1);
    fill(grid, 3);
    grid.setColumnWidth(2, 150);
    grid.hideColumn(1);
    GridView view(grid);
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_FALSE(view.isColumnHidden(2));
    EXPECT_EQ(view.columnWidth(2), 150);

    grid.hideColumn(3);
    grid.setColumnHidden(1, false);
    grid.setColumnWidth(1, 33);
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_EQ(view.columnWidth(1), 33);
    {
        GridUpdate update(grid);
        grid.insertColumns(0, 1);  // the reset at the end must not forget hidden columns
    }
    EXPECT_TRUE(view.isColumnHidden(4));
    EXPECT_EQ(view.columnWidth(3), 150);

    QSignalSpy resized(&view, &GridView::columnResized);
    view.horizontalHeader()->resizeSection(0, 77);  // as a drag of the header does
    EXPECT_EQ(grid.columnWidth(0), 77);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.front().front().toInt(), 0);
}

TEST(GridView, RowColoursAndPictures) {
    StringGrid grid(3, 1);
    fill(grid, 2);
    grid.setRowColor(2, 0xABE9F3);  // red 243, green 233, blue 171
    grid.setObject(1, 1, 4);
    GridView view(grid);
    grid.setSelection({0, 2, 1, 2});
    std::vector<GridObjectId> asked;
    view.setPictureProvider([&](GridObjectId id) {
        asked.push_back(id);
        QPixmap picture(16, 16);
        picture.fill(Qt::yellow);
        return picture;
    });
    const auto& model = view.gridModel();
    EXPECT_EQ(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 233, 171));
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(0, 1).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(16, 16));
    EXPECT_FALSE(model.index(0, 2).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(asked, std::vector<GridObjectId>{4});
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(1, 1))) << "a new provider keeps the selection";
}

TEST(GridView, EditingWritesAUserEditIntoTheGrid) {
    StringGrid grid(3, 1);
    fill(grid, 2);
    grid.setCell(2, 2, "first\r\nsecond");
    grid.setCanEditCell([](int col, int) { return col != 1; });
    GridView view(grid);
    EditRecorder edits;
    grid.addObserver(&edits);
    auto& model = view.gridModel();

    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), "refused", Qt::EditRole));
    ASSERT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(model.index(0, 0), QString::fromUtf8("Caf\xC3\xA9"), Qt::EditRole));
    EXPECT_EQ(grid.cell(0, 1), "Caf\xC3\xA9");
    EXPECT_EQ(grid.undoLevel(), 1);
    ASSERT_EQ(edits.edited.size(), 1u);
    EXPECT_EQ(edits.edited[0], (GridRect{0, 1, 0, 1}));

    // A multi-line cell shows LF, opens the multi-line editor and keeps CR LF.
    const QModelIndex lyrics = model.index(1, 2);
    EXPECT_EQ(lyrics.data(Qt::EditRole).toString(), "first\nsecond");
    EXPECT_EQ(lyrics.data(Qt::DisplayRole).toString(), "first") << "rows are one line high";
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(sv::test::WaitForExposed(&view));
    ASSERT_TRUE(sv::test::FocusInWindow(&view));
    auto* text = qobject_cast<QPlainTextEdit*>(editCell(view, 2, 2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "first\nsecond");
    ASSERT_EQ(QApplication::focusWidget(), text) << "the keys go to the editor";
    ASSERT_TRUE(sv::test::KeyThroughWindow(text, Qt::Key_End, Qt::ControlModifier));
    ASSERT_TRUE(sv::test::KeyThroughWindow(text, Qt::Key_Return));
    for (const char c : std::string_view("third")) QTest::keyClick(view.windowHandle(), c);
    ASSERT_TRUE(sv::test::KeyThroughWindow(text, Qt::Key_Tab));  // Return would start a new line
    EXPECT_EQ(grid.cell(2, 2), "first\r\nsecond\r\nthird");

    // A number cell takes digits only.
    view.setEditorKindProvider(
        [](int col, int) { return col == 0 ? CellEditorKind::Numeric : CellEditorKind::Text; });
    auto* line = qobject_cast<QLineEdit*>(editCell(view, 0, 2));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(sv::test::TypeThroughWindow(line, "19a"));
    ASSERT_TRUE(sv::test::KeyThroughWindow(line, Qt::Key_Return));
    EXPECT_EQ(grid.cell(0, 2), "19");
    grid.removeObserver(&edits);
}

TEST(GridView, SelectionFollowsBothWays) {
    StringGrid grid(4, 1);
    fill(grid, 10);
    GridView view(grid);
    auto* selection = view.selectionModel();
    const auto& model = view.gridModel();

    grid.setSelection({1, 3, 2, 5});
    EXPECT_TRUE(selection->isSelected(model.index(2, 1)));
    EXPECT_TRUE(selection->isSelected(model.index(4, 2)));
    EXPECT_FALSE(selection->isSelected(model.index(5, 2)));
    EXPECT_EQ(view.currentIndex(), model.index(2, 1));

    selection->select(QItemSelection(model.index(6, 0), model.index(7, 3)),
                      QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(grid.selection(), (GridRect{0, 7, 3, 8}));
    EXPECT_FALSE(grid.hasRowSelection());

    selection->select(QItemSelection(model.index(0, 0), model.index(0, 0)), QItemSelectionModel::Select);
    EXPECT_TRUE(grid.hasRowSelection());
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 7, 8}));

    grid.setSelectedRows({2, 4});
    EXPECT_TRUE(selection->isSelected(model.index(1, 3)));
    EXPECT_TRUE(selection->isSelected(model.index(3, 0)));
    EXPECT_FALSE(selection->isSelected(model.index(2, 0)));

    // The selection follows its rows when rows come or go; so does the view.
    grid.setSelection({0, 9, 0, 9});
    grid.insertRows(1, 1);
    EXPECT_EQ(grid.selection(), (GridRect{0, 10, 0, 10}));
    EXPECT_TRUE(selection->isSelected(model.index(9, 0)));
    EXPECT_FALSE(selection->isSelected(model.index(8, 0)));
    grid.setSelection({0, 2, 0, 3});
    grid.removeRows(2, 1);
    EXPECT_EQ(grid.selection(), (GridRect{0, 2, 0, 2}));
    EXPECT_TRUE(selection->isSelected(model.index(1, 0)));
    EXPECT_FALSE(selection->isSelected(model.index(2, 0)));
}

TEST(GridView, ClipboardKeysWorkOnTheSelection) {
    StringGrid grid(3, 1);
    fill(grid, 3);
    GridView view(grid);
    view.show();
    ASSERT_TRUE(sv::test::WaitForExposed(&view));
    ASSERT_TRUE(sv::test::FocusInWindow(&view));
    grid.setSelection({0, 1, 1, 2});
    ASSERT_TRUE(sv::test::KeyThroughWindow(&view, Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0:1\t1:1\n0:2\t1:2\n");

    grid.setSelection({1, 3, 1, 3});
    ASSERT_TRUE(sv::test::KeyThroughWindow(&view, Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(grid.cell(1, 3), "0:1");
    EXPECT_EQ(grid.cell(2, 3), "1:1");
    EXPECT_EQ(grid.rowCount(), 4) << "the second clipboard row had no row to go to";
    EXPECT_EQ(grid.selection(), (GridRect{1, 3, 2, 3}));

    QSignalSpy cut(&view, &GridView::beforeClipboardCut);
    ASSERT_TRUE(sv::test::KeyThroughWindow(&view, Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(cut.count(), 1);
    EXPECT_EQ(grid.cell(2, 3), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0:1\t1:1\n");
}

// Showing, scrolling, selecting and rewriting a large grid paints the rows on
// the screen and measures none: sizing rows to their contents would take minutes.
TEST(GridView, HundredThousandRowsStaySmooth) {
    constexpr int kRows = 100'000;
    StringGrid grid(26, 1);
    {
        GridUpdate update(grid);
        grid.setRowCount(kRows + 1);
        std::vector<std::string> texts(26, "Some artist or title text");
        std::vector<std::string_view> views(texts.begin(), texts.end());
        for (int r = 1; r <= kRows; ++r) grid.setRowCells(r, views);
    }
    GridView view(grid);
    // Painting or measuring a cell asks for its background.
    std::set<int> rowsAsked;
    view.gridModel().setCellMarker([&rowsAsked](int, int row) {
        rowsAsked.insert(row);
        return false;
    });
    QSignalSpy changes(&view.gridModel(), &QAbstractItemModel::dataChanged);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(sv::test::WaitForExposed(&view));
    view.scrollToBottom();
    QApplication::processEvents();
    grid.setSelection({0, 1, 25, kRows});  // select all
    {
        GridUpdate update(grid);  // a whole-catalog rewrite while shown
        for (int r = 1; r <= kRows; r += 7) grid.setCell(3, r, "changed");
        grid.removeRows(1, 10);
    }
    QApplication::processEvents();
    EXPECT_FALSE(rowsAsked.empty());
    EXPECT_LT(rowsAsked.size(), 500u) << "rows asked about of " << kRows;
    EXPECT_LE(changes.count(), 2) << "the rewrite is announced at its end, not cell by cell";
    EXPECT_EQ(view.gridModel().rowCount(), kRows - 10);
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);

    QFont large = view.font();
    large.setPointSize(large.pointSize() * 3);
    view.setFont(large);  // the program applies the user's grid font
    EXPECT_GE(view.rowHeight(0), QFontMetrics(large).height());
    EXPECT_EQ(view.rowHeight(0), view.rowHeight(kRows - 11)) << "one height for every row";
}

TEST(GridView, HintsShowTextsThatDoNotFit) {
    StringGrid grid(3, 1);
    fill(grid, 2);
    grid.setColumnWidth(0, 300);
    grid.setColumnWidth(1, 20);
    grid.setCell(1, 1, "A title far too long for twenty pixels");
    grid.setCell(0, 2, "\r\n3");  // a rating cell: its second line never shows
    GridView view(grid);
    const auto& model = view.gridModel();
    EXPECT_EQ(view.hintFor(model.index(0, 0)), "");
    EXPECT_EQ(view.hintFor(model.index(0, 1)), "A title far too long for twenty pixels");
    view.setHintFilter([](int col, int row, const QString& text) {
        return col == 0 ? QString("Rating: [%1] row %2").arg(text.trimmed()).arg(row) : text;
    });
    EXPECT_EQ(view.hintFor(model.index(1, 0)), "Rating: [3] row 2");
    EXPECT_EQ(view.hintFor(QModelIndex()), "");
}

TEST(GridView, ADoubleClickIsAnnouncedBeforeItOpensTheEditor) {
    StringGrid grid(2, 1);
    fill(grid, 2);
    bool suppressEdit = false;
    grid.setCanEditCell([&](int, int) { return !suppressEdit; });
    GridView view(grid);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(sv::test::WaitForExposed(&view));
    std::vector<GridCell> clicked;
    QObject::connect(&view, &GridView::cellDoubleClicked, [&](int col, int row) {
        clicked.push_back({col, row});
        suppressEdit = true;  // the program plays the file instead
    });
    const QPoint cell = view.visualRect(view.indexOfCell(1, 2)).center();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);
    const auto editorOpen = [&] { return view.viewport()->findChild<QLineEdit*>() != nullptr; };
    EXPECT_EQ(clicked, (std::vector<GridCell>{{1, 2}}));
    EXPECT_FALSE(editorOpen());

    clicked.clear();
    suppressEdit = false;
    QObject::disconnect(&view, &GridView::cellDoubleClicked, nullptr, nullptr);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_TRUE(editorOpen());
}

TEST(GridView, AGoingViewReleasesItsIndicesBeforeAScreenReadersCellsGo) {
    // A screen reader read cells: its bridge keeps an interface for each,
    // holding a persistent index of the model, and drops them when the view
    // is destroyed. Dropping one costs a search of the model's persistent
    // indices unless they were released before, all at once.
    StringGrid grid(6, 1);
    fill(grid, 40);
    grid.setColumnWidth(2, 77);
    grid.setSelection({1, 3, 2, 5});
    auto view = std::make_unique<GridView>(grid);
    view->show();
    const QPersistentModelIndex held(view->gridModel().index(10, 3));
    std::vector<bool> heldWhenDestroyed;
    // Connected before the bridge's own handler, so it runs while the cells are still kept.
    QObject::connect(view.get(), &QObject::destroyed, [&] { heldWhenDestroyed.push_back(held.isValid()); });
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view.get())->tableInterface();
    ASSERT_NE(table, nullptr);
    int cellsRead = 0;
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 6; ++col) cellsRead += table->cellAt(row, col) != nullptr;
    ASSERT_EQ(cellsRead, 240);

    view.reset();
    EXPECT_EQ(heldWhenDestroyed, std::vector<bool>{false});
    // The view going is no choice of the user's: the grid keeps what it had.
    EXPECT_EQ(grid.selection(), (GridRect{1, 3, 2, 5}));
    EXPECT_EQ(grid.columnWidth(2), 77);
    EXPECT_EQ(grid.rowCount(), 41);
}

// A grid between two boxes, as in a window: Tab and Shift+Tab leave it for the
// box after and before it, the arrow keys move among its cells.
TEST(GridView, TabLeavesTheGridWhereTheArrowKeysMoveAmongItsCells) {
    StringGrid grid(3, 1);
    fill(grid, 4);
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* view = new GridView(grid, &window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* control :
         {static_cast<QWidget*>(before), static_cast<QWidget*>(view), static_cast<QWidget*>(after)})
        layout->addWidget(control);
    grid.setSelection({0, 1, 0, 1});
    ASSERT_TRUE(sv::test::ShowInFront(&window));
    ASSERT_TRUE(sv::test::FocusInWindow(view));

    ASSERT_TRUE(sv::test::KeyThroughWindow(view, Qt::Key_Right));
    ASSERT_TRUE(sv::test::KeyThroughWindow(view, Qt::Key_Down));
    EXPECT_EQ(grid.currentCell(), (GridCell{1, 2}));
    ASSERT_TRUE(sv::test::KeyThroughWindow(view, Qt::Key_Tab));
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(grid.currentCell(), (GridCell{1, 2})) << "Tab moves no cell on its way out";
    ASSERT_TRUE(sv::test::KeyThroughWindow(after, Qt::Key_Backtab, Qt::ShiftModifier));
    ASSERT_TRUE(sv::test::KeyThroughWindow(view, Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_TRUE(before->hasFocus());
}

// Shift+F10 and the Menu key ask for the pop-up menu where a right click on the
// current cell would, the cell scrolled into sight first; a view without a
// pop-up menu leaves the keys to the window.
TEST(GridView, ThePopupKeysAskForTheMenuAtTheCurrentCell) {
    StringGrid grid(3, 1);
    fill(grid, 300);
    GridView view(grid);
    view.resize(300, 200);
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    std::vector<QPoint> asked;
    QObject::connect(&view, &QWidget::customContextMenuRequested,
                     [&](const QPoint& at) { asked.push_back(at); });
    grid.setSelection({2, 250, 2, 250});
    ASSERT_TRUE(sv::test::ShowInFront(&view));
    ASSERT_TRUE(sv::test::FocusInWindow(&view));

    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        asked.clear();
        ASSERT_TRUE(sv::test::KeyThroughWindow(&view, key, modifiers));
        ASSERT_EQ(asked.size(), 1u) << key;
        const QRect cell = view.visualRect(view.indexOfCell(2, 250));
        EXPECT_TRUE(view.viewport()->rect().contains(cell)) << "the current cell is in sight";
        EXPECT_TRUE(cell.contains(asked.front())) << key;
    }

    view.setContextMenuPolicy(Qt::NoContextMenu);
    asked.clear();
    ASSERT_TRUE(sv::test::KeyThroughWindow(&view, Qt::Key_F10, Qt::ShiftModifier));
    EXPECT_TRUE(asked.empty());
}

// Rows are picked apart by keyboard and by mouse alike, over the columns of
// the selection, and never by opening an editor: a Space typed into one would
// replace the cell's text. F2 still edits.
TEST(GridView, SpaceCtrlSpaceAndCtrlClickPickRowsWithoutAnEditor) {
    StringGrid grid(3, 1);
    fill(grid, 6);
    GridView view(grid);
    view.resize(400, 300);
    grid.setSelection({0, 1, 1, 1});
    ASSERT_TRUE(sv::test::ShowInFront(&view));
    ASSERT_TRUE(sv::test::FocusInWindow(&view));
    const auto keys = [&](std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> strokes) {
        for (const auto& [key, modifiers] : strokes)
            ASSERT_TRUE(sv::test::KeyThroughWindow(&view, key, modifiers));
    };
    const auto shownSelected = [&](int col, int row) {
        return view.selectionModel()->isSelected(view.indexOfCell(col, row));
    };

    keys({{Qt::Key_Down, Qt::ControlModifier},
          {Qt::Key_Down, Qt::ControlModifier},
          {Qt::Key_Space, Qt::ControlModifier}});
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 3}));
    keys({{Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Space, {}}});
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 3, 4}));
    keys({{Qt::Key_Space, {}}, {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Space, Qt::ControlModifier}});
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 4}))
        << "Space keeps a picked row, Ctrl+Space takes it out";
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(grid.cell(0, 3), "0:3");

    const auto ctrlClick = [&](int col, int row) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.visualRect(view.indexOfCell(col, row)).center());
    };
    ctrlClick(2, 6);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(grid.selection().right, 2) << "a row picked at another column widens the columns";
    EXPECT_TRUE(shownSelected(2, 1) && shownSelected(0, 6)) << "every picked row is shown over them";
    ctrlClick(1, 4);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 6}));
    EXPECT_FALSE(shownSelected(0, 4));
    EXPECT_FALSE(view.isEditing());

    keys({{Qt::Key_F2, {}}});
    EXPECT_TRUE(view.isEditing());
}

// A sortable grid sorts on a header click, ascending and then descending, and
// by the current cell's column in either order with the same result; the
// header shows the order.
TEST(GridView, AHeaderClickAndTheKeyboardSortAlike) {
    StringGrid grid(2, 1);
    fill(grid, 3);
    grid.setCell(1, 1, "b");
    grid.setCell(1, 2, "c");
    grid.setCell(1, 3, "a");
    GridView view(grid);
    view.resize(400, 300);
    std::vector<std::pair<int, SortOrder>> sorts;
    view.setSortHandler([&](int col, SortOrder order) { sorts.emplace_back(col, order); });
    ASSERT_TRUE(sv::test::ShowInFront(&view));
    QHeaderView* header = view.horizontalHeader();
    const auto clickHeader = [&](int col) { sv::test::ClickHeader(&view, col); };

    clickHeader(1);
    clickHeader(1);
    clickHeader(0);
    grid.setSelection({1, 2, 1, 2});
    view.sortByCurrentColumn(SortOrder::Descending);
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader(1);
    const std::vector<std::pair<int, SortOrder>> expected = {{1, SortOrder::Ascending},
                                                             {1, SortOrder::Descending},
                                                             {0, SortOrder::Ascending},
                                                             {1, SortOrder::Descending},
                                                             {1, SortOrder::Ascending}};
    EXPECT_EQ(sorts, expected);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 1, 2})) << "a click on a header selects no column";
}

// Until widths are set, the columns take the width of their headers and
// their texts and fill the view, following new rows and the view's width; a
// width the user sets ends it, and the grid's widths stay from then on.
TEST(GridView, ColumnsFitTheirTextsAndFillTheViewUntilAWidthIsSet) {
    StringGrid grid(3, 1);
    grid.setRowCount(3);
    grid.setCell(0, 0, "A header wider than its texts");
    grid.setCell(1, 0, "Name");
    grid.setCell(2, 0, "No");
    for (int row = 1; row < 3; ++row) {
        grid.setCell(1, row, "A name as long as names get " + std::to_string(row));
        grid.setCell(2, row, std::to_string(row));
    }
    GridView view(grid);
    view.resize(900, 300);
    view.fitColumnWidths();
    ASSERT_TRUE(sv::test::ShowInFront(&view));
    const QFontMetrics cells = view.fontMetrics();
    const auto total = [&] { return grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2); };
    const auto fits = [&](int col, const std::string& text) {
        return view.columnWidth(col) >= cells.horizontalAdvance(QString::fromStdString(text));
    };
    ASSERT_TRUE(sv::test::WaitFor([&] { return total() == view.viewport()->width(); }));
    EXPECT_GE(view.columnWidth(0), static_cast<GridHeader*>(view.horizontalHeader())->titleWidth(0))
        << "no header is cut";
    EXPECT_TRUE(fits(1, grid.cell(1, 1)));
    EXPECT_GT(view.columnWidth(1), view.columnWidth(2)) << "the room left goes mostly to the wider texts";

    // Many more rows, with longer names: measured from a sample, and the view
    // still filled, now beside its scroll bar.
    {
        GridUpdate update(grid);
        grid.setRowCount(100'001);
        for (int row = 1; row <= 100'000; ++row)
            grid.setCell(1, row,
                         "A much longer name of a row, as long as a file's path " + std::to_string(row));
    }
    const int before = view.columnWidth(1);
    ASSERT_TRUE(sv::test::WaitFor(
        [&] { return view.columnWidth(1) > before && total() == view.viewport()->width(); }));

    view.resize(1200, 300);
    ASSERT_TRUE(sv::test::WaitFor([&] { return total() == view.viewport()->width(); }));
    EXPECT_TRUE(sv::test::WaitFor([&] { return !view.horizontalScrollBar()->isVisible(); }));

    view.horizontalHeader()->resizeSection(2, 90);  // as a drag of its edge does
    EXPECT_TRUE(view.columnWidthsKept());
    const std::vector<int> set = {grid.columnWidth(0), grid.columnWidth(1), 90};
    view.resize(700, 300);
    EXPECT_EQ((std::vector<int>{grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)}), set);
}

// A double click on a header's edge fits its column to the longest text of
// the sample, not to a capped typical one, and the widths stand from then on.
TEST(GridView, ADoubleClickOnAHeadersEdgeFitsItsColumn) {
    StringGrid grid(2, 1);
    fill(grid, 20);
    const std::string longest = "The one text of this column that is much longer than the others";
    grid.setCell(0, 7, longest);
    GridView view(grid);
    view.resize(900, 300);
    QSignalSpy resized(&view, &GridView::columnResized);
    ASSERT_TRUE(sv::test::ShowInFront(&view));
    QHeaderView* header = view.horizontalHeader();
    QTest::mouseDClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, header->height() / 2));
    EXPECT_GE(grid.columnWidth(0), view.fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
    EXPECT_LT(grid.columnWidth(0),
              view.fontMetrics().horizontalAdvance(QString::fromStdString(longest)) + 40);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_TRUE(view.columnWidthsKept());
}

// Widths kept from before (a catalog file's, stored ones) that leave the grid
// half empty are fitted anew from the header's pop-up menu, opened by a right
// click on the header or, in a grid without a pop-up of its own, by Shift+F10
// and the Menu key; the command is offered only while widths are kept.
TEST(GridView, KeptWidthsAreFittedAnewFromTheHeadersPopup) {
    StringGrid grid(3, 1);
    fill(grid, 5);
    GridView view(grid);
    view.resize(900, 300);
    const auto keepNarrowWidths = [&] {
        view.keepColumnWidths();
        for (int col = 0; col < 3; ++col) grid.setColumnWidth(col, 30);
    };
    const auto filled = [&] {
        return grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) == view.viewport()->width();
    };
    keepNarrowWidths();
    ASSERT_TRUE(sv::test::ShowInFront(&view));
    ASSERT_TRUE(sv::test::FocusInWindow(&view));
    ASSERT_TRUE(view.fitColumnsCommand()->isEnabled());

    QHeaderView* header = view.horizontalHeader();
    QTest::mouseClick(view.windowHandle(), Qt::RightButton, {},
                      header->viewport()->mapTo(&view, QPoint(10, header->height() / 2)));
    ASSERT_TRUE(sv::test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu->actions().contains(view.fitColumnsCommand()));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(view.fitColumnsCommand()).center());
    EXPECT_TRUE(sv::test::WaitFor(filled)) << "the columns fill the grid";
    EXPECT_FALSE(view.columnWidthsKept());
    EXPECT_FALSE(view.fitColumnsCommand()->isEnabled()) << "fitted widths are not offered again";

    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, {}}}) {
        keepNarrowWidths();
        ASSERT_TRUE(sv::test::KeyThroughWindow(&view, key, modifiers));
        ASSERT_TRUE(sv::test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << key;
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(sv::test::WaitFor([&] { return menu->activeAction() == view.fitColumnsCommand(); }));
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_TRUE(sv::test::WaitFor(filled)) << key;
    }
}

// A title too long for its column is cut at its end, as a cell's text is,
// where the style would centre it and clip both ends ("requency").
TEST(GridView, AHeaderTitleTooLongForItsColumnIsCutAtItsEnd) {
    struct TitleProbe : GridHeader {
        using GridHeader::GridHeader;
        QString shown(int section) const {
            QStyleOptionHeader option;
            initStyleOption(&option);
            initStyleOptionForIndex(&option, section);
            return option.text;
        }
    };
    QStandardItemModel model(1, 2);
    for (int col = 0; col < 2; ++col) model.setHeaderData(col, Qt::Horizontal, QStringLiteral("Frequency"));
    TitleProbe header(nullptr);
    header.setModel(&model);
    header.setMinimumSectionSize(1);
    header.resizeSection(0, header.titleWidth(0));
    header.resizeSection(1, header.fontMetrics().horizontalAdvance(QStringLiteral("Freq")));
    EXPECT_EQ(header.shown(0), QStringLiteral("Frequency"));
    const QString cut = header.shown(1);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("F")) && cut.endsWith(QChar(0x2026))) << cut.toStdString();
}
