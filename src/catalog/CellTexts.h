#pragma once
// Texts of the catalog cells that depend on the user's locale. The locale
// arrives as a CellFormat, so the texts are the same in every test.
#include <ctime>
#include <string>
#include <string_view>

namespace sv {

struct CellFormat {
    char decimalSeparator = '.';
    std::string dateFormat = "%d.%m.%Y";  // strftime patterns
    std::string timeFormat = "%H:%M:%S";
};

// The user's formats, read from the environment's locale.
const CellFormat& SystemCellFormat();

// "3.40 MB": two decimals with the locale's separator.
std::string FileSizeText(double sizeMB, const CellFormat& format);
// The date alone when the time of day is exactly midnight, else date and time.
std::string FileDateText(const std::tm& local, const CellFormat& format);
// The last-write time of a file as a directory search reports it (local
// time), from the st_mtime the caller has read.
std::string FileDateTextAt(time_t written, const CellFormat& format);
// False when `cell` reads as a date text of the format and names another time
// than the file's modification time: the file changed since the row was read.
// A text that is no date of the format (a catalog made elsewhere) cannot tell
// and gives true, as does a file that cannot be looked at.
bool FileDateMatches(std::string_view cell, const std::string& path, const CellFormat& format);

// Reads a number written with either decimal separator: first with the
// locale's, then with the other one. Throws std::invalid_argument when both fail.
double StrToFloatAnySeparator(std::string_view text, char decimalSeparator);

}  // namespace sv
