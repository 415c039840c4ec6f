#pragma once
// The export forms, one row each: the export dialog's filter and its indices,
// the Export menu's items, the extension rule and each form's writer all
// come from these rows.
#include <optional>
#include <span>
#include <string>

#include "lang/TextKey.h"
#include "platform/StringGrid.h"

namespace sv {

// A form's value is its export dialog filter index: its row's position + 1.
enum class ExchangeFormat {
    Bin = 1,
    Csv = 2,
    Html = 3,
    M3U = 4,
    Pls = 5,
    Text = 6,
    Xls = 7,
    Xml = 8,
    Wpl = 9,
};

// What a form does with a cell whose bytes are not UTF-8 (a file name made elsewhere).
enum class NotUtf8Cells {
    // The form keeps every cell's bytes.
    Kept,
    // A form read by people and other programs: the shown cells are written
    // with U+FFFD for such bytes, and the rows so shown are counted.
    Replaced,
    // A book, which the table import reads back: a name would come back as
    // another name, so a table holding one in any column is refused.
    Refused,
};

struct ExportFileRow {
    ExchangeFormat format;
    // The extension appended to a name that lacks one of the form's, and
    // another the form is known by (or none).
    const char* extension;
    const char* otherExtension;
    const char* filterText;   // "Label|patterns", an entry of the dialog's filter
    const char* menuItem;     // the Export menu item's object name
    const TextKey* menuText;  // its caption, which the language pass writes
    NotUtf8Cells notUtf8Cells;
    // Writes the grid (row 0 its header) to the path; throws on failure.
    void (*write)(const std::string& path, const platform::StringGrid& grid);

    // The caption the menu item is built with (a text's English default is a literal).
    const char* caption() const { return menuText->english.data(); }
};

// The rows in filter index order.
std::span<const ExportFileRow> ExportFileRows();
const ExportFileRow& ExportFormOf(ExchangeFormat format);

// The export dialog's filter, in index order; its last entry is "All Files".
const std::string& ExportDialogFilter();
int ExportAllFilesIndex();
// The forms' extensions as a message lists them: "(.bin, .csv, ...)".
const std::string& ExportExtensionsText();

// The form of a filter index (1 to the number of forms).
std::optional<ExchangeFormat> ExchangeFormatOfIndex(int filterIndex);
// The form whose extension a path carries (lower-cased; ".htm" is HTML).
std::optional<ExchangeFormat> ExchangeFormatOfPath(const std::string& path);

// The path with the form's extension appended unless it already carries one
// of the form's ("list.txt" for M3U becomes "list.txt.m3u"; "x.htm" stays for HTML).
std::string WithExportExtension(const std::string& path, ExchangeFormat format);

}  // namespace sv
