#include "catalog/GridTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "catalog/GridCellText.h"
#include "platform/Encoding.h"
#include "platform/GrowingBlock.h"
#include "platform/RowBlockArena.h"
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
    // A plain loop: the comma is a few bytes in, nearer than a call to memchr.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            rest = text.substr(i + 1);
            return true;
        }
    }
    return false;
}

std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// The first CR or LF in [from, end), else `end`. Eight bytes at a time: a
// catalog is read twice, and line ends are most of the work of a read.
char* FindLineEnd(char* from, char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const auto holdsByte = [](std::uint64_t word, std::uint64_t pattern) {
        const std::uint64_t x = word ^ pattern;
        return (x - ones) & ~x & highs;
    };
    for (; end - from >= 8; from += 8) {
        std::uint64_t word;
        std::memcpy(&word, from, sizeof word);
        const std::uint64_t found = holdsByte(word, ones * '\r') | holdsByte(word, ones * '\n');
        if (found != 0) {
            // Bytes before the first found one are neither, so the lowest set
            // bit marks it (the borrow only runs to higher bytes).
            if constexpr (std::endian::native == std::endian::little)
                return from + std::countr_zero(found) / 8;
            else
                return std::find_if(from, from + 8, [](char c) { return c == '\r' || c == '\n'; });
        }
    }
    return std::find_if(from, end, [](char c) { return c == '\r' || c == '\n'; });
}

// The bytes of a grid text file, front to back, read in pieces, so that
// opening a catalog never holds the file beside its grid.
class ByteInput {
  public:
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
        if (::lseek(fd_, 0, SEEK_SET) != 0)
            fail("cannot read the file");
    }

  private:
    [[noreturn]] void fail(const char* what) const {
        throw GridTextError(platform::FileError(path_, what).what());
    }

    std::size_t size_ = 0;
    std::string path_;
    int fd_ = -1;
};

// Pieces of a file read at a time: large enough that a refill is rare, small
// beside any catalog worth streaming.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kMinBufferBytes = 4096;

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
            char* const lineEnd = FindLineEnd(data + scanned_, end);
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
        // Lines longer than the buffer make it grow, by no more than the rest
        // of the file needs: one long line is held about once.
        if (end_ > buffer_.capacity() / 2) {
            const std::size_t read = base_ + end_;
            const std::size_t needed = end_ + (input_.size() > read ? input_.size() - read : 0) + 1;
            if (needed > buffer_.capacity())
                buffer_.growTo(std::min(buffer_.capacity() * 2, needed));
        }
        std::size_t n = input_.read(buffer_.data() + end_, buffer_.capacity() - end_);
        const char* const nul = static_cast<const char*>(std::memchr(buffer_.data() + end_, '\0', n));
        if (nul) {
            n = static_cast<std::size_t>(nul - (buffer_.data() + end_));
            atEnd_ = true;
        }
        atEnd_ = atEnd_ || n == 0;
        end_ += n;
        if (n > 0)
            last_ = buffer_.data()[end_ - 1];
    }

    ByteInput& input_;
    platform::GrowingBlock buffer_;
    std::size_t base_ = 0;  // the text position of the buffer's first byte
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
    RowCells(platform::StringGrid& grid, LineSource& lines, const std::function<void(int)>& rowRead)
        : grid_(grid), lines_(lines), rowRead_(rowRead) {}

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
        const int held = std::min(grid_.colCount(), grid_.usedCellCount(row_));
        int width = held;
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (!read_[i].empty())
                width = std::max(width, cells_[i].col + 1);
        texts_.assign(static_cast<std::size_t>(width), std::string_view());
        for (int c = 0; c < held; ++c) texts_[static_cast<std::size_t>(c)] = grid_.cellView(c, row_);
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].col < width)
                texts_[static_cast<std::size_t>(cells_[i].col)] = read_[i];
        grid_.setRowCells(row_, texts_);
        if (rowRead_)
            rowRead_(row_);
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
    const std::function<void(int)>& rowRead_;
    int row_ = -1;
    std::size_t firstPosition_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::string_view> read_;
    std::vector<std::string> legacy_;
    std::vector<std::string_view> texts_;
};

// A plain decimal index of a few digits at `at`, ended by a comma, as every
// cell line of the program begins: read without looking for the comma first.
// False, `at` unchanged, for anything else, which the general rules then read.
bool ReadPlainIndex(std::string_view line, std::size_t& at, int& value) {
    constexpr std::size_t kMaxDigits = 9;
    std::size_t i = at;
    int read = 0;
    for (; i < line.size() && i - at < kMaxDigits && line[i] >= '0' && line[i] <= '9'; ++i)
        read = read * 10 + (line[i] - '0');
    if (i == at || i >= line.size() || line[i] != ',')
        return false;
    at = i + 1;
    value = read;
    return true;
}

// Returns the row the line named inside the grid, or -1.
int ReadCellLine(RowCells& rows, const platform::StringGrid& grid, char* line, std::size_t size,
                 const GridTextReadOptions& options) {
    const std::string_view view(line, size);
    std::string_view text;
    int col = 0;
    int row = 0;
    if (std::size_t at = 0; ReadPlainIndex(view, at, col) && ReadPlainIndex(view, at, row)) {
        text = view.substr(at);
    } else {
        std::string_view afterCol;
        if (!SplitAtComma(view, afterCol) || !SplitAtComma(afterCol, text))
            return -1;
        col = ReadGridNumber(view);
        row = ReadGridNumber(afterCol);
    }
    if (col < 0 || row < 0 || col >= grid.colCount() || row >= grid.rowCount())
        return -1;
    char* start = line + (text.data() - line);
    text = std::string_view(start, DecodeCellText(start, text.size(), view.starts_with(EscapedCellLineMark)));
    if (!options.multiLineCells)
        text = FirstLine(text);
    rows.add(col, row, start, text.size());
    return row;
}

// Counts line ends in a stream of bytes: every LF, and every CR not followed
// by an LF (a CR that ends the bytes counts once it is known what follows).
class LineEndCounter {
  public:
    void add(const char* data, std::size_t size) {
        std::size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight bytes at a time; the masks hold the high bit of each byte that is a CR or an LF.
            constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
            constexpr std::uint64_t ones = 0x0101010101010101u;
            const auto bytesEqual = [](std::uint64_t word, char c) {
                const std::uint64_t x = word ^ (ones * static_cast<unsigned char>(c));
                return ~(((x & low7) + low7) | x | low7);
            };
            // The number of bytes marked, without a popcount instruction to rely on.
            const auto marked = [](std::uint64_t mask) {
                return static_cast<std::size_t>(((mask >> 7) * ones) >> 56);
            };
            for (; size - i >= 8; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, data + i, sizeof word);
                const std::uint64_t lf = bytesEqual(word, '\n');
                const std::uint64_t cr = bytesEqual(word, '\r');
                // A CR counts unless the byte above it (the next one) is an LF.
                const std::uint64_t lone = cr & ~(lf >> 8) & 0x0080808080808080u;
                count_ +=
                    marked(lf) + marked(lone) + static_cast<std::size_t>(lastWasCR_ && (lf & 0x80) == 0);
                lastWasCR_ = (cr >> 63) != 0;
            }
        }
        for (; i < size; ++i) {
            count_ += static_cast<std::size_t>(data[i] == '\n') +
                      static_cast<std::size_t>(lastWasCR_ && data[i] != '\n');
            lastWasCR_ = data[i] == '\r';
        }
    }
    std::size_t total() const { return count_ + static_cast<std::size_t>(lastWasCR_); }

  private:
    std::size_t count_ = 0;
    bool lastWasCR_ = false;
};

// The lines LineSource yields, counted without splitting them: the line ends
// and a last line without one. The text ends at its first NUL; a leading byte
// order mark is no line.
std::size_t CountLines(ByteInput& input) {
    std::vector<char> buffer(std::clamp(input.size() + 1, kMinBufferBytes, kChunkBytes));
    LineEndCounter ends;
    char last = '\0';
    bool started = false;
    for (std::size_t n = input.read(buffer.data(), buffer.size()); n > 0;
         n = input.read(buffer.data(), buffer.size())) {
        const char* data = buffer.data();
        const char* const nul = static_cast<const char*>(std::memchr(data, '\0', n));
        if (nul)
            n = static_cast<std::size_t>(nul - data);
        if (!started && std::string_view(data, n).starts_with(kUtf8Bom)) {
            data += sizeof kUtf8Bom - 1;
            n -= sizeof kUtf8Bom - 1;
        }
        started = true;
        if (n > 0) {
            ends.add(data, n);
            last = data[n - 1];
        }
        if (nul)
            break;
    }
    input.rewind();
    const bool unendedLastLine = last != '\0' && last != '\r' && last != '\n';
    return ends.total() + static_cast<std::size_t>(unendedLastLine);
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
    const platform::RowBlockArena::Scope rowBlocks;
    RowCells rows(grid, lines, options.rowRead);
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
    // The common case, a plain decimal number of a few digits: cell and row indices.
    constexpr std::size_t kShortDigits = 9;
    const bool hexPrefix = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (!text.empty() && text[0] >= '0' && text[0] <= '9' && !hexPrefix) {
        int value = 0;
        std::size_t i = 0;
        for (; i < text.size() && i < kShortDigits && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == text.size() || text[i] < '0' || text[i] > '9')
            return value;
    }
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

namespace {

// Hands the text to `flush` in pieces of about this size, so that a save
// never holds its file beside the grid.
constexpr std::size_t kWritePieceBytes = std::size_t{1} << 20;

template <class Flush>
void WriteGridTextPieces(const platform::StringGrid& grid, const GridTextWriteOptions& options,
                         Flush&& flush) {
    const int shown = grid.visibleColumnCount();
    const int columns = options.saveHiddenCells ? grid.colCount() : shown;
    const int rows = grid.rowCount();
    std::string out;
    out.reserve(kWritePieceBytes + kWritePieceBytes / 4);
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
    const auto appendCellLine = [&](int c, std::string_view row, std::string_view text) {
        const CellTextForm form = CellTextFormOf(text);
        if (form == CellTextForm::Escaped)
            out += EscapedCellLineMark;
        AppendNumber(out, c);
        out += ',';
        out += row;
        out += ',';
        AppendCellText(out, text, form);
        out += kLineEnd;
    };
    char rowDigits[16];
    for (int r = 0; r < rows; ++r) {
        const std::string_view row(
            rowDigits, static_cast<std::size_t>(
                           std::to_chars(rowDigits, rowDigits + sizeof rowDigits, r).ptr - rowDigits));
        bool rowWritten = false;
        for (int c = 0; c < columns; ++c) {
            const std::string_view text = grid.cellView(c, r);
            if (text.empty())
                continue;
            appendCellLine(c, row, text);
            rowWritten = true;
        }
        // Every row gets a line, so that a reader can hold the row count to
        // the lines of the file; an empty text reads as the empty cell it is.
        if (!rowWritten)
            appendCellLine(0, row, {});
        if (out.size() >= kWritePieceBytes) {
            flush(std::string_view(out));
            out.clear();
        }
    }
    flush(std::string_view(out));
}

}  // namespace

void SaveGridTextFile(const platform::StringGrid& grid, const std::string& path,
                      const GridTextWriteOptions& options) {
    platform::AtomicFileWriter writer(path);
    WriteGridTextPieces(grid, options, [&](std::string_view piece) { writer.write(piece); });
    writer.commit();
}

GridTextRead LoadGridTextFile(platform::StringGrid& grid, const std::string& path,
                              const GridTextReadOptions& options) {
    ByteInput input(path);
    return ReadGridTextFrom(grid, input, options);
}

}  // namespace sv
