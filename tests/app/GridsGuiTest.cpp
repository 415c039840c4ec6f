// Every grid of the program as a person uses it: rows picked apart by the
// keys and by Ctrl+click alike, never opening an editor; the catalog sorted
// from the keyboard as a header click sorts it; and columns that fit their
// texts where no widths were stored, where stored widths stay.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CatalogRows.h"
#include "DragWatch.h"
#include "GridPopupClick.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ScreenReaderView.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "exchange/gui/Find.h"
#include "lang/TextKeys.h"
#include "platform/gui/GridHeader.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"

namespace sv {
namespace {

struct GridCase {
    const char* item;  // opens the window; the main window when null
    const char* window;
    const char* view;
    const char* tab;  // the menu item that shows the grid's page, if it has one
};

constexpr GridCase Catalog{nullptr, "frmMain", "sg", nullptr};
constexpr GridCase Playlist{nullptr, "frmMain", "sgPlaylist", nullptr};
constexpr GridCase TagEditorV1{"mID3Edit", "frmTagEdit", "sgid3v1", "mID3v1TagsTab"};
constexpr GridCase TagEditorV2{"mID3Edit", "frmTagEdit", "sg", "mID3v2TagsTab"};
constexpr GridCase TagToFileName{"mTagFName", "frmTagFName", "sg", nullptr};
constexpr GridCase FileNameToTag{"mFNameTag", "frmFNameTag", "sg1", nullptr};
constexpr GridCase FindResults{"mFind", "frmFind", "sg", nullptr};
constexpr GridCase Duplicates{"mDupFinder", "frmDupFinder", "sg", nullptr};

// Runs `check` on each grid of `grids`, its window opened as a person opens
// it and its page shown; a window of its own is hidden again afterwards.
template <typename Check>
void ForEachGrid(std::initializer_list<GridCase> grids, Check check) {
    for (const GridCase& c : grids) {
        SCOPED_TRACE(std::string(c.window) + " " + c.view);
        QWidget* window = c.item ? test::OpenThroughMenu(frmMain->Item(c.item), frmMain, c.window) : frmMain;
        ASSERT_NE(window, nullptr);
        if (c.tab)
            test::Child<QAction>(window, c.tab)->trigger();
        check(test::Child<platform::GridView>(window, c.view));
        if (window != frmMain)
            window->hide();
    }
}

std::vector<std::string> Column(const platform::StringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.rowCount(); ++row) cells.push_back(grid.cell(col, row));
    return cells;
}

int ShownWidth(const platform::GridView& view) {
    int total = 0;
    for (int col = 0; col < view.grid().colCount(); ++col)
        if (!view.grid().isColumnHidden(col))
            total += view.grid().columnWidth(col);
    return total;
}

class Grids : public test::ProgramTest {
  protected:
    // A catalog of the four MP3 files, all of them selected.
    void CatalogOfFourFiles() {
        test::SetCatalog(test::FileRows({files.both, files.v1, files.v2, files.none}));
        frmMain->CatalogView().setSelection({ccArtist, 1, ccArtist, 4});
    }

    test::TagEditorFiles files;
};

// In every grid: Ctrl+Space picks the current row apart, Space adds it,
// Ctrl+click picks a row and takes a picked one out again, with Ctrl held in
// the grid as a person holds it (the catalog arms its drag-out then); no
// cell editor opens and no text changes.
TEST_F(Grids, RowsArePickedApartByKeysAndByCtrlClickInEveryGrid) {
    CatalogOfFourFiles();
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mPlaylistEditor")));
    ForEachGrid(
        {Catalog, Playlist, TagEditorV1, TagEditorV2, TagToFileName, FileNameToTag, FindResults, Duplicates},
        [](platform::GridView* view) {
            platform::StringGrid& grid = view->grid();
            int col = 0;
            while (grid.isColumnHidden(col)) ++col;
            // Windows that list no catalog rows get rows of their own.
            if (grid.rowCount() < 5)
                grid.setRowCount(5);
            for (int row = 1; row <= 4; ++row)
                if (grid.cell(col, row).empty())
                    grid.setCell(col, row, "row " + std::to_string(row));
            const std::vector<std::string> texts = Column(grid, col);
            grid.setSelection({col, 1, col, 1});
            ASSERT_TRUE(test::FocusInWindow(view));

            for (const auto& [key, modifiers] : {std::pair{Qt::Key_Down, Qt::ControlModifier},
                                                 {Qt::Key_Down, Qt::ControlModifier},
                                                 {Qt::Key_Space, Qt::ControlModifier},
                                                 {Qt::Key_Down, Qt::ControlModifier},
                                                 {Qt::Key_Space, Qt::NoModifier}})
                ASSERT_TRUE(test::KeyThroughWindow(view, key, modifiers));
            EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 3, 4}));
            EXPECT_FALSE(view->isEditing());

            QWindow* window = view->window()->windowHandle();
            ASSERT_TRUE(
                test::KeyThroughWindow(view, Qt::Key_Control, Qt::ControlModifier, test::KeyStroke::Press));
            for (const int row : {2, 3})
                QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier,
                                  test::CellInWindow(view, col, row));
            QTest::keyRelease(window, Qt::Key_Control);
            EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 2, 4}));
            EXPECT_FALSE(view->isEditing());
            EXPECT_EQ(Column(grid, col), texts);
        });
}

// A press in a selected first column of the catalog drags the selected
// files out once it moves; a click there without moving selects its cell.
TEST_F(Grids, ACatalogDragOutStartsOnlyOnceThePressMoves) {
    CatalogOfFourFiles();
    platform::GridView& view = frmMain->CatalogGridView();
    QWindow* window = frmMain->windowHandle();
    ASSERT_TRUE(test::FocusInWindow(&view));
    const QPoint at = test::CellInWindow(&view, ccArtist, 2);
    {
        const test::DragWatch watch(&view);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseMove(window, at + QPoint(0, 3 * QApplication::startDragDistance()));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        ASSERT_NE(watch.data(), nullptr) << "no drag started";
        EXPECT_EQ(watch.data()->urls().size(), 4);
    }
    const test::DragWatch watch(&view);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(watch.data(), nullptr);
    EXPECT_EQ(view.grid().selectedRows(), std::vector<int>{2});
}

// A keyboard user sorts the catalog by the current cell's column through its
// pop-up menu, opened with Shift+F10: the items are found and pressed as an
// assistive client finds and presses them, by their names and actions, and
// sort as the header's clicks do.
TEST_F(Grids, TheCatalogSortsFromThePopupAsAHeaderClickSorts) {
    test::SetCatalog(test::FileRows({"/music/b.mp3", "/music/c.mp3", "/music/a.mp3"}));
    platform::GridView& view = frmMain->CatalogGridView();
    platform::StringGrid& grid = view.grid();
    const auto sortFromPopup = [&](const TextKey& item) -> testing::AssertionResult {
        if (auto focused = test::FocusInWindow(&view); !focused)
            return focused;
        if (auto pressed = test::KeyThroughWindow(&view, Qt::Key_F10, Qt::ShiftModifier); !pressed)
            return pressed;
        if (!test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return testing::AssertionFailure() << "no pop-up";
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(QApplication::activePopupWidget());
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* entry = menu->child(i);
            if (test::NameOf(entry) != platform::toQString(Text(item)))
                continue;
            entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "no item " << item.english << " in the pop-up";
    };
    const auto clickHeader = [&](int col) {
        test::ClickHeader(&view, col);
        return Column(grid, ccFileName);
    };
    const std::vector<std::string> ascending = clickHeader(ccFileName);
    const std::vector<std::string> descending = clickHeader(ccFileName);
    ASSERT_EQ(ascending, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    clickHeader(ccFilePath);

    grid.setSelection({ccFileName, 2, ccFileName, 2});
    ASSERT_TRUE(sortFromPopup(texts::Main_pSortDescending));
    EXPECT_EQ(Column(grid, ccFileName), descending);
    EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), ccFileName);
    EXPECT_EQ(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    ASSERT_TRUE(sortFromPopup(texts::Main_pSortAscending));
    EXPECT_EQ(Column(grid, ccFileName), ascending);
    EXPECT_EQ(clickHeader(ccFileName), descending) << "a click after the keys goes on from their order";
}

// A first start with no widths stored: each result grid's columns hold their
// headers whole and the texts of their rows, and fill the grid's width (where
// the headers, or a readable part of each text, need more, the grid scrolls).
TEST_F(Grids, WithoutStoredWidthsTheColumnsFitTheirTextsAndFillTheGrid) {
    const QString artist = QStringLiteral("Orchestre de Chambre de Lyon");
    test::SetCatalog(test::FileRows({files.both, files.v1, files.v2, files.none},
                                    {{ccArtist, platform::toStdString(artist)}}));
    frmMain->CatalogView().setSelection({ccArtist, 1, ccArtist, 4});
    frmMain->setWindowState(Qt::WindowNoState);
    frmMain->resize(1920, 1000);
    ForEachGrid(
        {Catalog, TagEditorV1, TagEditorV2, FindResults, Duplicates, TagToFileName, FileNameToTag},
        [](const platform::GridView* view) {
            const platform::StringGrid& grid = view->grid();
            int headers = 0;
            for (int col = 0; col < grid.colCount(); ++col)
                if (!grid.isColumnHidden(col))
                    headers += static_cast<platform::GridHeader*>(view->horizontalHeader())->titleWidth(col);
            // Where the texts need more, the grid scrolls.
            ASSERT_TRUE(test::WaitFor([&] {
                return ShownWidth(*view) >= std::max(view->viewport()->width(), headers);
            })) << ShownWidth(*view)
                << " of " << view->viewport()->width();
            for (int col = 0; col < grid.colCount(); ++col) {
                if (!grid.isColumnHidden(col)) {
                    EXPECT_GE(view->columnWidth(col),
                              static_cast<platform::GridHeader*>(view->horizontalHeader())->titleWidth(col))
                        << col;
                }
            }
            EXPECT_FALSE(view->columnWidthsKept());
        });
    EXPECT_GE(frmMain->CatalogGridView().columnWidth(ccArtist),
              frmMain->CatalogGridView().fontMetrics().horizontalAdvance(artist));
}

// Widths stored by an earlier run stay as they are, whatever the rows.
class StoredWidths : public Grids {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("config/Sonvela/Sonvela.ini",
                  "[CatalogColSizes]\nCol0=111\nCol1=122\n[FindColSizes]\nCol0=99\n");
    }
};

TEST_F(StoredWidths, StayAsTheyAre) {
    CatalogOfFourFiles();
    auto* find = test::Child<platform::GridView>(frmFind, "sg");
    find->grid().setRowCount(3);
    find->grid().setCell(0, 1, "A text much wider than the width stored for its column");
    for (const platform::GridView* view : {&frmMain->CatalogGridView(), find})
        EXPECT_TRUE(view->columnWidthsKept());
    EXPECT_EQ(frmMain->CatalogView().columnWidth(ccArtist), 111);
    EXPECT_EQ(frmMain->CatalogView().columnWidth(ccTitle), 122);
    EXPECT_EQ(find->grid().columnWidth(0), 99);
}

// Kept widths (stored ones, or a width dragged) are fitted anew by the
// command that ends each grid's pop-up menu.
TEST_F(StoredWidths, AreFittedAnewFromEachGridsPopup) {
    CatalogOfFourFiles();
    frmMain->setWindowState(Qt::WindowNoState);
    frmMain->resize(1600, 900);
    ForEachGrid({Catalog, TagToFileName, FileNameToTag}, [](platform::GridView* view) {
        const platform::StringGrid& grid = view->grid();
        int first = 0;
        while (grid.isColumnHidden(first)) ++first;
        if (!view->columnWidthsKept())
            view->horizontalHeader()->resizeSection(first, 30);  // as a drag of its edge does
        ASSERT_TRUE(view->columnWidthsKept());
        // The pop-up opened by the keys, its item chosen as a screen reader's
        // user does once it shows (some pop-ups run their own event loop).
        ASSERT_TRUE(test::FocusInWindow(view));
        bool offered = false;
        QTimer chooser;
        chooser.setInterval(0);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            chooser.stop();
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
            for (int i = 0; i < menu->childCount() && !offered; ++i)
                if (test::NameOf(menu->child(i)) == platform::toQString(Text(texts::Main_pFitColumns))) {
                    menu->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    offered = true;
                }
            while (QWidget* open = QApplication::activePopupWidget()) open->close();
        });
        chooser.start();
        ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_F10, Qt::ShiftModifier));
        ASSERT_TRUE(test::WaitFor([&chooser] { return !chooser.isActive(); })) << "no pop-up";
        ASSERT_TRUE(offered) << "the pop-up offers to fit the columns";
        EXPECT_TRUE(test::WaitFor([view] { return ShownWidth(*view) >= view->viewport()->width(); }))
            << ShownWidth(*view) << " of " << view->viewport()->width();
        EXPECT_FALSE(view->columnWidthsKept());
    });
}

}  // namespace
}  // namespace sv
