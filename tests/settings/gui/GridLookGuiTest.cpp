/*
 * Checks that the shared grid look shows on the grids of three program windows once it is applied,
 * and that Home and End can be set to jump between rows. The first test changes the look in place
 * and pushes it out with ApplyGridSettings(); the second sends key events to a view of its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "ProgramHome.h"
#include "app/Main.h"
#include "exchange/gui/DuplicateFinder.h"
#include "platform/gui/GridView.h"
#include "settings/gui/GridSettings.h"
#include "tagedit/gui/TagEditor.h"

namespace sv::test {
namespace {

class GridLookTest : public ProgramTest {};

TEST_F(GridLookTest, TheLookReachesEveryOptionGridWithTheDuplicateFinderTakingNoBands) {
    // A reference, so the assignments below change the program's own look, and ApplyGridSettings()
    // then carries it to the grids.
    GridAppearance& look = CurrentGridLook();
    look.cellsFont = {"DejaVu Sans", 10, 0, 1, fsBold};
    look.bandPrimary = 0x00FF00;  // green
    look.scrollBars = GridScrollBars::None;
    look.homeEnd = HomeEndKeys::FirstLastRow;
    look.look = GridLook::ListView;
    look.pictureDisplay = PictureDisplay::Tile;
    look.pictureCells = PictureCells::Normal;
    ApplyGridSettings();

    auto* catalog = Child<platform::GridView>(frmMain, "sg");
    auto* tagEdit = Child<platform::GridView>(frmTagEdit, "sg");
    auto* duplicates = Child<platform::GridView>(frmDupFinder, "sg");
    for (platform::GridView* grid : {catalog, tagEdit, duplicates}) {
        EXPECT_TRUE(grid->font().bold());
        EXPECT_EQ(grid->font().pointSize(), 10);
        EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(grid->look().drawStyle, static_cast<int>(GridLook::ListView));
        EXPECT_EQ(grid->look().homeEnd, platform::GridViewLook::HomeEnd::FirstLastRow);
        EXPECT_EQ(grid->look().pictureCells, static_cast<int>(PictureCells::Normal));
    }
    // Red and blue are both zero here, so the number means green in either byte order.
    EXPECT_EQ(catalog->look().bandPrimary, QColor(0, 255, 0));
    EXPECT_EQ(tagEdit->look().bandPrimary, QColor(0, 255, 0));
    EXPECT_NE(duplicates->look().bandPrimary, QColor(0, 255, 0));
}

TEST_F(GridLookTest, HomeAndEndGoToTheFirstAndLastRow) {
    platform::StringGrid grid(3, 6);
    platform::GridView view(grid);
    view.setCurrentIndex(view.model()->index(2, 1));
    view.setHomeEndKeys(platform::GridViewLook::HomeEnd::FirstLastRow);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&view, &end);
    // One of the grid's six rows is not a row of the model, so the last model row is 4. The column
    // stays at 1.
    EXPECT_EQ(view.currentIndex().row(), 4);
    EXPECT_EQ(view.currentIndex().column(), 1);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(&view, &home);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

}  // namespace
}  // namespace sv::test
