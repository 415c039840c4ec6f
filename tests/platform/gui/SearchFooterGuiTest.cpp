/*
 * Two small grids carry the footer through its whole use: showing and hiding, searching both ways,
 * highlighting, typing, keys and a screen reader. A fixture fills a grid and opens its view in a
 * window, ShowSearchFooter puts the footer on that view, and the tests then reach the footer
 * through searchFooter(). Searches are judged by the grid's current cell, so each search test
 * first sets a selection to fix where it starts. Checks that depend on focus wait for it or send
 * input through the window, since a window gains activation and focus in its own time.
 */
#include "platform/gui/SearchFooter.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"

using namespace sv::platform;

namespace {

// Three columns of "Rock"/"Jazz" texts, the middle column hidden.
struct FooterGrid {
    // Row 0 is the header row and stays unset, so texts[0] lands in grid row 1. The body runs once
    // both members exist, and the view reads the grid it was given.
    FooterGrid() {
        const char* texts[4][3] = {
            {"Rock", "rock", "Jazz"}, {"Jazz", "x", "ROCK band"}, {"", "", ""}, {"rock", "", ""}};
        for (int row = 1; row <= 4; ++row)
            for (int col = 0; col < 3; ++col) grid.setCell(col, row, texts[row - 1][col]);
        grid.hideColumn(1);
        view.resize(600, 300);
        view.show();
    }
    // A cell without a background gives an empty variant, which turns into an invalid QColor;
    // isValid() therefore tells whether the cell is highlighted.
    QColor background(int col, int row) const {
        return view.gridModel().data(view.indexOfCell(col, row), Qt::BackgroundRole).value<QColor>();
    }
    // The grid must be declared before the view, which is built on it and has to be destroyed
    // first.
    StringGrid grid{3, 5};
    GridView view{grid};
};

}  // namespace

TEST(SearchFooterGui, ShowLaysOutAndFocusesHideFocusesTheGrid) {
    FooterGrid g;
    // A null view must be tolerated.
    ShowSearchFooter(nullptr, true);
    ShowSearchFooter(&g.view, true);
    SearchFooter* footer = g.view.searchFooter();
    ASSERT_TRUE(sv::test::WaitForExposed(&g.view));
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->edit->width(), 170);
    // The button's own y and height are put into the expected rectangle, so this pins just its
    // left edge and width: 200 + 95 leaves 5 pixels before the next button at 300.
    EXPECT_EQ(footer->btnFindNext->geometry(),
              QRect(200, footer->btnFindNext->y(), 95, footer->btnFindNext->height()));
    EXPECT_EQ(footer->btnFindPrev->x(), 300);
    EXPECT_EQ(footer->btnHighlight->x(), 400);
    // The cells make room for the bar.
    EXPECT_LE(g.view.viewport()->geometry().bottom(), footer->geometry().top());
    g.view.activateWindow();
    EXPECT_TRUE(sv::test::WaitFor([&] { return footer->edit->hasFocus(); }));

    ShowSearchFooter(&g.view, false);
    EXPECT_FALSE(footer->isVisible());
    EXPECT_TRUE(sv::test::WaitFor([&] { return g.view.hasFocus(); }));
}

TEST(SearchFooterGui, FindsShownCellsBothWaysAndHighlightsWithoutChangingTexts) {
    FooterGrid g;
    ShowSearchFooter(&g.view, true);
    SearchFooter* footer = g.view.searchFooter();
    footer->edit->setText("rock");
    // The search goes on from the current cell, row by row. From column 0 of row 1 it passes
    // "Jazz" in row 1 and "Jazz" in row 2, then stops at "ROCK band" in column 2 of row 2.
    g.grid.setSelection({0, 1, 0, 1});

    QTest::mouseClick(footer->btnFindNext, Qt::LeftButton);
    EXPECT_EQ(g.grid.currentCell(), (GridCell{2, 2}));  // the hidden "rock" is skipped
    EXPECT_TRUE(footer->findNext());
    EXPECT_EQ(g.grid.currentCell(), (GridCell{0, 4}));
    // There is no wrap to the top after the last match, and the failed search leaves the current
    // cell at row 4, so the search back finds row 2 and not row 4 again.
    EXPECT_FALSE(footer->findNext());
    EXPECT_TRUE(footer->findPrevious());
    EXPECT_EQ(g.grid.currentCell(), (GridCell{2, 2}));

    footer->setMatchCaseShown(true);
    footer->cbMatchCase->setChecked(true);
    // With case matched, "ROCK band" no longer counts and the same start leads straight to the
    // lower-case "rock" of row 4.
    g.grid.setSelection({0, 1, 0, 1});
    EXPECT_TRUE(footer->findNext());
    EXPECT_EQ(g.grid.currentCell(), (GridCell{0, 4}));
    footer->cbMatchCase->setChecked(false);

    QTest::mouseClick(footer->btnHighlight, Qt::LeftButton);
    EXPECT_TRUE(footer->btnHighlight->isChecked());
    EXPECT_EQ(g.background(0, 1), QColor(Qt::yellow));
    EXPECT_EQ(g.background(2, 2), QColor(Qt::yellow));
    EXPECT_FALSE(g.background(2, 1).isValid());
    EXPECT_EQ(g.grid.cell(0, 1), "Rock");
    QTest::mouseClick(footer->btnHighlight, Qt::LeftButton);
    EXPECT_FALSE(g.background(0, 1).isValid());
}

TEST(SearchFooterGui, AutoSearchFindsTheFirstMatchAsYouType) {
    FooterGrid g;
    ShowSearchFooter(&g.view, true);
    SearchFooter* footer = g.view.searchFooter();
    footer->autoSearch = true;
    // The start is the last cell of the grid. A search onward from there would find nothing, so
    // reaching row 1 shows that typing searches from the top.
    g.grid.setSelection({2, 4, 2, 4});
    ASSERT_TRUE(sv::test::TypeThroughWindow(footer->edit, "jazz"));
    EXPECT_EQ(g.grid.currentCell(), (GridCell{2, 1}));
}

namespace {

// A dialog holding a grid with its footer shown, and the keys its grid hears
// (a window's grid keys: Enter plays, Delete clears).
struct FooterInDialog {
    // The event filter goes on the view before the footer is shown, so it hears the view's keys
    // from the footer's first moment on.
    FooterInDialog() {
        grid.setCell(0, 1, "Rock");
        grid.setCell(0, 2, "Jazz");
        grid.setCell(0, 3, "Rock and Roll");
        grid.setSelection({0, 1, 0, 1});
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(view);
        view->installEventFilter(&heard);
        dialog.resize(600, 300);
        dialog.show();
        ShowSearchFooter(view, true);
    }
    // Returning false lets each event go on to the view, so listening does not change what the
    // keys do.
    struct Heard : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
        std::vector<int> keys;
    };
    // Member order matters: the dialog is the view's parent and deletes it, and the grid, declared
    // first, is still alive then.
    StringGrid grid{2, 4};
    QDialog dialog;
    GridView* view = new GridView(grid, &dialog);
    Heard heard;
};

}  // namespace

TEST(SearchFooterGui, KeysTypedInTheFooterNeverReachTheGridAndEscapeStillClosesTheWindow) {
    FooterInDialog d;
    SearchFooter* footer = d.view->searchFooter();
    ASSERT_TRUE(sv::test::TypeThroughWindow(footer->edit, "rock"));
    ASSERT_TRUE(sv::test::KeyThroughWindow(footer->edit, Qt::Key_Return));
    // The start is row 1, and row 2 holds "Jazz", so the next match is "Rock and Roll" in row 3.
    EXPECT_EQ(d.grid.currentCell(), (GridCell{0, 3})) << "Enter finds the next match";
    EXPECT_TRUE(d.dialog.isVisible()) << "Enter presses no button of the window";
    ASSERT_TRUE(sv::test::ClickThroughWindow(footer->btnFindNext));
    ASSERT_TRUE(footer->btnFindNext->hasFocus());
    ASSERT_TRUE(sv::test::KeyThroughWindow(footer->btnFindNext, Qt::Key_Delete));
    ASSERT_TRUE(sv::test::KeyThroughWindow(footer->btnFindNext, Qt::Key_Enter));
    // Qt passes a key that a widget ignores on to its parent. An empty list shows that the
    // letters, Return, Delete and Enter were all stopped before the view.
    EXPECT_EQ(d.heard.keys, std::vector<int>{});
    EXPECT_EQ(d.grid.cell(0, 1), "Rock");

    ASSERT_TRUE(sv::test::FocusInWindow(footer->edit));
    // Escape has to reach the dialog, which closes on it, yet still bypass the view's filter.
    ASSERT_TRUE(sv::test::KeyThroughWindow(footer->edit, Qt::Key_Escape));
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.heard.keys, std::vector<int>{});
}

TEST(SearchFooterGui, AScreenReaderFindsTheFooterAfterTheCellsOfItsGrid) {
    // A screen reader runs before the windows it reads are made.
    QAccessible::setActive(true);
    FooterInDialog d;
    SearchFooter* footer = d.view->searchFooter();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(d.view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // The cells keep the numbers Qt gives them: the header row first, each row with its header cell.
    QAccessibleInterface* jazz = table->tableInterface()->cellAt(1, 0);
    ASSERT_NE(jazz, nullptr);
    EXPECT_EQ(jazz->text(QAccessible::Name), QStringLiteral("Jazz"));
    // Each row counts its header cell plus two columns, three children in all. The header row
    // takes 0 to 2, "Rock" 's row 3 to 5, and "Jazz" follows its own row header at 6, so its index
    // is 7.
    EXPECT_EQ(table->indexOfChild(jazz), 2 * (d.grid.colCount() + 1) + 1);
    EXPECT_EQ(jazz->parent(), table);
    // The footer follows them, and each of its parts names itself by its caption or hint.
    QAccessibleInterface* bar = table->child(table->childCount() - 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->object(), footer);
    EXPECT_EQ(bar->parent(), table);
    EXPECT_EQ(table->indexOfChild(bar), table->childCount() - 1);
    // Parts that are not shown are left out, so the list holds what a reader would meet, in order.
    std::vector<std::string> names;
    for (int i = 0; i < bar->childCount(); ++i)
        if (!bar->child(i)->state().invisible)
            names.push_back(bar->child(i)->text(QAccessible::Name).toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Close", "", "Find next", "Find previous", "Highlight"}));
    // A language pass writes the hint, then names the controls again.
    footer->btnClose->setToolTip("Schließen");
    // The pass starts at the dialog and has to reach a button nested inside the grid's footer.
    sv::platform::NameControlsByCaption(&d.dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(footer->btnClose)->text(QAccessible::Name),
              QStringLiteral("Schließen"));
    // The box in focus is what the grid's interface says has the focus.
    ASSERT_TRUE(sv::test::FocusInWindow(footer->edit));
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->object(), footer->edit);
}
