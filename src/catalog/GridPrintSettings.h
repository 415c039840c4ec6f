#pragma once
// How the catalog grid is printed, kept between runs in "printsettings.ini" in
// the data folder, section "PrintSettings".
#include <string>

namespace sv {

inline constexpr char PrintSettingsFileName[] = "printsettings.ini";
inline constexpr char PrintSettingsSection[] = "PrintSettings";

struct GridPrintSettings {
    bool landscape = false;
    // Columns are narrowed in proportion so that every shown column fits the page width.
    bool fitToPageWidth = true;
    bool gridLines = true;
    // The header row is printed again at the top of every page.
    bool repeatHeader = true;
    bool pageNumbers = true;
    std::string title;
    int fontSize = 8;   // points, 4..24
    int marginMm = 10;  // every side, 0..50

    friend bool operator==(const GridPrintSettings&, const GridPrintSettings&) = default;
};

// A missing or unreadable file, and any value out of range, give the defaults.
GridPrintSettings LoadGridPrintSettings(const std::string& path);
// Throws platform::FileError when the file cannot be written.
void SaveGridPrintSettings(const GridPrintSettings& settings, const std::string& path);

}  // namespace sv
