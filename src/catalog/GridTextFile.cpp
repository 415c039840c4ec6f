#include "catalog/GridTextFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Encoding.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kWidthPrefix = "cw";
// Where the column index of a width line starts: after "cw" and a blank.
constexpr std::size_t kWidthIndexOffset = 3;

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

constexpr char kEncodedCR = '\x09';
constexpr char kEncodedLF = '\x08';
constexpr char kEncodedNUL = '\x01';

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The text after the first comma, and whether there was one.
bool SplitAtComma(std::string_view text, std::string_view& rest) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    rest = text.substr(comma + 1);
    return true;
}

// Returns the decoded size. An encoded NUL (older files) is dropped, as the
// writer drops one, so that a cell read never changes on a save and reopen.
std::size_t DecodeInPlace(char* text, std::size_t size) {
    char* out = text;
    for (const char* c = text; c != text + size; ++c) {
        if (*c == kEncodedNUL)
            continue;
        *out++ = *c == kEncodedCR ? '\r' : *c == kEncodedLF ? '\n' : *c;
    }
    return static_cast<std::size_t>(out - text);
}

// A line feed alone would break the line structure just as a CR would; a text
// with LF still reads back under the rule that decodes on LF. A NUL is
// dropped: a reader stops at it, and an encoded one would come back as 0x01
// from a text without a line break, so that a save and reopen changed it.
void AppendEncodedCellText(std::string& out, std::string_view text) {
    const bool lineBreaks = text.find_first_of("\r\n") != std::string_view::npos;
    if (!lineBreaks && text.find('\0') == std::string_view::npos) {
        out += text;
        return;
    }
    for (const char c : text) {
        if (c == '\0')
            continue;
        out += c == '\r' ? kEncodedCR : c == '\n' ? kEncodedLF : c;
    }
}

std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

class LineReader {
  public:
    LineReader(char* text, std::size_t size) : pos_(text), end_(text + size) {}

    // The next line without its end; false at the end of the text.
    bool next(char*& line, std::size_t& length) {
        if (pos_ == end_)
            return false;
        line = pos_;
        while (pos_ != end_ && *pos_ != '\r' && *pos_ != '\n') ++pos_;
        length = static_cast<std::size_t>(pos_ - line);
        if (pos_ != end_ && *pos_++ == '\r' && pos_ != end_ && *pos_ == '\n')
            ++pos_;
        return true;
    }

  private:
    char* pos_;
    char* end_;
};

void ReadWidthLine(platform::StringGrid& grid, std::string_view line) {
    std::string_view width;
    if (line.size() < kWidthIndexOffset || !SplitAtComma(line, width))
        return;
    const int col = ReadGridNumber(line.substr(kWidthIndexOffset));
    if (col >= 0 && col < grid.colCount())
        grid.setColumnWidth(col, ReadGridNumber(width));
}

// The cells the file names for one row, put into the row in one rebuild
// rather than one growth per cell.
class RowCells {
  public:
    explicit RowCells(platform::StringGrid& grid) : grid_(grid) {}

    void add(int col, int row, std::string_view text) {
        if (row != row_)
            flush();
        row_ = row;
        cells_.push_back({col, text});
    }

    // The row's other cells keep their texts. The row is built only as wide
    // as its last text: a cell named far right must not cost every row the
    // whole column count.
    void flush() {
        if (cells_.empty())
            return;
        int width = grid_.colCount();
        while (width > 0 && grid_.cellView(width - 1, row_).empty()) --width;
        for (const auto& [col, text] : cells_)
            if (!text.empty())
                width = std::max(width, col + 1);
        texts_.assign(static_cast<std::size_t>(width), std::string_view());
        for (int c = 0; c < width; ++c) texts_[static_cast<std::size_t>(c)] = grid_.cellView(c, row_);
        for (const auto& [col, text] : cells_)
            if (col < width)
                texts_[static_cast<std::size_t>(col)] = text;
        grid_.setRowCells(row_, texts_);
        cells_.clear();
    }

  private:
    platform::StringGrid& grid_;
    int row_ = -1;
    std::vector<std::pair<int, std::string_view>> cells_;
    std::vector<std::string_view> texts_;
};

// Returns the row the line named inside the grid, or -1.
int ReadCellLine(RowCells& rows, const platform::StringGrid& grid, char* line, std::size_t size,
                 const GridTextReadOptions& options) {
    const std::string_view view(line, size);
    std::string_view afterCol;
    std::string_view text;
    if (!SplitAtComma(view, afterCol) || !SplitAtComma(afterCol, text))
        return -1;
    const int col = ReadGridNumber(view);
    const int row = ReadGridNumber(afterCol);
    if (col < 0 || row < 0 || col >= grid.colCount() || row >= grid.rowCount())
        return -1;
    if (text.find(kEncodedLF) != std::string_view::npos) {
        char* start = line + (text.data() - line);
        text = std::string_view(start, DecodeInPlace(start, text.size()));
    }
    rows.add(col, row, options.multiLineCells ? text : FirstLine(text));
    return row;
}

// The number of lines the text splits into (a last line without its end counts).
std::size_t CountLines(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines + static_cast<std::size_t>(!text.empty() && text.back() != '\n' && text.back() != '\r');
}

// The file's text, cut at its first NUL, as UTF-8.
void MakeFileText(std::string& bytes) {
    bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
    if (bytes.starts_with(kUtf8Bom))
        bytes.erase(0, sizeof kUtf8Bom - 1);
    if (!platform::isValidUtf8(bytes))
        bytes = platform::cp1252ToUtf8(bytes);
}

GridTextRead ReadOwnedGridText(platform::StringGrid& grid, std::string text,
                               const GridTextReadOptions& options) {
    MakeFileText(text);
    LineReader lines(text.data(), text.size());
    char* line = nullptr;
    std::size_t length = 0;
    if (!lines.next(line, length))
        throw GridTextError("the file holds no line");

    GridTextRead read;
    read.endsWithLineEnd = text.back() == '\n' || text.back() == '\r';
    platform::GridUpdate update(grid);
    const std::string_view first(line, length);
    if (!first.empty()) {
        std::string_view afterComma;
        SplitAtComma(first, afterComma);
        read.header =
            GridTextHeader{std::max(1, ReadGridNumber(first)), std::max(1, ReadGridNumber(afterComma))};
        if (read.header->columns > MaxGridTextColumns)
            throw GridTextError("the header claims more columns than a grid has");
        // Every row has a line of its own: the lines bound the rows, so a
        // forged or cut header cannot claim memory the file does not describe.
        const std::size_t lineCount = CountLines(text);
        grid.setColCount(read.header->columns);
        grid.setRowCount(
            static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(read.header->rows), lineCount)));
    }
    RowCells rows(grid);
    while (lines.next(line, length)) {
        if (std::string_view(line, length).starts_with(kWidthPrefix))
            ReadWidthLine(grid, {line, length});
        else
            read.lastRowRead = std::max(read.lastRowRead, ReadCellLine(rows, grid, line, length, options));
    }
    rows.flush();
    return read;
}

}  // namespace

int ReadGridNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit =
            base == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            break;
        value = std::min<std::int64_t>(value * base + digit, std::int64_t{INT_MAX} + 1);
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

std::string WriteGridText(const platform::StringGrid& grid, const GridTextWriteOptions& options) {
    const int shown = grid.visibleColumnCount();
    const int columns = options.saveHiddenCells ? grid.colCount() : shown;
    const int rows = grid.rowCount();
    std::string out;
    out.reserve(grid.textMemoryBytes() + static_cast<std::size_t>(rows) * 64);
    AppendNumber(out, columns);
    out += ',';
    AppendNumber(out, rows);
    out += kLineEnd;
    // Widths go by position among the shown columns, as they are seen.
    for (int c = 0; c < columns; ++c) {
        out += "cw ";
        AppendNumber(out, c);
        out += ',';
        AppendNumber(out, c < shown ? grid.columnWidth(grid.realColumn(c)) : grid.defaultColumnWidth());
        out += kLineEnd;
    }
    const auto appendCellLine = [&](int c, int r, std::string_view text) {
        AppendNumber(out, c);
        out += ',';
        AppendNumber(out, r);
        out += ',';
        AppendEncodedCellText(out, text);
        out += kLineEnd;
    };
    for (int r = 0; r < rows; ++r) {
        bool rowWritten = false;
        for (int c = 0; c < columns; ++c) {
            const std::string_view text = grid.cellView(c, r);
            if (text.empty())
                continue;
            appendCellLine(c, r, text);
            rowWritten = true;
        }
        // Every row gets a line, so that a reader can hold the row count to
        // the lines of the file; an empty text reads as the empty cell it is.
        if (!rowWritten)
            appendCellLine(0, r, {});
    }
    return out;
}

void SaveGridTextFile(const platform::StringGrid& grid, const std::string& path,
                      const GridTextWriteOptions& options) {
    platform::writeFileAtomically(path, WriteGridText(grid, options));
}

GridTextRead ReadGridText(platform::StringGrid& grid, std::string_view bytes,
                          const GridTextReadOptions& options) {
    return ReadOwnedGridText(grid, std::string(bytes), options);
}

GridTextRead LoadGridTextFile(platform::StringGrid& grid, const std::string& path,
                              const GridTextReadOptions& options) {
    std::string bytes;
    try {
        bytes = platform::readWholeFile(path);
    } catch (const platform::FileError& error) {
        throw GridTextError(error.what());
    }
    return ReadOwnedGridText(grid, std::move(bytes), options);
}

}  // namespace sv
