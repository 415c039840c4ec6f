// The catalog's rating column as a person sees it and as a screen reader reads
// it: files rated through the grid's pop-up, each rating a picture of its own
// at the column's width, and the rating in words for the cell a reader is on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FormatFixtures.h"
#include "GridPopupClick.h"
#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "VorbisFixtures.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "platform/Paths.h"
#include "platform/gui/GridView.h"

using namespace sv;

namespace {

constexpr int RatedRows = 6;

class RatingColumnGui : public test::ProgramTest {
  protected:
    // Six MPEG files in the catalog, row k + 1 rated k stars (row 1 unrated)
    // through Set Rating of the grid's pop-up, then a click on a cell of
    // another column, so no rating cell is selected.
    void RateRowsThroughThePopup() {
        platform::StringGrid& sg = frmMain->CatalogView();
        platform::StringGrid& master = frmMain->CatalogMaster();
        for (int row = 1; row <= RatedRows; ++row) {
            const std::string file =
                home().tree().file("m/song" + std::to_string(row) + ".mp3", test::mpegFrames(40));
            for (platform::StringGrid* grid : {&sg, &master}) {
                grid->setRowCount(row + 1);
                grid->setCell(ccFilePath, row, platform::extractFilePath(file));
                grid->setCell(ccFileName, row, platform::extractFileName(file));
                grid->setCell(ccDuration, row, "0:01");
            }
        }
        for (int stars = 1; stars < RatedRows; ++stars) {
            const std::string item = "pRating" + std::to_string(stars);
            ASSERT_TRUE(
                test::ClickGridPopupItem(&View(), ccArtist, stars + 1, stars + 1, "pRating", item.c_str()))
                << item;
            ASSERT_TRUE(test::WaitFor([&] {
                return sg.cell(ccRating, stars + 1) == "\r\n" + std::to_string(stars);
            })) << item;
        }
        ASSERT_TRUE(ClickCell(ccArtist, 1));
    }

    static platform::GridView& View() { return frmMain->CatalogGridView(); }
    static bool ClickCell(int col, int row) {
        return test::ClickThroughWindow(View().viewport(),
                                        View().visualRect(View().indexOfCell(col, row)).center());
    }

    // The rating cell of `row` as the window shows it.
    static QImage RatingCell(int row) {
        return View().viewport()->grab(View().visualRect(View().indexOfCell(ccRating, row))).toImage();
    }
};

// The smallest rectangle holding every pixel of `cell` that differs from its
// top-left pixel, the cell's own colour.
QRect PaintedArea(const QImage& cell) {
    const QRgb background = cell.pixel(0, 0);
    QRect area;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) != background)
                area |= QRect(x, y, 1, 1);
    return area;
}

}  // namespace

TEST_F(RatingColumnGui, EveryRatingShowsAPictureOfItsOwnCentredInTheColumnAsItIs) {
    ASSERT_NO_FATAL_FAILURE(RateRowsThroughThePopup());
    const int defaultWidth = View().columnWidth(ccRating);
    for (const int width : {defaultWidth, defaultWidth / 2, 2 * defaultWidth}) {
        View().setColumnWidth(ccRating, width);
        std::vector<QImage> cells;
        for (int row = 1; row <= RatedRows; ++row) cells.push_back(RatingCell(row));
        for (int a = 0; a < RatedRows; ++a)
            for (int b = a + 1; b < RatedRows; ++b)
                EXPECT_NE(cells[a], cells[b])
                    << a << " and " << b << " stars look alike at " << width << " px";
        // The whole picture, centred: five stars reach as far left as right.
        const QRect five = PaintedArea(cells[5]);
        const int left = five.left();
        const int right = cells[5].width() - 1 - five.right();
        EXPECT_LE(std::abs(left - right), 1)
            << "at " << width << " px: " << left << " px left, " << right << " right";
        const int top = five.top();
        const int bottom = cells[5].height() - 1 - five.bottom();
        EXPECT_LE(std::abs(top - bottom), 1)
            << "at " << width << " px: " << top << " px above, " << bottom << " below";
        EXPECT_TRUE(PaintedArea(cells[0]).isEmpty()) << "an unrated file shows no picture";
    }
}

TEST_F(RatingColumnGui, AScreenReaderHearsTheRatingOfTheCellItIsOn) {
    ASSERT_NO_FATAL_FAILURE(RateRowsThroughThePopup());
    QAccessible::setActive(true);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&View());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    const char* words[] = {"No Rating", "[1] Bad", "[2] Poor", "[3] Good", "[4] Very Good", "[5] Awesome"};
    for (int row = 1; row <= RatedRows; ++row) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row - 1, ccRating);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), words[row - 1]) << "row " << row;
    }
    // The user walks to a rating cell: the cell in focus tells its rating.
    ASSERT_TRUE(ClickCell(ccRating, 5));
    QAccessibleInterface* focused = table->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), "[4] Very Good");
}

// Set Rating on rows picked together: the files that hold a rating take it;
// the others stay as they were, and the status says how many took it and
// which kinds of file cannot hold one, each kind once.
TEST_F(RatingColumnGui, TheStatusNamesTheKindsOfFileThatCannotHoldARating) {
    const std::string mp3 = test::mpegFrames(40);
    const std::vector<std::pair<std::string, std::string>> files = {{"a.ape", "MAC not a rated file"},
                                                                    {"b.flac", "fLaC not rated"},
                                                                    {"c.mp3", mp3},
                                                                    {"d.flac", "fLaC not rated either"},
                                                                    {"e.mp3", mp3}};
    platform::StringGrid& sg = frmMain->CatalogView();
    int row = 0;
    for (const auto& [name, bytes] : files) {
        const std::string file = home().tree().file("m/" + name, bytes);
        ++row;
        for (platform::StringGrid* grid : {&sg, &frmMain->CatalogMaster()}) {
            grid->setRowCount(row + 1);
            grid->setCell(ccFilePath, row, platform::extractFilePath(file));
            grid->setCell(ccFileName, row, name);
        }
    }
    ASSERT_TRUE(test::ClickGridPopupItem(&View(), ccArtist, 1, row, "pRating", "pRating4"));
    ASSERT_TRUE(test::WaitFor([] {
        return test::StatusPanelText(1) ==
               "Files rated: 2. These kinds of file cannot hold a rating: Monkey Audio, FLAC.";
    })) << test::StatusPanelText(1).toStdString();
    row = 0;
    for (const auto& [name, bytes] : files) {
        ++row;
        const bool rated = name.ends_with(".mp3");
        EXPECT_EQ(sg.cell(ccRating, row), rated ? "\r\n4" : "") << name;
        if (!rated) {
            EXPECT_EQ(test::readFile(home().tree().path("m/" + name)), bytes) << name;
        }
    }
}
