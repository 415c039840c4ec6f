#pragma once
// Printing of a string grid: its shown columns, the header row and the data
// rows, page by page, as the print settings say.
#include "catalog/GridPrintSettings.h"

class QPrinter;

namespace sv {

namespace platform {
class StringGrid;
}

// Sets the printer's orientation and margins from the settings; called by the
// printing itself and by the preview.
void PreparePrinter(QPrinter& printer, const GridPrintSettings& settings);

// Prints data rows 1.. (at most maxDataRows when it is not negative). Returns
// the number of pages, 0 when the printer could not be started.
int PrintGrid(QPrinter& printer, const platform::StringGrid& grid, const GridPrintSettings& settings,
              int maxDataRows = -1);

}  // namespace sv
