#include "exchange/CsvTable.h"

#include <algorithm>
#include <utility>

#include "catalog/CatalogColumn.h"
#include "exchange/FileChunks.h"
#include "platform/Encoding.h"

namespace sv {

namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

// Splits a text handed over in pieces into records; each record goes to
// `take` as soon as it is complete. With `strict`, a control character that
// is not inside a closed quoted field throws NotATableError.
class CsvSplitter {
  public:
    explicit CsvSplitter(bool strict) : strict_(strict) {}

    template <typename Take>
    void feed(std::string_view piece, Take&& take) {
        for (const char c : piece) step(c, take);
    }
    template <typename Take>
    void finish(Take&& take) {
        if (strict_ && state_ == State::Quoted && controlInQuotes_)
            notATable();
        if (!field_.empty() || !record_.empty())
            endRecord(take);
    }

  private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuoted };

    template <typename Take>
    void step(char c, Take& take) {
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == '\n')
                return;
        }
        switch (state_) {
            case State::Quoted:
                if (c == '"')
                    state_ = State::QuoteInQuoted;
                else
                    field_ += c;
                controlInQuotes_ = controlInQuotes_ || IsControl(c);
                return;
            case State::QuoteInQuoted:
                if (c == '"') {
                    field_ += '"';
                    state_ = State::Quoted;
                    return;
                }
                // The closing quote; whatever follows up to the separator belongs to the field.
                state_ = State::AfterQuoted;
                controlInQuotes_ = false;
                break;
            case State::FieldStart:
                if (c == '"') {
                    state_ = State::Quoted;
                    return;
                }
                break;
            case State::Unquoted:
            case State::AfterQuoted:
                break;
        }
        if (c == ',') {
            record_.push_back(std::move(field_));
            field_.clear();
            state_ = State::FieldStart;
        } else if (c == '\r' || c == '\n') {
            skipLineFeed_ = c == '\r';
            endRecord(take);
        } else {
            if (strict_ && IsControl(c))
                notATable();
            field_ += c;
            if (state_ == State::FieldStart)
                state_ = State::Unquoted;
        }
    }

    template <typename Take>
    void endRecord(Take& take) {
        record_.push_back(std::move(field_));
        field_.clear();
        take(record_);
        record_.clear();
        state_ = State::FieldStart;
    }

    [[noreturn]] static void notATable() {
        throw NotATableError("the file holds control characters: it is no text table");
    }

    bool strict_;
    State state_ = State::FieldStart;
    bool skipLineFeed_ = false;
    bool controlInQuotes_ = false;
    CsvRecord record_;
    std::string field_;
};

[[noreturn]] void NoLineOfATable() {
    throw NotATableError("the file holds no line of a table");
}

bool HasText(const CsvRecord& record) {
    return std::any_of(record.begin(), record.end(), [](const std::string& field) { return !field.empty(); });
}

// Writes each record into the next row of the grid as it comes.
class CsvGridFill {
  public:
    CsvGridFill(platform::StringGrid& grid, int columns) : grid_(grid), columns_(columns), update_(grid) {
        grid_.setRowCount(1);
    }

    void operator()(CsvRecord& record) {
        const std::size_t count = std::min(record.size(), static_cast<std::size_t>(columns_));
        hasText_ = hasText_ || HasText(record);
        texts_.resize(count);
        for (std::size_t col = 0; col < count; ++col) {
            std::string& field = record[col];
            if (!platform::isValidUtf8(field) && col != ccFileName && col != ccFilePath)
                field = platform::cp1252ToUtf8(field);
            texts_[col] = field;
        }
        grid_.setRowCells(row_++, texts_);
    }

    void finish() {
        grid_.setRowCount(std::max(2, row_));
        if (!hasText_)
            NoLineOfATable();
    }

  private:
    platform::StringGrid& grid_;
    int columns_;
    platform::GridUpdate update_;
    int row_ = 0;
    bool hasText_ = false;
    std::vector<std::string_view> texts_;
};

// Only looks whether the text is a table.
class CsvCheck {
  public:
    void operator()(const CsvRecord& record) { hasText_ = hasText_ || HasText(record); }
    void finish() const {
        if (!hasText_)
            NoLineOfATable();
    }

  private:
    bool hasText_ = false;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// `next` yields the text piece by piece, an empty piece at its end; `sink`
// takes each record and then finish().
template <typename Next, typename Sink>
void SplitCsvPieces(Next&& next, Sink& sink) {
    CsvSplitter splitter(true);
    std::string_view piece = next();
    if (piece.starts_with(ByteOrderMark))
        piece.remove_prefix(ByteOrderMark.size());
    for (; !piece.empty(); piece = next()) splitter.feed(piece, sink);
    splitter.finish(sink);
    sink.finish();
}

template <typename Sink>
void SplitCsvFile(const std::string& path, Sink& sink) {
    FileChunks file(path);
    std::string piece;
    SplitCsvPieces(
        [&]() -> std::string_view {
            piece.clear();
            file.readInto(piece, FileChunks::PieceBytes);
            return piece;
        },
        sink);
}

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    const auto take = [&records](CsvRecord& record) { records.push_back(std::move(record)); };
    CsvSplitter splitter(false);
    splitter.feed(text, take);
    splitter.finish(take);
    return records;
}

void LoadCsvText(platform::StringGrid& grid, std::string_view bytes, int columns) {
    CsvGridFill fill(grid, columns);
    SplitCsvPieces([bytes]() mutable { return std::exchange(bytes, {}); }, fill);
}

void LoadCsvFile(platform::StringGrid& grid, const std::string& path, int columns) {
    CsvGridFill fill(grid, columns);
    SplitCsvFile(path, fill);
}

void CheckCsvFile(const std::string& path) {
    CsvCheck check;
    SplitCsvFile(path, check);
}

}  // namespace sv
