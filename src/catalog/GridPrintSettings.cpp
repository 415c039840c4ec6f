/*
 * Carries the grid's print settings to and from an ini file, one key per field. Loading starts
 * from the struct's defaults and replaces a flag or number only when its text passes a strict
 * check, so one bad value leaves the others intact. Saving writes flags as 1 or 0 and numbers in
 * decimal, the forms the loader accepts; key names must match on both sides.
 */
#include "catalog/GridPrintSettings.h"

#include <charconv>

#include "platform/IniFile.h"

namespace sv {

namespace {

constexpr int MinFontSize = 4;
constexpr int MaxFontSize = 24;
constexpr int MaxMarginMm = 50;

// A missing key reads as the empty string and so gives the fallback, as does "true" or "yes".
bool ReadBool(const platform::IniFile& ini, const char* key, bool fallback) {
    const std::string value = ini.readString(PrintSettingsSection, key, "");
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return fallback;
}

int ReadInt(const platform::IniFile& ini, const char* key, int fallback, int least, int most) {
    const std::string value = ini.readString(PrintSettingsSection, key, "");
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number: "12pt" stops at the "p" and is refused. Out of range is
    // not clamped, so a font size of 30 gives 8, not 24.
    if (error != std::errc() || end != value.data() + value.size() || number < least || number > most)
        return fallback;
    return number;
}

}  // namespace

GridPrintSettings LoadGridPrintSettings(const std::string& path) {
    GridPrintSettings settings;
    platform::IniFile ini;
    try {
        ini = platform::IniFile::load(path);
    } catch (...) {
        return settings;
    }
    // Each field still holds its default when passed as the fallback, so defaults are set only in
    // the struct.
    settings.landscape = ReadBool(ini, "Landscape", settings.landscape);
    settings.fitToPageWidth = ReadBool(ini, "FitToPageWidth", settings.fitToPageWidth);
    settings.gridLines = ReadBool(ini, "GridLines", settings.gridLines);
    settings.repeatHeader = ReadBool(ini, "RepeatHeader", settings.repeatHeader);
    settings.pageNumbers = ReadBool(ini, "PageNumbers", settings.pageNumbers);
    settings.title = ini.readString(PrintSettingsSection, "Title", "");
    settings.fontSize = ReadInt(ini, "FontSize", settings.fontSize, MinFontSize, MaxFontSize);
    settings.marginMm = ReadInt(ini, "Margin", settings.marginMm, 0, MaxMarginMm);
    return settings;
}

void SaveGridPrintSettings(const GridPrintSettings& settings, const std::string& path) {
    platform::IniFile ini;
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    ini.writeString(PrintSettingsSection, "Landscape", flag(settings.landscape));
    ini.writeString(PrintSettingsSection, "FitToPageWidth", flag(settings.fitToPageWidth));
    ini.writeString(PrintSettingsSection, "GridLines", flag(settings.gridLines));
    ini.writeString(PrintSettingsSection, "RepeatHeader", flag(settings.repeatHeader));
    ini.writeString(PrintSettingsSection, "PageNumbers", flag(settings.pageNumbers));
    // A title is one line: a line break could not be read back.
    std::string title = settings.title;
    for (char& c : title)
        if (c == '\r' || c == '\n')
            c = ' ';
    ini.writeString(PrintSettingsSection, "Title", title);
    // Numbers are written without a range check; the limits apply on loading.
    ini.writeString(PrintSettingsSection, "FontSize", std::to_string(settings.fontSize));
    ini.writeString(PrintSettingsSection, "Margin", std::to_string(settings.marginMm));
    ini.save(path);
}

}  // namespace sv
