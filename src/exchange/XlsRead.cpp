// Reading workbooks goes through libfreexl, which knows the BIFF forms of
// every spreadsheet program and version.
#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "exchange/XlsWorkbook.h"

namespace sv {

namespace {

class FreeXlHandle {
  public:
    explicit FreeXlHandle(const std::string& path) { status_ = freexl_open(path.c_str(), &handle_); }
    ~FreeXlHandle() {
        // freexl_open wants a close even when it failed.
        if (handle_)
            freexl_close(handle_);
    }
    FreeXlHandle(const FreeXlHandle&) = delete;
    FreeXlHandle& operator=(const FreeXlHandle&) = delete;

    int status() const { return status_; }
    const void* get() const { return handle_; }

  private:
    const void* handle_ = nullptr;
    int status_ = FREEXL_OK;
};

std::string CellText(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            return std::to_string(value.value.int_value);
        case FREEXL_CELL_DOUBLE: {
            char text[32];
            std::snprintf(text, sizeof text, "%.15g", value.value.double_value);
            return text;
        }
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return value.value.text_value ? value.value.text_value : "";
        default:
            return {};
    }
}

[[noreturn]] void Fail(const std::string& path, int status) {
    throw std::runtime_error(path + ": not an Excel book that can be read (error " + std::to_string(status) +
                             ").");
}

}  // namespace

void LoadXlsIntoGrid(platform::StringGrid& grid, const std::string& path, int columnLimit) {
    FreeXlHandle book(path);
    if (book.status() != FREEXL_OK)
        Fail(path, book.status());
    unsigned int sheets = 0;
    if (const int status = freexl_get_info(book.get(), FREEXL_BIFF_SHEET_COUNT, &sheets); status != FREEXL_OK)
        Fail(path, status);
    if (sheets == 0)
        throw std::runtime_error(path + ": the Excel book has no worksheet.");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int status = freexl_select_active_worksheet(book.get(), 0); status != FREEXL_OK)
        Fail(path, status);
    if (const int status = freexl_worksheet_dimensions(book.get(), &rows, &columns); status != FREEXL_OK)
        Fail(path, status);
    const int kept = std::min<int>(columns, columnLimit);
    platform::GridUpdate update(grid);
    grid.clearCells({0, 0, std::max(kept, 1) - 1, 0});
    grid.setRowCount(1);
    grid.setRowCount(std::max<int>(static_cast<int>(rows), 2));
    for (unsigned int row = 0; row < rows; ++row) {
        for (int col = 0; col < kept; ++col) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(book.get(), row, static_cast<unsigned short>(col), &value) != FREEXL_OK)
                continue;
            const std::string text = CellText(value);
            if (!text.empty())
                grid.setCell(col, static_cast<int>(row), text);
        }
    }
}

}  // namespace sv
