// Reading workbooks. Books of Excel 97 and later (BIFF8, as this program and
// every spreadsheet program of today write them) are read by our own reader:
// as the records stream in, with each shared string held once as UTF-8, so a
// book costs little beside the grid it fills, and a cell of any length the
// form allows (32,767 characters) comes back whole. Books of Excel 5 and 95
// (BIFF5, whose texts are short) go through libfreexl, checked first.
#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/BiffRecords.h"
#include "exchange/CompoundFile.h"
#include "exchange/XlsSharedStrings.h"
#include "exchange/XlsWorkbook.h"
#include "platform/Encoding.h"
#include "platform/FileError.h"

namespace sv {

namespace {

enum RecordType : std::uint16_t {
    rtBOF = 0x0809,
    rtEOF = 0x000A,
    rtDateMode = 0x0022,
    rtFormat = 0x041E,
    rtXF = 0x00E0,
    rtBoundSheet = 0x0085,
    rtSST = 0x00FC,
    rtDimensions = 0x0200,
    rtLabelSST = 0x00FD,
    rtLabel = 0x0204,
    rtRString = 0x00D6,
    rtNumber = 0x0203,
    rtRK = 0x027E,
    rtMulRK = 0x00BD,
    rtBoolErr = 0x0205,
    rtFormula = 0x0006,
    rtString = 0x0207,
};

constexpr std::uint32_t Biff8 = 0x0600;
constexpr std::uint32_t WorksheetKind = 0x0010;
constexpr std::string_view CompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The book is of a form older than BIFF8.
struct OlderForm {};

enum class NumberKind { Plain, Date, Time, DateTime };

// What a number format shows: a date, a time, both, or a plain number.
NumberKind KindOfFormatCode(std::string_view code) {
    bool date = false;
    bool time = false;
    bool month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            i = std::min(code.find('"', i + 1), code.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = std::min(code.find(']', i + 1), code.size());
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // [h], [mm], [ss] are elapsed times; colours and conditions show nothing.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                time = true;
            i = close;
        } else if (c == 'y' || c == 'd') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month = true;
        } else if (c == ';') {
            break;  // the first section decides
        }
    }
    date = date || (month && !time);
    return date && time ? NumberKind::DateTime
           : date       ? NumberKind::Date
           : time       ? NumberKind::Time
                        : NumberKind::Plain;
}

NumberKind KindOfBuiltInFormat(std::uint32_t index) {
    if (index >= 14 && index <= 17)
        return NumberKind::Date;
    if (index == 22)
        return NumberKind::DateTime;
    if ((index >= 18 && index <= 21) || (index >= 45 && index <= 47))
        return NumberKind::Time;
    return NumberKind::Plain;
}

// Days since 1970-01-01 as a civil date.
void CivilFromDays(long long days, int& year, unsigned& month, unsigned& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

std::string NumberText(double value, NumberKind kind, bool date1904) {
    char text[48];
    // Serial dates run from 1900 (or 1904) to 9999.
    if (kind != NumberKind::Plain && value >= 0 && value < 2958466) {
        long long days = static_cast<long long>(std::floor(value));
        long long seconds = std::llround((value - static_cast<double>(days)) * 86400);
        if (seconds == 86400) {
            ++days;
            seconds = 0;
        }
        // Day 0 of the 1900 system is 1899-12-31, and it counts a 29 February 1900.
        const long long unixDays = date1904 ? days - 24107 : days - (days < 61 ? 25568 : 25569);
        int year = 0;
        unsigned month = 0;
        unsigned day = 0;
        CivilFromDays(unixDays, year, month, day);
        const auto hours = static_cast<int>(seconds / 3600);
        const auto minutes = static_cast<int>(seconds / 60 % 60);
        const auto secs = static_cast<int>(seconds % 60);
        if (kind == NumberKind::Date)
            std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
        else if (kind == NumberKind::Time)
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
        else
            std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", year, month, day, hours,
                          minutes, secs);
        return text;
    }
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

double RkValue(std::uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// A MULRK record holds a row, its first column, an (XF, RK) pair of six bytes
// for each cell, and its last column. Its number of cells, once its length is
// known to hold them: a record of fewer than twelve bytes holds no cell (and
// one of four or five would count billions), one that ends inside a pair is
// cut short.
std::size_t MulRkCells(std::string_view data) {
    if (data.size() < 12 || (data.size() - 6) % 6 != 0)
        throw BiffFormatError("not an Excel book that can be read: a record of numbers is cut short");
    return (data.size() - 6) / 6;
}

double DoubleAt(std::string_view data, std::size_t at) {
    const std::uint64_t bits =
        BiffNumber(data, at, 4) | (static_cast<std::uint64_t>(BiffNumber(data, at + 4, 4)) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A string with a 16-bit (or 8-bit) length as one record holds it, as UTF-8.
std::string UnicodeText(std::string_view data, std::size_t at, int lengthBytes) {
    const std::uint32_t length = BiffNumber(data, at, lengthBytes);
    at += static_cast<std::size_t>(lengthBytes);
    const std::uint32_t flags = BiffNumber(data, at++, 1);
    if (flags & 0x08)
        at += 2;  // formatting runs, after the characters
    if (flags & 0x04)
        at += 4;  // phonetic text, after them too
    const std::size_t width = flags & 0x01 ? 2 : 1;
    std::u16string units;
    for (std::uint32_t i = 0; i < length && at + width <= data.size(); ++i, at += width)
        units += static_cast<char16_t>(BiffNumber(data, at, static_cast<int>(width)));
    return platform::utf16ToUtf8(units);
}

// What the workbook's global records say about its cells.
struct BookGlobals {
    bool date1904 = false;
    std::unordered_map<std::uint32_t, NumberKind> formats;  // custom formats by index
    std::vector<std::uint32_t> xfFormats;                   // the format of each XF
    XlsSharedStrings strings;
    std::optional<std::uint32_t> firstSheet;  // where the first worksheet's records begin

    NumberKind kindOfXf(std::uint32_t xf) const {
        if (xf >= xfFormats.size())
            return NumberKind::Plain;
        const std::uint32_t format = xfFormats[xf];
        const auto custom = formats.find(format);
        return custom != formats.end() ? custom->second : KindOfBuiltInFormat(format);
    }
};

BookGlobals ReadGlobals(BiffRecords& records) {
    if (!records.next() || records.type() != rtBOF || BiffNumber(records.data(), 0, 2) != Biff8)
        throw OlderForm{};
    BookGlobals book;
    while (records.next() && records.type() != rtEOF) {
        const std::string_view data = records.data();
        switch (records.type()) {
            case rtDateMode:
                book.date1904 = BiffNumber(data, 0, 2) == 1;
                break;
            case rtFormat:
                book.formats[BiffNumber(data, 0, 2)] = KindOfFormatCode(UnicodeText(data, 2, 2));
                break;
            case rtXF:
                book.xfFormats.push_back(BiffNumber(data, 2, 2));
                break;
            case rtBoundSheet:
                // The first worksheet (kind 0); charts and macro sheets hold no cells.
                if (!book.firstSheet && BiffNumber(data, 5, 1) == 0)
                    book.firstSheet = BiffNumber(data, 0, 4);
                break;
            case rtSST:
                book.strings.read(records);
                break;
            default:
                break;
        }
    }
    return book;
}

// Hands every cell of the worksheet at `offset` to `take` (row, column, text,
// and whether the text is a shared string, which stays valid; any other text
// is valid during the call only) and returns the row count its dimensions
// declare. `step` hears of each record read.
template <class Take>
int ForEachCell(BiffRecords& records, const BookGlobals& book, std::uint32_t offset, const ReadStep& step,
                Take&& take) {
    records.seek(offset);
    if (!records.next() || records.type() != rtBOF || BiffNumber(records.data(), 2, 2) != WorksheetKind)
        throw BiffFormatError("not an Excel book that can be read: its first worksheet is missing");
    int declaredRows = 0;
    int depth = 1;  // charts inside the sheet bring their own BOF and EOF
    // The cell of a formula whose text result comes in the STRING record after it; none when row < 0.
    std::pair<int, int> formulaText{-1, -1};
    std::string number;
    while (depth > 0 && records.next()) {
        if (step)
            step(records.offset(), records.size());
        const std::string_view data = records.data();
        const auto cellAt = [&](std::size_t at) {
            return std::pair{static_cast<int>(BiffNumber(data, at, 2)),
                             static_cast<int>(BiffNumber(data, at + 2, 2))};
        };
        const auto numberCell = [&](std::size_t at, std::uint32_t xf, double value) {
            number = NumberText(value, book.kindOfXf(xf), book.date1904);
            const auto [row, col] = cellAt(at);
            take(row, col, std::string_view(number), false);
        };
        switch (records.type()) {
            case rtBOF:
                ++depth;
                break;
            case rtEOF:
                --depth;
                break;
            case rtDimensions:
                declaredRows = static_cast<int>(std::min<std::uint32_t>(BiffNumber(data, 4, 4), 65536));
                break;
            case rtLabelSST: {
                const std::uint32_t index = BiffNumber(data, 6, 4);
                if (index >= book.strings.size())
                    throw BiffFormatError(
                        "not an Excel book that can be read: a cell names a missing string");
                const auto [row, col] = cellAt(0);
                take(row, col, book.strings[index], true);
                break;
            }
            case rtLabel:
            case rtRString: {
                const std::string text = UnicodeText(data, 6, 2);
                const auto [row, col] = cellAt(0);
                take(row, col, std::string_view(text), false);
                break;
            }
            case rtNumber:
                numberCell(0, BiffNumber(data, 4, 2), DoubleAt(data, 6));
                break;
            case rtRK:
                numberCell(0, BiffNumber(data, 4, 2), RkValue(BiffNumber(data, 6, 4)));
                break;
            case rtMulRK: {
                const auto [row, first] = cellAt(0);
                const std::size_t count = MulRkCells(data);
                for (std::size_t i = 0; i < count; ++i) {
                    number = NumberText(RkValue(BiffNumber(data, 6 + 6 * i, 4)),
                                        book.kindOfXf(BiffNumber(data, 4 + 6 * i, 2)), book.date1904);
                    take(row, first + static_cast<int>(i), std::string_view(number), false);
                }
                break;
            }
            case rtBoolErr:
                // A boolean shows as 1 or 0; an error value shows nothing.
                if (BiffNumber(data, 7, 1) == 0) {
                    const auto [row, col] = cellAt(0);
                    take(row, col, BiffNumber(data, 6, 1) ? std::string_view("1") : std::string_view("0"),
                         false);
                }
                break;
            case rtFormula: {
                // The result the spreadsheet shows: a number, or a text in the STRING record after it.
                const bool special = BiffNumber(data, 12, 2) == 0xFFFF;
                const std::uint32_t kind = BiffNumber(data, 6, 1);
                if (!special)
                    numberCell(0, BiffNumber(data, 4, 2), DoubleAt(data, 6));
                else if (kind == 0)
                    formulaText = cellAt(0);
                else if (kind == 1)
                    take(cellAt(0).first, cellAt(0).second,
                         BiffNumber(data, 8, 1) ? std::string_view("1") : std::string_view("0"), false);
                break;
            }
            case rtString:
                if (formulaText.first >= 0) {
                    const std::string text = UnicodeText(data, 0, 2);
                    take(formulaText.first, formulaText.second, std::string_view(text), false);
                    formulaText = {-1, -1};
                }
                break;
            default:
                break;
        }
    }
    return declaredRows;
}

// The cells of one row, put into the grid in one rebuild; the row's other
// cells (the header row's beyond the book's columns, a row the book gives in
// two places) keep their texts.
class RowFill {
  public:
    RowFill(platform::StringGrid& grid, int columns)
        : grid_(grid),
          cells_(static_cast<std::size_t>(std::max(columns, grid.colCount()))),
          owned_(static_cast<std::size_t>(columns)) {}

    // A `stable` text (a shared string) stays valid until the row is flushed.
    void add(int row, int col, std::string_view text, bool stable) {
        if (row != row_)
            flush();
        row_ = row;
        const auto c = static_cast<std::size_t>(col);
        if (stable) {
            cells_[c] = text;
        } else {
            owned_[c].assign(text);
            cells_[c] = owned_[c];
        }
    }

    void flush() {
        if (row_ < 0)
            return;
        std::size_t width = 0;
        for (std::size_t c = 0; c < cells_.size(); ++c) {
            if (cells_[c].empty() && c < static_cast<std::size_t>(grid_.colCount()))
                cells_[c] = grid_.cellView(static_cast<int>(c), row_);
            if (!cells_[c].empty())
                width = c + 1;
        }
        grid_.setRowCells(row_, std::span<const std::string_view>(cells_.data(), width));
        std::fill(cells_.begin(), cells_.end(), std::string_view());
        row_ = -1;
    }

  private:
    platform::StringGrid& grid_;
    std::vector<std::string_view> cells_;
    std::vector<std::string> owned_;
    int row_ = -1;
};

void LoadBiff8(platform::StringGrid& grid, const std::string& path, const ByteSource& stream, int columnLimit,
               std::size_t textBudget, const ReadStep& step) {
    BiffRecords records(stream);
    const BookGlobals book = ReadGlobals(records);
    if (!book.firstSheet)
        throw std::runtime_error(path + ": the Excel book has no worksheet.");
    // A book shares each text among its cells, the grid does not: a small file
    // can stand for far more text than any catalog holds. The sheet is read
    // through once for that, before the grid changes.
    std::size_t textBytes = 0;
    int rows = 0;
    int columns = 0;
    const int declared = ForEachCell(
        records, book, *book.firstSheet, PassSteps(step, 0, 2),
        [&](int row, int col, std::string_view text, bool) {
            if (col >= columnLimit || text.empty())
                return;
            textBytes += text.size();
            if (textBytes > textBudget)
                throw XlsLimitError(path + ": the Excel book's cells hold more than " +
                                    std::to_string(textBudget >> 20) + " MB of text; it is not imported.");
            rows = std::max(rows, row + 1);
            columns = std::max(columns, col + 1);
        });
    const int kept = std::min(std::max(columns, 1), columnLimit);
    platform::GridUpdate update(grid);
    grid.clearCells({0, 0, kept - 1, 0});
    grid.setRowCount(1);
    grid.setRowCount(std::max({rows, declared, 2}));
    RowFill fill(grid, kept);
    ForEachCell(records, book, *book.firstSheet, PassSteps(step, 1, 2),
                [&](int row, int col, std::string_view text, bool shared) {
                    if (col < kept && !text.empty())
                        fill.add(row, col, text, shared);
                });
    fill.flush();
}

// ---- Older books through libfreexl

// libfreexl takes every number of a book on trust: a directory start of
// FFFFFFFF, a chain leading outside the file, a name longer than its entry, a
// cell text longer than its record send it reading where nothing was checked.
// It is therefore handed only what it reads safely: the stream of a book of
// Excel 5 or 95, taken out by our own reader and its records checked, in a
// compound file of our own making (no mini stream, every chain whole). Books
// of BIFF 2 to 4 stand without a compound file, and its reader of them takes
// texts past their records: they are refused. Older books are small; one
// larger than this is refused too.
constexpr std::size_t MaxOlderBookBytes = std::size_t{32} << 20;

constexpr std::uint16_t Biff5 = 0x0500;
// libfreexl reads a record this long into its buffer; a longer one ends its reading.
constexpr std::size_t FreeXlRecordBytes = 8224;

bool StartsWithLegacyBof(std::string_view start) {
    return start.size() >= 2 && start[0] == '\x09' && (start[1] == 0 || start[1] == 2 || start[1] == 4);
}

// The bytes a record of one cell of an older book holds at least (its row,
// column, format and value), which libfreexl reads whatever the record's
// length; 0 for a record of another kind.
std::size_t OlderCellRecordBytes(std::uint32_t type) {
    switch (type) {
        case rtLabel:
            return 8;  // up to the text's length
        case rtNumber:
            return 14;
        case rtRK:
            return 10;
        case rtBoolErr:
            return 8;
        case rtFormula:
            return 22;  // up to the formula's length
        default:
            return 0;
    }
}

// The records of an older book as libfreexl reads them: every BOF of BIFF 5
// (the form its BIFF 5 reading is taken for), every cell's record as long as
// its fields and a row of numbers ending at its last column, every text within
// its record, in a sheet the globals list, within the rows and columns it
// declares, and the only value of its cell (a text elsewhere, or given another
// value after it, libfreexl neither keeps nor frees).
void CheckOlderBookRecords(std::string_view stream) {
    std::optional<std::pair<std::uint32_t, std::uint32_t>> declared;  // rows and columns of the sheet
    std::unordered_set<std::uint32_t> texts;                          // the cells of the sheet holding one
    std::unordered_set<std::uint32_t> listed;  // where the sheets the book's globals list begin
    int depth = 0;                             // parts open (a chart's within a sheet's)
    bool inListedSheet = false;                // the outermost open part is a sheet the globals list
    const auto cell = [](std::uint32_t row, std::uint32_t col) { return row << 16 | col; };
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::uint32_t type = BiffNumber(stream, at, 2);
        const std::uint32_t size = BiffNumber(stream, at + 2, 2);
        if ((type == 0 && size == 0) || size > FreeXlRecordBytes)
            return;
        const std::string_view data = stream.substr(at + 4, size);
        if ((type == rtBOF && BiffNumber(data, 0, 2) != Biff5) || type == 0x0009 || type == 0x0209 ||
            type == 0x0409)
            throw BiffFormatError("not an Excel book that can be read: its parts are of different versions");
        if (type == rtBOF) {
            declared.reset();
            texts.clear();
            if (depth++ == 0)
                inListedSheet = listed.contains(static_cast<std::uint32_t>(at));
        } else if (type == rtEOF && depth > 0 && --depth == 0) {
            inListedSheet = false;
        } else if (type == rtBoundSheet) {
            listed.insert(BiffNumber(data, 0, 4));
        }
        const std::size_t cellBytes = OlderCellRecordBytes(type);
        const bool oneCell = cellBytes > 0;
        if (data.size() < cellBytes)
            throw BiffFormatError("not an Excel book that can be read: a cell's record is cut short");
        if (oneCell && texts.contains(cell(BiffNumber(data, 0, 2), BiffNumber(data, 2, 2))))
            throw BiffFormatError("not an Excel book that can be read: a cell is given twice");
        if (type == rtMulRK) {
            const std::uint32_t first = BiffNumber(data, 2, 2);
            const auto end = static_cast<std::uint32_t>(first + MulRkCells(data));
            // libfreexl may count the cells by the last column.
            if (BiffNumber(data, data.size() - 2, 2) + 1 != end)
                throw BiffFormatError(
                    "not an Excel book that can be read: a record of numbers names columns it does not hold");
            for (std::uint32_t col = first; col < end; ++col)
                if (texts.contains(cell(BiffNumber(data, 0, 2), col)))
                    throw BiffFormatError("not an Excel book that can be read: a cell is given twice");
        }
        if (type == rtDimensions)
            declared.emplace(BiffNumber(data, 2, 2), BiffNumber(data, 6, 2));
        if (type == rtLabel && 8 + BiffNumber(data, 6, 2) > data.size())
            throw BiffFormatError("not an Excel book that can be read: a text runs past its record");
        // A text in the globals, or in a sheet they do not list, belongs to no sheet libfreexl keeps.
        if (type == rtLabel && (!inListedSheet || (declared && (BiffNumber(data, 0, 2) >= declared->first ||
                                                                BiffNumber(data, 2, 2) >= declared->second))))
            throw BiffFormatError("not an Excel book that can be read: a text lies outside its sheet");
        if (type == rtLabel)
            texts.insert(cell(BiffNumber(data, 0, 2), BiffNumber(data, 2, 2)));
        at += 4 + size;
    }
}

// A file in memory with a path of its own, for a library that opens files by
// name; nothing of it reaches the disk or outlives the process.
class MemoryFile {
  public:
    explicit MemoryFile(std::string_view bytes) : fd_(::memfd_create("sonvela-book", MFD_CLOEXEC)) {
        if (fd_ < 0)
            throw std::runtime_error("no memory for the Excel book");
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + at, bytes.size() - at);
            if (n <= 0) {
                ::close(fd_);
                throw std::runtime_error("no memory for the Excel book");
            }
            at += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  private:
    int fd_;
};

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
        case FREEXL_CELL_DOUBLE:
            return NumberText(value.value.double_value, NumberKind::Plain, false);
        default:
            return TextOf(value);
    }
}

[[noreturn]] void Fail(const std::string& path, int status) {
    throw std::runtime_error(path + ": not an Excel book that can be read (error " + std::to_string(status) +
                             ").");
}

// The book at `bookPath`, a file as libfreexl reads it safely; messages name `path`.
void LoadOlderBook(platform::StringGrid& grid, const std::string& bookPath, const std::string& path,
                   int columnLimit, std::size_t textBudget, const ReadStep& step) {
    FreeXlHandle book(bookPath);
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
    const auto valueAt = [&](unsigned int row, int col) {
        FreeXL_CellValue value{};
        if (freexl_get_cell_value(book.get(), row, static_cast<unsigned short>(col), &value) != FREEXL_OK)
            value.type = FREEXL_CELL_NULL;
        return value;
    };
    const ReadStep counting = PassSteps(step, 0, 2);
    const ReadStep filling = PassSteps(step, 1, 2);
    std::size_t textBytes = 0;
    for (unsigned int row = 0; row < rows; ++row) {
        if (counting)
            counting(row, rows);
        for (int col = 0; col < kept; ++col)
            if ((textBytes += CellText(valueAt(row, col)).size()) > textBudget)
                throw XlsLimitError(path + ": the Excel book's cells hold more than " +
                                    std::to_string(textBudget >> 20) + " MB of text; it is not imported.");
    }
    platform::GridUpdate update(grid);
    grid.clearCells({0, 0, std::max(kept, 1) - 1, 0});
    grid.setRowCount(1);
    grid.setRowCount(std::max<int>(static_cast<int>(rows), 2));
    for (unsigned int row = 0; row < rows; ++row) {
        if (filling)
            filling(row, rows);
        for (int col = 0; col < kept; ++col)
            if (const std::string text = CellText(valueAt(row, col)); !text.empty())
                grid.setCell(col, static_cast<int>(row), text);
    }
}

// An older book's stream, taken out of its compound file by our reader.
void LoadOlderBookStream(platform::StringGrid& grid, const ByteSource& stream, const std::string& path,
                         int columnLimit, std::size_t textBudget, const ReadStep& step) {
    if (stream.size() > MaxOlderBookBytes)
        throw XlsLimitError(path + ": the Excel book of an older version is larger than " +
                            std::to_string(MaxOlderBookBytes >> 20) + " MB; it is not imported.");
    std::string bytes = stream.read(0, static_cast<std::size_t>(stream.size()));
    if (bytes.size() < stream.size())
        throw std::runtime_error(path + ": not an Excel book that can be read: its book is cut short.");
    CheckOlderBookRecords(bytes);
    const MemoryFile book(XlsCompoundFile(std::move(bytes)));
    LoadOlderBook(grid, book.path(), path, columnLimit, textBudget, step);
}

}  // namespace

void LoadXlsIntoGrid(platform::StringGrid& grid, const std::string& path, int columnLimit,
                     std::size_t textBudget, const ReadStep& step) {
    const FileByteSource file(path);
    if (!file.isOpen())
        throw platform::FileError(path, "no regular file that can be opened");
    try {
        const std::string start = file.read(0, CompoundSignature.size());
        if (!start.starts_with(CompoundSignature))
            throw std::runtime_error(path +
                                     (StartsWithLegacyBof(start)
                                          ? ": an Excel book of version 4 or older, which cannot be read."
                                          : ": not an Excel book that can be read."));
        const CompoundFile compound(file);
        if (const std::unique_ptr<ByteSource> stream = compound.stream(u"Workbook")) {
            try {
                LoadBiff8(grid, path, *stream, columnLimit, textBudget, step);
            } catch (const OlderForm&) {
                LoadOlderBookStream(grid, *stream, path, columnLimit, textBudget, step);
            }
        } else if (const std::unique_ptr<ByteSource> book = compound.stream(u"Book")) {
            LoadOlderBookStream(grid, *book, path, columnLimit, textBudget, step);
        } else {
            throw std::runtime_error(path + ": not an Excel book that can be read: it holds no book.");
        }
    } catch (const CompoundFileError& error) {
        throw std::runtime_error(path + ": " + error.what());
    } catch (const BiffFormatError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

}  // namespace sv
