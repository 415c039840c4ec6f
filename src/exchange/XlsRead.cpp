// Reading workbooks goes through libfreexl, which knows the BIFF forms of
// every spreadsheet program and version. It cannot read a shared string that
// runs on over more than one CONTINUE record (some 8,200 characters and more):
// it garbles the text or fails to open the book at all, at random. Our own
// reader of the shared strings finds such a text first, so that the book is
// refused in words that say why.
#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "exchange/XlsSharedStrings.h"
#include "exchange/XlsWorkbook.h"

namespace sv {

namespace {

constexpr std::size_t MaxReadableCellChars = 8200;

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

const char* TextOf(const FreeXL_CellValue& value) {
    const bool text = value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT ||
                      value.type == FREEXL_CELL_DATE || value.type == FREEXL_CELL_DATETIME ||
                      value.type == FREEXL_CELL_TIME;
    return text && value.value.text_value ? value.value.text_value : "";
}

std::string CellText(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            return std::to_string(value.value.int_value);
        case FREEXL_CELL_DOUBLE: {
            char text[32];
            std::snprintf(text, sizeof text, "%.15g", value.value.double_value);
            return text;
        }
        default:
            return TextOf(value);
    }
}

// Bytes of text of a cell as the grid would hold it, without making the text.
std::size_t CellTextBytes(const FreeXL_CellValue& value) {
    return value.type == FREEXL_CELL_INT || value.type == FREEXL_CELL_DOUBLE ? 24
                                                                             : std::strlen(TextOf(value));
}

std::size_t Utf8Chars(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void RefuseTextsTooLongToRead(const std::string& path) {
    const auto strings = ReadXlsSharedStrings(path);
    if (!strings)
        return;
    for (const std::string& text : *strings)
        if (text.size() > MaxReadableCellChars && Utf8Chars(text) > MaxReadableCellChars)
            throw XlsLimitError(path + ": a cell of this Excel book holds more than " +
                                std::to_string(MaxReadableCellChars) +
                                " characters, which the Excel reader in use cannot read; the book is not "
                                "imported.");
}

// A book shares each text among its cells, the grid does not: a small file
// can stand for far more text than any catalog holds.
void RefuseTextBeyondBudget(const void* book, const std::string& path, unsigned int rows, int columns,
                            std::size_t textBudget) {
    std::size_t textBytes = 0;
    for (unsigned int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(book, row, static_cast<unsigned short>(col), &value) == FREEXL_OK)
                textBytes += CellTextBytes(value);
        }
        if (textBytes > textBudget)
            throw XlsLimitError(path + ": the Excel book's cells hold more than " +
                                std::to_string(textBudget >> 20) + " MB of text; it is not imported.");
    }
}

[[noreturn]] void Fail(const std::string& path, int status) {
    throw std::runtime_error(path + ": not an Excel book that can be read (error " + std::to_string(status) +
                             ").");
}

}  // namespace

void LoadXlsIntoGrid(platform::StringGrid& grid, const std::string& path, int columnLimit,
                     std::size_t textBudget) {
    RefuseTextsTooLongToRead(path);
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
    RefuseTextBeyondBudget(book.get(), path, rows, kept, textBudget);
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
