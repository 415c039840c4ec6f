#include "exchange/GridBinFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "exchange/ExportFile.h"
#include "exchange/FileChunks.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view Signature = "TPF0";
constexpr std::string_view GridClass = "TGridPropIO";
constexpr std::string_view CellClass = "TGridCellIO";
// The grid has no heights of its own; every row is stored at the view's height.
constexpr int StoredRowHeight = 20;
// The smallest record: signature, empty class and object names, the two end marks.
constexpr long long MinRecordBytes = 8;
// Lists and collections inside property values nest no deeper than this.
constexpr int MaxValueDepth = 16;

enum ValueType : std::uint8_t {
    vaNull = 0x00,
    vaList = 0x01,
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,
    vaString = 0x06,
    vaIdent = 0x07,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaBinary = 0x0A,
    vaSet = 0x0B,
    vaLString = 0x0C,
    vaNil = 0x0D,
    vaCollection = 0x0E,
    vaSingle = 0x0F,
    vaCurrency = 0x10,
    vaDate = 0x11,
    vaWString = 0x12,
    vaInt64 = 0x13,
    vaUTF8String = 0x14,
    vaDouble = 0x15,
};

// ---- Writing

// An integer value in its smallest form; returns the bytes written (at most 5).
std::size_t IntegerValue(long long value, char* out) {
    const auto put = [out](std::uint8_t type, std::uint32_t bits, int bytes) {
        out[0] = static_cast<char>(type);
        for (int i = 0; i < bytes; ++i) out[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        return static_cast<std::size_t>(1 + bytes);
    };
    if (value >= -128 && value <= 127)
        return put(vaInt8, static_cast<std::uint8_t>(static_cast<std::int8_t>(value)), 1);
    if (value >= -32768 && value <= 32767)
        return put(vaInt16, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    return put(vaInt32, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)), 4);
}

class BinWriter {
  public:
    explicit BinWriter(std::string& out) : out_(out) {}

    void beginRecord(std::string_view className) {
        out_ += Signature;
        shortString(className);
        out_ += '\0';  // the object's name: always empty
    }
    void endRecord() { out_.append(2, '\0'); }

    void integer(std::string_view name, long long value) {
        shortString(name);
        char bytes[5];
        out_.append(bytes, IntegerValue(value, bytes));
    }
    // A cell record: one record per cell makes the file, so it is put together in few appends.
    void cell(int col, int row, std::string_view text) {
        static constexpr std::string_view head =
            "TPF0\x0bTGridCellIO\x00\x03"
            "Col"sv;
        static constexpr std::string_view tail = "\x07HasProp\x08\x00\x00"sv;
        char fixed[head.size() + 5 + 4 + 5];
        char* at = std::copy(head.begin(), head.end(), fixed);
        at += IntegerValue(col, at);
        at = std::copy_n("\x03Row", 4, at);
        at += IntegerValue(row, at);
        out_.append(fixed, static_cast<std::size_t>(at - fixed));
        this->text("Cell", text);
        out_ += tail;
    }
    void boolean(std::string_view name, bool value) {
        shortString(name);
        out_ += static_cast<char>(value ? vaTrue : vaFalse);
    }
    // An empty text is not written at all.
    void text(std::string_view name, std::string_view utf8) {
        if (utf8.empty())
            return;
        shortString(name);
        std::size_t units = 0;
        bool sevenBit = true;
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            sevenBit = sevenBit && byte < 0x80;
            // A lead byte starts a character; a four-byte one takes two UTF-16 units.
            units += (byte & 0xC0) != 0x80;
            units += byte >= 0xF0;
        }
        // Bytes that are no UTF-8 (a file name from elsewhere) keep their form.
        if (utf8.size() < 2 * units || !platform::isValidUtf8(utf8)) {
            if (sevenBit && utf8.size() <= 255) {
                out_ += static_cast<char>(vaString);
                out_ += static_cast<char>(utf8.size());
            } else {
                out_ += static_cast<char>(sevenBit ? vaLString : vaUTF8String);
                little(static_cast<std::uint32_t>(utf8.size()), 4);
            }
            out_ += utf8;
            return;
        }
        const std::u16string wide = platform::utf8ToUtf16(utf8);
        out_ += static_cast<char>(vaWString);
        little(static_cast<std::uint32_t>(wide.size()), 4);
        for (const char16_t unit : wide) little(unit, 2);
    }

  private:
    void shortString(std::string_view text) {
        out_ += static_cast<char>(text.size());
        out_ += text;
    }
    void little(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    std::string& out_;
};

std::string JoinedNumbers(int count, const std::function<int(int)>& number) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            joined += ',';
        joined += std::to_string(number(i));
    }
    return joined;
}

// ---- Reading

struct Value {
    enum Kind { Integer, Boolean, Text, Other } kind = Other;
    long long integer = 0;
    bool boolean = false;
    std::string text;
};

// Reads records from bytes in memory or from a file in pieces. A view that
// take() returns is valid until the next read.
class BinReader {
  public:
    explicit BinReader(FileChunks& file) : file_(&file), size_(file.size()) {}

    std::uint64_t remaining() const { return size_ - position(); }
    std::uint64_t position() const { return base_ + pos_; }
    std::uint64_t size() const { return size_; }

    // Reads a record's header; returns its class name.
    std::string beginRecord() {
        if (take(Signature.size()) != Signature)
            fail("a record does not begin with its signature");
        std::string className(shortString());
        shortString();  // the object's name
        return className;
    }
    // The next property's name, or nothing at the end of the list (both end marks read).
    std::optional<std::string_view> nextProperty() {
        if (peek() != 0)
            return shortString();
        ++pos_;
        if (byte() != 0)
            fail("a record holds child objects");
        return std::nullopt;
    }

    Value value(int depth = 0) {
        if (depth > MaxValueDepth)
            fail("values nest too deeply");
        Value v;
        const std::uint8_t type = byte();
        switch (type) {
            case vaInt8:
                return integerValue(static_cast<std::int8_t>(byte()));
            case vaInt16:
                return integerValue(static_cast<std::int16_t>(little(2)));
            case vaInt32:
                return integerValue(static_cast<std::int32_t>(little(4)));
            case vaInt64: {
                const std::uint64_t low = little(4);
                return integerValue(static_cast<std::int64_t>(low | (little(4) << 32)));
            }
            case vaFalse:
            case vaTrue:
                v.kind = Value::Boolean;
                v.boolean = type == vaTrue;
                return v;
            case vaString:
                return textValue(platform::decodeLegacyText(take(byte())));
            case vaLString:
                return textValue(platform::decodeLegacyText(take(little(4))));
            // Kept as they are when they are no UTF-8: our own file of a file name from elsewhere.
            case vaUTF8String:
                return textValue(std::string(take(little(4))));
            case vaWString: {
                const std::uint64_t count = little(4);
                if (count > remaining() / 2)
                    fail("a text is longer than the bytes left");
                std::u16string wide(count, u'\0');
                for (char16_t& unit : wide) unit = static_cast<char16_t>(little(2));
                return textValue(platform::utf16ToUtf8(wide));
            }
            // The rest carries display state of grids elsewhere: read past it.
            case vaNull:
            case vaNil:
                return v;
            case vaIdent:
                shortString();
                return v;
            case vaSet:
                while (!shortString().empty()) {
                }
                return v;
            case vaExtended:
                take(10);
                return v;
            case vaSingle:
                take(4);
                return v;
            case vaCurrency:
            case vaDate:
            case vaDouble:
                take(8);
                return v;
            case vaBinary:
                take(little(4));
                return v;
            case vaList:
                while (peek() != vaNull) value(depth + 1);
                ++pos_;
                return v;
            case vaCollection:
                skipCollection(depth);
                return v;
            default:
                fail("a value of unknown type " + std::to_string(type));
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw GridBinError("The binary grid file is damaged at byte " + std::to_string(base_ + pos_) + ": " +
                           what + ".");
    }

  private:
    // Items, each an optional order value and a property list, up to a null.
    void skipCollection(int depth) {
        while (peek() != vaNull) {
            const std::uint8_t marker = peek();
            if (marker == vaInt8 || marker == vaInt16 || marker == vaInt32)
                value(depth + 1);
            if (byte() != vaList)
                fail("a collection item is malformed");
            while (peek() != 0) {
                shortString();
                value(depth + 1);
            }
            ++pos_;
        }
        ++pos_;
    }

    Value integerValue(long long number) {
        Value v;
        v.kind = Value::Integer;
        v.integer = number;
        return v;
    }
    Value textValue(std::string text) {
        Value v;
        v.kind = Value::Text;
        v.text = std::move(text);
        return v;
    }

    std::uint8_t peek() {
        have(1);
        return static_cast<std::uint8_t>(view_[pos_]);
    }
    std::uint8_t byte() {
        const std::uint8_t b = peek();
        ++pos_;
        return b;
    }
    std::uint64_t little(int count) {
        const std::string_view raw = take(static_cast<std::uint64_t>(count));
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(raw[static_cast<std::size_t>(i)]);
        return value;
    }
    std::string_view take(std::uint64_t count) {
        have(count);
        const std::string_view part = view_.substr(pos_, static_cast<std::size_t>(count));
        pos_ += static_cast<std::size_t>(count);
        return part;
    }
    std::string_view shortString() { return take(byte()); }

    // Makes `count` unread bytes available in the view.
    void have(std::uint64_t count) {
        if (count > remaining())
            fail("the file ends inside a record");
        if (pos_ + count <= view_.size())
            return;
        buffer_.erase(0, pos_);
        base_ += pos_;
        pos_ = 0;
        const std::size_t missing = static_cast<std::size_t>(count) - buffer_.size();
        if (file_->readInto(buffer_, std::max(missing, FileChunks::PieceBytes)) < missing)
            fail("the file ends inside a record");
        view_ = buffer_;
    }

    FileChunks* file_ = nullptr;
    std::string buffer_;
    std::string_view view_;
    std::uint64_t size_;
    std::uint64_t base_ = 0;  // the position in the file of the view's first byte
    std::size_t pos_ = 0;
};

struct GridHeader {
    long long colCount = 0;
    long long rowCount = 0;
    std::string colWidths;
    bool fullGrid = true;
};

GridHeader ReadGridRecord(BinReader& in) {
    if (in.beginRecord() != GridClass)
        in.fail("the file does not begin with a grid record");
    GridHeader header;
    while (const auto name = in.nextProperty()) {
        const std::string property(*name);
        const Value v = in.value();
        if (property == "ColCount" && v.kind == Value::Integer)
            header.colCount = v.integer;
        else if (property == "RowCount" && v.kind == Value::Integer)
            header.rowCount = v.integer;
        else if (property == "ColWidths" && v.kind == Value::Text)
            header.colWidths = v.text;
        else if (property == "FullGrid" && v.kind == Value::Boolean)
            header.fullGrid = v.boolean;
    }
    if (header.colCount < 1 || header.rowCount < 1)
        in.fail("the grid has no cells");
    // Every cell of the grid has a record of its own; the counts are checked
    // one at a time, so that no product of them can overflow.
    const long long records =
        std::min<long long>(static_cast<long long>(in.remaining() / MinRecordBytes) + 1, INT_MAX);
    if (header.colCount > records || header.rowCount > records / header.colCount)
        in.fail("the grid declares more cells than the file holds");
    return header;
}

void ApplyColumnWidths(platform::StringGrid& grid, std::string_view widths, int columns) {
    // Columns past the grid's own count keep their cells but have no width.
    columns = std::min(columns, grid.colCount());
    std::size_t start = 0;
    for (int col = 0; col < columns && start <= widths.size(); ++col) {
        const std::size_t comma = std::min(widths.find(',', start), widths.size());
        int width = 0;
        const auto [end, error] = std::from_chars(widths.data() + start, widths.data() + comma, width);
        if (error == std::errc() && end == widths.data() + comma && width >= 0 && width <= 10000)
            grid.setColumnWidth(col, width);
        start = comma + 1;
    }
}

// Cells arrive row by row: each row is written into the grid whole, which
// is much cheaper than cell by cell. A row seen again later gets its cells one by one.
class RowCollector {
  public:
    RowCollector(platform::StringGrid& grid, int columns) : grid_(grid), cells_(columns) {}

    void add(int col, int row, std::string text) {
        if (row != row_) {
            flush();
            row_ = row;
        }
        cells_[static_cast<std::size_t>(col)] = std::move(text);
    }
    void flush() {
        if (row_ < 0)
            return;
        if (row_ > lastWhole_) {
            std::vector<std::string_view> texts(cells_.begin(), cells_.end());
            grid_.setRowCells(row_, texts);
            lastWhole_ = row_;
        } else {
            for (std::size_t col = 0; col < cells_.size(); ++col)
                if (!cells_[col].empty())
                    grid_.setCell(static_cast<int>(col), row_, cells_[col]);
        }
        for (std::string& cell : cells_) cell.clear();
        row_ = -1;
    }

  private:
    platform::StringGrid& grid_;
    std::vector<std::string> cells_;
    int row_ = -1;
    int lastWhole_ = -1;
};

void ReadCells(BinReader& in, const GridHeader& header, int kept,
               std::optional<std::pair<long long, long long>>& origin, RowCollector& rows,
               const ReadStep& step) {
    while (in.remaining() >= 2) {
        if (step)
            step(in.position(), in.size());
        if (in.beginRecord() != CellClass) {
            // Display properties of the cell before: not catalog data.
            while (in.nextProperty()) in.value();
            continue;
        }
        long long col = -1;
        long long row = -1;
        std::string text;
        while (const auto name = in.nextProperty()) {
            const std::string property(*name);
            Value v = in.value();
            if (property == "Col" && v.kind == Value::Integer)
                col = v.integer;
            else if (property == "Row" && v.kind == Value::Integer)
                row = v.integer;
            else if (property == "Cell" && v.kind == Value::Text)
                text = std::move(v.text);
        }
        if (!origin)
            origin.emplace(col, row);
        col -= origin->first;
        row -= origin->second;
        if (col < 0 || row < 0 || col >= header.colCount || row >= header.rowCount)
            in.fail("a cell lies outside the grid");
        if (col < kept)
            rows.add(static_cast<int>(col), static_cast<int>(row), std::move(text));
    }
}

}  // namespace

namespace {

// The file in pieces of about `piece` bytes, each handed to `flush`, so that
// a large grid never needs the whole file in memory at once.
template <typename Flush>
void WriteGridBin(const platform::StringGrid& grid, std::size_t piece, Flush&& flush) {
    std::string out;
    out.reserve(piece + 64 * 1024);
    BinWriter writer(out);
    writer.beginRecord(GridClass);
    writer.integer("ColCount", grid.colCount());
    writer.integer("RowCount", grid.rowCount());
    writer.text("ColWidths", JoinedNumbers(grid.colCount(), [&](int col) { return grid.columnWidth(col); }));
    writer.text("RowHeights", JoinedNumbers(grid.rowCount(), [](int) { return StoredRowHeight; }));
    writer.boolean("FullGrid", true);
    writer.integer("ID", 0);
    writer.endRecord();
    for (int row = 0; row < grid.rowCount(); ++row) {
        // Indexes past 65,535 take the 32-bit form instead of wrapping.
        for (int col = 0; col < grid.colCount(); ++col) writer.cell(col, row, grid.cellView(col, row));
        if (out.size() >= piece) {
            flush(std::string_view(out));
            out.clear();
        }
    }
    flush(std::string_view(out));
}

void LoadGridBin(platform::StringGrid& grid, BinReader& in, int columnLimit, const ReadStep& step) {
    const GridHeader header = ReadGridRecord(in);
    const int rowCount = static_cast<int>(header.rowCount);
    const int colCount = static_cast<int>(header.colCount);
    const int kept = std::min(colCount, columnLimit);
    platform::GridUpdate update(grid);
    grid.clearCells({0, 0, std::max(kept, 1) - 1, 0});
    grid.setRowCount(1);
    grid.setRowCount(std::max(rowCount, 2));
    ApplyColumnWidths(grid, header.colWidths, kept);
    // A file of part of a grid places its first cell at the top left.
    std::optional<std::pair<long long, long long>> origin;
    if (header.fullGrid)
        origin.emplace(0, 0);
    RowCollector rows(grid, kept);
    try {
        ReadCells(in, header, kept, origin, rows, step);
    } catch (const GridBinError&) {
        // The cells read before the damage stay.
        rows.flush();
        throw;
    }
    rows.flush();
}

}  // namespace

void SaveToBinFile(const platform::StringGrid& grid, const std::string& path) {
    RefuseReadOnlyExport(path);
    platform::AtomicFileWriter file(path);
    WriteGridBin(grid, 1 << 20, [&file](std::string_view piece) { file.write(piece); });
    file.commit();
}

void LoadFromBinFile(platform::StringGrid& grid, const std::string& path, int columnLimit,
                     const ReadStep& step) {
    FileChunks file(path);
    BinReader in(file);
    LoadGridBin(grid, in, columnLimit, step);
}

}  // namespace sv
