#include "exchange/CsvTable.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "exchange/FileChunks.h"
#include "platform/Encoding.h"
#include "platform/GrowingBlock.h"

namespace sv {

namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

// Splits a text handed over in pieces into records; each record goes to
// `take` as soon as it is complete, as views of its fields valid during the
// call, with whether any of its fields holds text. Only the first `keep`
// fields of a record are kept, in one block that grows in place, 256 KB at
// most at a time: a record of any length is held about once. A control
// character that is not inside a closed quoted field throws NotATableError,
// and the first damage (a record longer than MaxCsvRowBytes, a quote that
// never closes) ends the records handed on; the text after it is only looked
// through, to tell a quote that never closes from a long record.
class CsvSplitter {
  public:
    // A damage `found` before ends the records at its row.
    explicit CsvSplitter(std::size_t keep, const std::optional<CsvDamage>& found = std::nullopt)
        : keep_(keep), found_(found) {}

    template <typename Take>
    void feed(std::string_view piece, Take&& take) {
        for (const char c : piece) step(c, take);
    }
    template <typename Take>
    void finish(Take&& take) {
        if (state_ == State::Quoted && (!damage_ || damage_->row == quoteRow_))
            damage_ = CsvDamage{CsvDamage::Kind::UnclosedQuote, quoteRow_};
        if (recordBytes_ > 0 && !damage_)
            endRecord(take);
    }
    const std::optional<CsvDamage>& damage() const { return damage_; }

  private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuoted };

    template <typename Take>
    void step(char c, Take& take) {
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == '\n')
                return;
        }
        if (++recordBytes_ > MaxCsvRowBytes && !damage_)
            damage_ = CsvDamage{CsvDamage::Kind::RowTooLong, recordNumber_};
        switch (state_) {
            case State::Quoted:
                if (c == '"')
                    state_ = State::QuoteInQuoted;
                else
                    append(c);
                return;
            case State::QuoteInQuoted:
                if (c == '"') {
                    append('"');
                    state_ = State::Quoted;
                    return;
                }
                // The closing quote; whatever follows up to the separator belongs to the field.
                state_ = State::AfterQuoted;
                break;
            case State::FieldStart:
                if (c == '"') {
                    state_ = State::Quoted;
                    quoteRow_ = recordNumber_;
                    return;
                }
                break;
            case State::Unquoted:
            case State::AfterQuoted:
                break;
        }
        if (c == ',') {
            if (holding())
                ends_.push_back(used_);
            ++fieldIndex_;
            state_ = State::FieldStart;
        } else if (c == '\r' || c == '\n') {
            skipLineFeed_ = c == '\r';
            endRecord(take);
        } else {
            if (!damage_ && IsControl(c))
                notATable();
            append(c);
            if (state_ == State::FieldStart)
                state_ = State::Unquoted;
        }
    }

    bool holding() const { return fieldIndex_ < keep_ && !damage_; }

    void append(char c) {
        hasText_ = true;
        if (!holding())
            return;
        if (used_ == block_.capacity())
            block_.growTo(std::max<std::size_t>(64, used_ + std::min(used_, MaxGrowthBytes)));
        block_.data()[used_++] = c;
    }

    template <typename Take>
    void endRecord(Take& take) {
        if (!damage_) {
            if (holding())
                ends_.push_back(used_);
            fields_.clear();
            std::size_t start = 0;
            for (const std::size_t end : ends_) {
                fields_.emplace_back(block_.data() + start, end - start);
                start = end;
            }
            take(fields_, hasText_);
        }
        used_ = 0;
        ends_.clear();
        fieldIndex_ = 0;
        recordBytes_ = 0;
        hasText_ = false;
        ++recordNumber_;
        if (found_ && found_->row == recordNumber_ && !damage_)
            damage_ = found_;
        state_ = State::FieldStart;
    }

    [[noreturn]] static void notATable() {
        throw NotATableError("the file holds control characters: it is no text table");
    }

    std::size_t keep_;
    State state_ = State::FieldStart;
    bool skipLineFeed_ = false;
    static constexpr std::size_t MaxGrowthBytes = std::size_t{256} << 10;

    platform::GrowingBlock block_;
    std::size_t used_ = 0;
    std::vector<std::size_t> ends_;  // where each kept field of the record ends in the block
    std::vector<std::string_view> fields_;
    std::size_t fieldIndex_ = 0;
    std::size_t recordBytes_ = 0;
    bool hasText_ = false;
    int recordNumber_ = 1;
    int quoteRow_ = 1;
    std::optional<CsvDamage> found_;
    std::optional<CsvDamage> damage_;
};

[[noreturn]] void NoLineOfATable() {
    throw NotATableError("the file holds no line of a table");
}

// Damage before any row after the column titles leaves nothing to import.
void CheckRowsBefore(const std::optional<CsvDamage>& damage) {
    if (damage && damage->row <= 2)
        throw NotATableError(CsvDamageText(*damage) + ", and no row of the table comes before it");
}

// Writes each record into the next row of the grid as it comes.
class CsvGridFill {
  public:
    CsvGridFill(platform::StringGrid& grid, int columns) : grid_(grid), columns_(columns), update_(grid) {
        grid_.setRowCount(1);
    }

    void operator()(const std::vector<std::string_view>& fields, bool hasText) {
        const std::size_t count = std::min(fields.size(), static_cast<std::size_t>(columns_));
        hasText_ = hasText_ || hasText;
        texts_.resize(count);
        decoded_.resize(count);
        for (std::size_t col = 0; col < count; ++col) {
            texts_[col] = fields[col];
            if (!platform::isValidUtf8(fields[col]) && col != ccFileName && col != ccFilePath)
                texts_[col] = decoded_[col] = platform::cp1252ToUtf8(fields[col]);
        }
        grid_.setRowCells(row_++, texts_);
    }

    void finish(const std::optional<CsvDamage>& damage) {
        grid_.setRowCount(std::max(2, row_));
        CheckRowsBefore(damage);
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
    std::vector<std::string> decoded_;
};

// Only looks whether the text is a table.
class CsvCheck {
  public:
    void operator()(const std::vector<std::string_view>&, bool hasText) { hasText_ = hasText_ || hasText; }
    void finish(const std::optional<CsvDamage>& damage) const {
        CheckRowsBefore(damage);
        if (!hasText_)
            NoLineOfATable();
    }

  private:
    bool hasText_ = false;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// `next` yields the text piece by piece, an empty piece at its end; `sink`
// takes the first `keep` fields of each record and then finish() with the
// damage, which is returned.
template <typename Next, typename Sink>
std::optional<CsvDamage> SplitCsvPieces(Next&& next, Sink& sink, std::size_t keep,
                                        const std::optional<CsvDamage>& found = std::nullopt) {
    CsvSplitter splitter(keep, found);
    std::string_view piece = next();
    if (piece.starts_with(ByteOrderMark))
        piece.remove_prefix(ByteOrderMark.size());
    for (; !piece.empty(); piece = next()) splitter.feed(piece, sink);
    splitter.finish(sink);
    sink.finish(splitter.damage());
    return splitter.damage();
}

// A sink that tells `step`, if any, how far the file was read after each record.
template <typename Sink>
class SteppedSink {
  public:
    SteppedSink(Sink& sink, const FileChunks& file, const ReadStep& step)
        : sink_(sink), file_(file), step_(step) {}
    void operator()(const std::vector<std::string_view>& fields, bool hasText) {
        sink_(fields, hasText);
        if (step_)
            step_(file_.offset(), file_.size());
    }
    void finish(const std::optional<CsvDamage>& damage) { sink_.finish(damage); }

  private:
    Sink& sink_;
    const FileChunks& file_;
    const ReadStep& step_;
};

template <typename Sink>
std::optional<CsvDamage> SplitCsvFile(const std::string& path, Sink& sink, std::size_t keep,
                                      const std::optional<CsvDamage>& found, const ReadStep& step) {
    FileChunks file(path);
    std::string piece;
    const auto next = [&]() -> std::string_view {
        piece.clear();
        file.readInto(piece, FileChunks::PieceBytes);
        // After damage the records are no longer handed on, but the file is still read through.
        if (step)
            step(file.offset(), file.size());
        return piece;
    };
    SteppedSink<Sink> stepped(sink, file, step);
    return SplitCsvPieces(next, stepped, keep, found);
}

}  // namespace

std::string CsvDamageText(const CsvDamage& damage) {
    const std::string row = "row " + std::to_string(damage.row);
    return damage.kind == CsvDamage::Kind::UnclosedQuote
               ? row + " opens a quoted field that never closes"
               : row + " is longer than " + std::to_string(MaxCsvRowBytes >> 20) + " MB";
}

std::string DamagedTableMessage(const std::string& path, const CsvDamage& damage) {
    // The table's row 1 holds the column titles: its row n is the catalog's row n - 1.
    const int rowsBefore = damage.row - 2;
    return "The table file is damaged: " + CsvDamageText(damage) + ".\n\n" + path + "\n\n" +
           (rowsBefore == 1 ? std::string("The row before it was imported")
                            : "The " + std::to_string(rowsBefore) + " rows before it were imported") +
           "; the rest of the file was not.";
}

std::optional<CsvDamage> LoadCsvFile(platform::StringGrid& grid, const std::string& path, int columns,
                                     const std::optional<CsvDamage>& found, const ReadStep& step) {
    CsvGridFill fill(grid, columns);
    return SplitCsvFile(path, fill, static_cast<std::size_t>(columns), found, step);
}

std::optional<CsvDamage> CheckCsvFile(const std::string& path, const ReadStep& step) {
    CsvCheck check;
    return SplitCsvFile(path, check, 0, std::nullopt, step);
}

}  // namespace sv
