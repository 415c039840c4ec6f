#include "catalog/GridTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "catalog/GridCellText.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kWidthPrefix = "cw";
// Where the column index of a width line starts: after "cw" and a blank.
constexpr std::size_t kWidthIndexOffset = 3;

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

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

std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// The bytes of a grid text, front to back: from memory, or from a file read
// in pieces, so that opening a catalog never holds the file beside its grid.
class ByteInput {
  public:
    explicit ByteInput(std::string_view bytes) : bytes_(bytes), size_(bytes.size()) {}
    explicit ByteInput(const std::string& path) : path_(path) {
        // Opened without waiting: a FIFO named like a catalog would block.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0)
            fail("cannot open the file");
        if (!S_ISREG(info.st_mode))
            fail("not a regular file");
        size_ = static_cast<std::size_t>(info.st_size);
    }
    ~ByteInput() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ByteInput(const ByteInput&) = delete;
    ByteInput& operator=(const ByteInput&) = delete;

    // Up to `size` further bytes; 0 at the end.
    std::size_t read(char* into, std::size_t size) {
        if (fd_ < 0) {
            const std::size_t n = std::min(size, bytes_.size() - at_);
            std::memcpy(into, bytes_.data() + at_, n);
            at_ += n;
            return n;
        }
        for (;;) {
            const ssize_t n = ::read(fd_, into, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                fail("cannot read the file");
        }
    }

    // The size when reading began; a file may still change.
    std::size_t size() const { return size_; }

    void rewind() {
        at_ = 0;
        if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) != 0)
            fail("cannot read the file");
    }

  private:
    [[noreturn]] void fail(const char* what) const {
        throw GridTextError(platform::FileError(path_, what).what());
    }

    std::string_view bytes_;
    std::size_t size_ = 0;
    std::size_t at_ = 0;
    std::string path_;
    int fd_ = -1;
};

// The lines of a grid text up to its first NUL, without a leading UTF-8 byte
// order mark. A line stays in the buffer until the next one is asked for, and
// so do all bytes from the position kept by keepFrom().
class LineSource {
  public:
    static constexpr std::size_t NoPosition = SIZE_MAX;

    explicit LineSource(ByteInput& input)
        : input_(input), buffer_(std::clamp(input.size() + 1, kMinBufferBytes, kChunkBytes)) {}

    // The next line without its end; false at the end of the text.
    bool next(char*& line, std::size_t& length) {
        if (!started_)
            skipByteOrderMark();
        for (;;) {
            char* const data = buffer_.data();
            char* const end = data + end_;
            char* const lineEnd =
                std::find_if(data + scanned_, end, [](char c) { return c == '\r' || c == '\n'; });
            scanned_ = static_cast<std::size_t>(lineEnd - data);
            // A CR ending the bytes at hand may be the first half of CR LF.
            const bool wholeEnd = lineEnd != end && (*lineEnd == '\n' || lineEnd + 1 != end || atEnd_);
            if (wholeEnd || (lineEnd == end && atEnd_)) {
                if (lineEnd == end && pos_ == end_)
                    return false;
                line = data + pos_;
                length = static_cast<std::size_t>(lineEnd - line);
                pos_ = scanned_ + static_cast<std::size_t>(lineEnd != end);
                if (lineEnd != end && *lineEnd == '\r' && pos_ < end_ && data[pos_] == '\n')
                    ++pos_;
                scanned_ = pos_;
                return true;
            }
            fill();
        }
    }

    void keepFrom(std::size_t position) { kept_ = position; }
    // Positions count from the start of the text and survive a refill.
    std::size_t positionOf(const char* byte) const {
        return base_ + static_cast<std::size_t>(byte - buffer_.data());
    }
    char* at(std::size_t position) { return buffer_.data() + (position - base_); }
    bool endsWithLineEnd() const { return last_ == '\r' || last_ == '\n'; }

  private:
    // Large enough that a refill is rare, small beside any catalog worth streaming.
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMinBufferBytes = 4096;

    void skipByteOrderMark() {
        started_ = true;
        while (end_ < sizeof kUtf8Bom - 1 && !atEnd_) fill();
        if (std::string_view(buffer_.data(), end_).starts_with(kUtf8Bom))
            pos_ = scanned_ = sizeof kUtf8Bom - 1;
    }

    // Drops the bytes no longer needed and reads more behind the rest.
    void fill() {
        const std::size_t keep = kept_ == NoPosition ? pos_ : std::min(pos_, kept_ - base_);
        std::memmove(buffer_.data(), buffer_.data() + keep, end_ - keep);
        base_ += keep;
        pos_ -= keep;
        scanned_ -= keep;
        end_ -= keep;
        // Lines longer than the buffer make it grow.
        if (end_ > buffer_.size() / 2)
            buffer_.resize(buffer_.size() * 2);
        std::size_t n = input_.read(buffer_.data() + end_, buffer_.size() - end_);
        const char* const nul = static_cast<const char*>(std::memchr(buffer_.data() + end_, '\0', n));
        if (nul) {
            n = static_cast<std::size_t>(nul - (buffer_.data() + end_));
            atEnd_ = true;
        }
        atEnd_ = atEnd_ || n == 0;
        end_ += n;
        if (n > 0)
            last_ = buffer_[end_ - 1];
    }

    ByteInput& input_;
    std::vector<char> buffer_;
    std::size_t base_ = 0;  // the text position of buffer_[0]
    std::size_t pos_ = 0;   // the next line starts here
    std::size_t scanned_ = 0;
    std::size_t end_ = 0;
    std::size_t kept_ = NoPosition;
    bool started_ = false;
    bool atEnd_ = false;
    char last_ = '\0';
};

void ReadWidthLine(platform::StringGrid& grid, std::string_view line) {
    std::string_view width;
    if (line.size() < kWidthIndexOffset || !SplitAtComma(line, width))
        return;
    const int col = ReadGridNumber(line.substr(kWidthIndexOffset));
    if (col >= 0 && col < grid.colCount())
        grid.setColumnWidth(col, ReadGridNumber(width));
}

// Texts of this program are UTF-8, but a file or folder name is whatever bytes
// the file system holds, and it is written as those bytes so that its row still
// opens the file. A row naming a path of this system (a text starting with '/')
// therefore keeps every text as it is. A row without one may come from the 8-bit
// Windows versions, whose folders start with a drive letter: there a text that
// is not valid UTF-8 was written in the Windows code page.
bool NamesLocalPath(std::span<const std::string_view> texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](std::string_view text) { return text.starts_with('/'); });
}

// The cells the file names for one row, put into the row in one rebuild
// rather than one growth per cell. Their texts stay in the line source's
// buffer until then.
class RowCells {
  public:
    RowCells(platform::StringGrid& grid, LineSource& lines) : grid_(grid), lines_(lines) {}

    void add(int col, int row, const char* text, std::size_t size) {
        const std::size_t position = lines_.positionOf(text);
        // A forged file naming one row on and on is taken in parts.
        if (row != row_ || position + size - firstPosition_ > kMaxPendingBytes)
            flush();
        if (cells_.empty()) {
            firstPosition_ = position;
            lines_.keepFrom(position);
        }
        row_ = row;
        cells_.push_back({col, position, size});
    }

    // The row's other cells keep their texts. The row is built only as wide
    // as its last text: a cell named far right must not cost every row the
    // whole column count.
    void flush() {
        if (cells_.empty())
            return;
        read_.clear();
        for (const Cell& cell : cells_) read_.emplace_back(lines_.at(cell.position), cell.size);
        if (!NamesLocalPath(read_)) {
            legacy_.resize(read_.size());
            for (std::size_t i = 0; i < read_.size(); ++i)
                read_[i] = platform::legacyTextView(read_[i], legacy_[i]);
        }
        int width = grid_.colCount();
        while (width > 0 && grid_.cellView(width - 1, row_).empty()) --width;
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (!read_[i].empty())
                width = std::max(width, cells_[i].col + 1);
        texts_.assign(static_cast<std::size_t>(width), std::string_view());
        for (int c = 0; c < width; ++c) texts_[static_cast<std::size_t>(c)] = grid_.cellView(c, row_);
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].col < width)
                texts_[static_cast<std::size_t>(cells_[i].col)] = read_[i];
        grid_.setRowCells(row_, texts_);
        cells_.clear();
        lines_.keepFrom(LineSource::NoPosition);
    }

  private:
    static constexpr std::size_t kMaxPendingBytes = std::size_t{4} << 20;

    struct Cell {
        int col;
        std::size_t position;
        std::size_t size;
    };

    platform::StringGrid& grid_;
    LineSource& lines_;
    int row_ = -1;
    std::size_t firstPosition_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::string_view> read_;
    std::vector<std::string> legacy_;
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
    char* start = line + (text.data() - line);
    text = std::string_view(start, DecodeCellText(start, text.size(), view.starts_with(EscapedCellLineMark)));
    if (!options.multiLineCells)
        text = FirstLine(text);
    rows.add(col, row, start, text.size());
    return row;
}

std::size_t CountLines(ByteInput& input) {
    LineSource lines(input);
    char* line = nullptr;
    std::size_t length = 0;
    std::size_t count = 0;
    while (lines.next(line, length)) ++count;
    input.rewind();
    return count;
}

GridTextRead ReadGridTextFrom(platform::StringGrid& grid, ByteInput& input,
                              const GridTextReadOptions& options) {
    // Every row has a line of its own: the lines bound the rows, so a forged
    // or cut header cannot claim memory the file does not describe.
    const std::size_t lineCount = CountLines(input);
    LineSource lines(input);
    char* line = nullptr;
    std::size_t length = 0;
    if (!lines.next(line, length))
        throw GridTextError("the file holds no line");

    GridTextRead read;
    const std::string_view first(line, length);
    std::string_view afterComma;
    SplitAtComma(first, afterComma);
    if (options.requireCounts && ReadGridNumber(first) < 1)
        throw GridTextError("not a catalog file: its first line names no column count");
    if (options.requireCounts && ReadGridNumber(afterComma) < 1)
        throw GridTextError("the file is damaged: its first line names no row count");
    platform::GridUpdate update(grid);
    if (!first.empty()) {
        read.header =
            GridTextHeader{std::max(1, ReadGridNumber(first)), std::max(1, ReadGridNumber(afterComma))};
        if (read.header->columns > MaxGridTextColumns)
            throw GridTextError("the file is damaged: its first line claims " +
                                std::to_string(read.header->columns) + " columns, more than any grid has");
        grid.setColCount(read.header->columns);
        grid.setRowCount(
            static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(read.header->rows), lineCount)));
    }
    RowCells rows(grid, lines);
    while (lines.next(line, length)) {
        if (std::string_view(line, length).starts_with(kWidthPrefix))
            ReadWidthLine(grid, {line, length});
        else
            read.lastRowRead = std::max(read.lastRowRead, ReadCellLine(rows, grid, line, length, options));
    }
    rows.flush();
    read.endsWithLineEnd = lines.endsWithLineEnd();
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
        const int digit = base == 16 ? platform::hexDigitValue(text[i])
                                     : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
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
        const CellTextForm form = CellTextFormOf(text);
        if (form == CellTextForm::Escaped)
            out += EscapedCellLineMark;
        AppendNumber(out, c);
        out += ',';
        AppendNumber(out, r);
        out += ',';
        AppendCellText(out, text, form);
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
    ByteInput input(bytes);
    return ReadGridTextFrom(grid, input, options);
}

GridTextRead LoadGridTextFile(platform::StringGrid& grid, const std::string& path,
                              const GridTextReadOptions& options) {
    ByteInput input(path);
    return ReadGridTextFrom(grid, input, options);
}

}  // namespace sv
