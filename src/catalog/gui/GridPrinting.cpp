/*
 * Paints a string grid onto a printer, page by page, with grid row 0 as the header and data from
 * row 1. PrintGrid sets up the page, opens the painter, measures the font and has ShownColumns
 * work out the column widths. Its local steps startPage, drawRow and endPage then share the
 * running height y and the page count. Each drawn row moves y down, and the main loop turns the
 * page when the next row would not fit.
 */
#include "catalog/gui/GridPrinting.h"

#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

#include "platform/StringGrid.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

struct PrintColumn {
    int col;
    double width;
};

// Keeps the grid's column order and gives each shown column at least 8 screen pixels. Fitted,
// widths of 100 and 300 on a page 2000 wide are scaled by 5 to 500 and 1500. Unfitted, they stay
// screen pixels and the caller converts them. With no column shown the total is 0 and the division
// is skipped.
std::vector<PrintColumn> ShownColumns(const platform::StringGrid& grid, double pageWidth, bool fit) {
    std::vector<PrintColumn> columns;
    double total = 0;
    for (int col = 0; col < grid.colCount(); ++col) {
        if (grid.isColumnHidden(col))
            continue;
        const double width = std::max(grid.columnWidth(col), 8);
        columns.push_back({col, width});
        total += width;
    }
    // Screen pixels become page units; a fitted table fills the width exactly.
    const double scale = fit && total > 0 ? pageWidth / total : 1.0;
    for (PrintColumn& column : columns) column.width *= scale;
    return columns;
}

// One line of a cell: the rest of a multi-line text (lyrics) would not fit a row.
QString FirstLine(std::string_view text) {
    // Without a line break `end` is npos, and substr then takes the whole text.
    const size_t end = text.find_first_of("\r\n");
    return platform::toQString(std::string(text.substr(0, end)));
}

}  // namespace

void PreparePrinter(QPrinter& printer, const GridPrintSettings& settings) {
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double margin = settings.marginMm;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

int PrintGrid(QPrinter& printer, const platform::StringGrid& grid, const GridPrintSettings& settings,
              int maxDataRows) {
    // Has to come before the painter begins, so that the first page already has the chosen
    // orientation and margins.
    PreparePrinter(printer, settings);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    QFont font = painter.font();
    font.setPointSize(settings.fontSize);
    painter.setFont(font);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The painter's origin is the corner of the printable area, so only the size of the page
    // rectangle is used.
    const QRectF area(0, 0, page.width(), page.height());
    // Measured for the printer, not the screen, so that row height and padding come out in printer
    // pixels.
    const QFontMetricsF metrics(font, &printer);
    const double rowHeight = metrics.height() * 1.4;
    const double padding = metrics.averageCharWidth() / 2;
    const std::vector<PrintColumn> columns = ShownColumns(grid, area.width(), settings.fitToPageWidth);
    // Without fitting, printer pixels per screen pixel at 96 dpi.
    const double unit = settings.fitToPageWidth ? 1.0 : printer.resolution() / 96.0;

    // Row 0 is the header, so a limit of 3 data rows makes row 3 the last. The grid's own last row
    // caps it.
    const int lastRow = maxDataRows < 0 ? grid.rowCount() - 1 : std::min(grid.rowCount() - 1, maxDataRows);
    int pages = 1;
    double y = 0;
    const auto drawRow = [&](int row, bool bold) {
        QFont rowFont = font;
        rowFont.setBold(bold);
        painter.setFont(rowFont);
        double x = 0;
        for (const PrintColumn& column : columns) {
            const QRectF cell(x, y, column.width * unit, rowHeight);
            // A column starting past the right edge is dropped with those after it; one that only
            // reaches over the edge is still drawn.
            if (cell.left() >= area.width())
                break;
            if (settings.gridLines)
                painter.drawRect(cell);
            // In a column narrower than both paddings this width turns negative, hence the floor
            // of 0 when the text is shortened.
            const QRectF text = cell.adjusted(padding, 0, -padding, 0);
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                             metrics.elidedText(FirstLine(grid.cellView(column.col, row)), Qt::ElideRight,
                                                std::max(text.width(), 0.0)));
            x += column.width * unit;
        }
        y += rowHeight;
    };
    // Height kept free at the foot of every page, 0 without page numbers.
    const double footer = settings.pageNumbers ? rowHeight : 0;
    const auto startPage = [&](bool first) {
        y = 0;
        if (first && !settings.title.empty()) {
            QFont titleFont = font;
            titleFont.setPointSize(settings.fontSize + 4);
            titleFont.setBold(true);
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, 0, area.width(), rowHeight * 2), Qt::AlignLeft | Qt::AlignVCenter,
                             platform::toQString(settings.title));
            y = rowHeight * 2;
        }
        if (first || settings.repeatHeader)
            drawRow(0, true);
    };
    const auto endPage = [&] {
        if (settings.pageNumbers) {
            painter.setFont(font);
            painter.drawText(QRectF(0, area.height() - footer, area.width(), footer), Qt::AlignCenter,
                             QString::number(pages));
        }
    };
    startPage(true);
    for (int row = 1; row <= lastRow; ++row) {
        // With a height of 1000, a footer of 50 and rows of 50, a row starting at 900 still fits,
        // and the one at 950 opens a new page.
        if (y + rowHeight > area.height() - footer) {
            endPage();
            if (!printer.newPage())
                break;
            // Raised only after the new page has started, so the result counts real pages; the old
            // page's number was drawn before.
            ++pages;
            startPage(false);
        }
        drawRow(row, false);
    }
    // The loop closes a page only when another follows, so the last one gets its number here.
    endPage();
    painter.end();
    return pages;
}

}  // namespace sv
