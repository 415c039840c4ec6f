#include "platform/gui/SearchFooter.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "platform/gui/GridView.h"

using namespace sv::platform;

namespace {

// Three columns of "Rock"/"Jazz" texts, the middle column hidden.
struct FooterGrid {
    FooterGrid() {
        const char* texts[4][3] = {
            {"Rock", "rock", "Jazz"}, {"Jazz", "x", "ROCK band"}, {"", "", ""}, {"rock", "", ""}};
        for (int row = 1; row <= 4; ++row)
            for (int col = 0; col < 3; ++col) grid.setCell(col, row, texts[row - 1][col]);
        grid.hideColumn(1);
        view.resize(600, 300);
        view.show();
    }
    QColor background(int col, int row) const {
        return view.gridModel().data(view.indexOfCell(col, row), Qt::BackgroundRole).value<QColor>();
    }
    StringGrid grid{3, 5};
    GridView view{grid};
};

}  // namespace

TEST(SearchFooterGui, ShowLaysOutAndFocusesHideFocusesTheGrid) {
    FooterGrid g;
    ShowSearchFooter(nullptr, true);
    ShowSearchFooter(&g.view, true);
    SearchFooter* footer = g.view.searchFooter();
    ASSERT_TRUE(sv::test::WaitForExposed(&g.view));
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->edit->width(), 170);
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
    g.grid.setSelection({0, 1, 0, 1});

    QTest::mouseClick(footer->btnFindNext, Qt::LeftButton);
    EXPECT_EQ(g.grid.currentCell(), (GridCell{2, 2}));  // the hidden "rock" is skipped
    EXPECT_TRUE(footer->findNext());
    EXPECT_EQ(g.grid.currentCell(), (GridCell{0, 4}));
    EXPECT_FALSE(footer->findNext());
    EXPECT_TRUE(footer->findPrevious());
    EXPECT_EQ(g.grid.currentCell(), (GridCell{2, 2}));

    footer->setMatchCaseShown(true);
    footer->cbMatchCase->setChecked(true);
    g.grid.setSelection({0, 1, 0, 1});
    EXPECT_TRUE(footer->findNext());
    EXPECT_EQ(g.grid.currentCell(), (GridCell{0, 4}));
    footer->cbMatchCase->setChecked(false);

    QTest::mouseClick(footer->btnHighlight, Qt::LeftButton);
    EXPECT_TRUE(footer->isHighlighted());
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
    g.grid.setSelection({2, 4, 2, 4});
    ASSERT_TRUE(sv::test::TypeThroughWindow(footer->edit, "jazz"));
    EXPECT_EQ(g.grid.currentCell(), (GridCell{2, 1}));
}
