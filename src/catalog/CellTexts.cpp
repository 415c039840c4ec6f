/*
 * Turns file sizes and dates into catalog cell texts and reads such texts back. The format arrives
 * as an argument; SystemCellFormat supplies the one of the user's locale. FileDateMatches first
 * formats the file's own time and compares the texts, and parses the cell only when they differ.
 */
#include "catalog/CellTexts.h"

#include <cstdlib>

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <charconv>
#include <stdexcept>

namespace sv {

namespace {

// strftime returns 0 when the result does not fit into the buffer, so an overlong date comes out
// as an empty text.
std::string FormatTime(const std::tm& local, const std::string& pattern) {
    char buffer[128];
    const size_t length = std::strftime(buffer, sizeof buffer, pattern.c_str(), &local);
    return std::string(buffer, length);
}

bool ParseWithSeparator(std::string_view text, char separator, double& value) {
    std::string normalised(text);
    for (char& c : normalised) {
        // With ',' as separator, "1.234,5" gets 0x01 in place of its '.'; from_chars stops there,
        // so a grouped number is refused rather than misread.
        if (c == separator)
            c = '.';
        else if (c == '.')
            c = '\x01';  // the other separator is not part of a number here
    }
    const char* begin = normalised.data();
    const char* end = begin + normalised.size();
    // from_chars accepts a leading '-' but no '+'.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "3,40" read with '.' stops after the 3 and fails, which
    // leaves it to the caller's second attempt.
    return error == std::errc() && stop == end && begin != end;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Read once: the user's locale does not change during a run, and catalogs
// fill tens of thousands of rows with it.
CellFormat ReadSystemCellFormat() {
    CellFormat format;
    const locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return format;
    // The format holds a single char, so a separator of several bytes leaves the default '.' in
    // place.
    if (const char* radix = nl_langinfo_l(RADIXCHAR, user); radix && radix[0] && !radix[1])
        format.decimalSeparator = radix[0];
    if (const char* date = nl_langinfo_l(D_FMT, user); date && *date)
        format.dateFormat = date;
    if (const char* time = nl_langinfo_l(T_FMT, user); time && *time)
        format.timeFormat = time;
    // The langinfo strings belong to the locale object; they have been copied into `format` by now
    // and must not be read after this.
    freelocale(user);
    return format;
}

}  // namespace

const CellFormat& SystemCellFormat() {
    static const CellFormat format = ReadSystemCellFormat();
    return format;
}

std::string FileSizeText(double sizeMB, const CellFormat& format) {
    // Written as printf's "%.2f" does, without its cost on every row of a scan.
    char buffer[64];
    // to_chars writes '.' whatever the locale, so 3.4 gives "3.40" and the replacement below makes
    // it "3,40" for a comma locale.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, sizeMB, std::chars_format::fixed, 2);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (const auto dot = text.find('.'); dot != std::string::npos)
        text[dot] = format.decimalSeparator;
    text += " MB";
    return text;
}

std::string FileDateText(const std::tm& local, const CellFormat& format) {
    std::string text = FormatTime(local, format.dateFormat);
    if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0)
        text += ' ' + FormatTime(local, format.timeFormat);
    return text;
}

std::string FileDateTextAt(time_t written, const CellFormat& format) {
    // A directory search reports times in steps of two seconds.
    written -= written % 2;
    std::tm local{};
    localtime_r(&written, &local);
    return FileDateText(local, format);
}

bool FileDateMatches(std::string_view cell, const std::string& path, const CellFormat& format) {
    struct stat info {};
    if (cell.empty() || ::stat(path.c_str(), &info) != 0)
        return true;
    if (cell == FileDateTextAt(info.st_mtime, format))
        return true;
    const std::string text(cell);
    for (const std::string& pattern : {format.dateFormat + ' ' + format.timeFormat, format.dateFormat}) {
        std::tm local{};
        const char* end = ::strptime(text.c_str(), pattern.c_str(), &local);
        if (end == nullptr || *end != '\0')
            continue;
        // Lets mktime find out whether summer time applied; the 0 left by the initialiser would
        // claim standard time and put summer dates an hour off.
        local.tm_isdst = -1;
        const time_t read = std::mktime(&local);
        // The text keeps the time in steps of two seconds.
        return read != -1 && std::llabs(static_cast<long long>(read - info.st_mtime)) < 2;
    }
    return true;
}

double StrToFloatAnySeparator(std::string_view text, char decimalSeparator) {
    text = TrimBlanks(text);
    double value = 0;
    if (ParseWithSeparator(text, decimalSeparator, value))
        return value;
    const char other = decimalSeparator == '.' ? ',' : '.';
    if (ParseWithSeparator(text, other, value))
        return value;
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace sv
