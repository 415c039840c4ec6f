#include "exchange/XlsSharedStrings.h"

#include <algorithm>

#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr std::uint16_t rtContinue = 0x003C;

[[noreturn]] void Damaged() {
    throw BiffFormatError("not an Excel book that can be read: its shared strings are damaged");
}

// The SST record's data and its CONTINUE records, read as one sequence that
// knows where each record begins: a string's characters that go on in the
// next record are preceded there by a new flags byte.
class SstReader {
  public:
    explicit SstReader(BiffRecords& records) : records_(records), data_(records.data()) {}

    std::uint32_t number(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }
    void skip(std::uint64_t count) {
        while (count > 0) {
            nextWhenDone();
            const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(count, left()));
            pos_ += step;
            count -= step;
        }
    }
    void characters(std::uint32_t count, bool wide, std::u16string& text) {
        text.clear();
        while (text.size() < count) {
            if (left() == 0) {
                nextRecord();
                wide = (byte() & 0x01) != 0;  // the string goes on in a CONTINUE record
            }
            const std::size_t width = wide ? 2 : 1;
            const std::size_t here = std::min<std::size_t>(count - text.size(), left() / width);
            if (here == 0)
                Damaged();
            for (std::size_t i = 0; i < here; ++i, pos_ += width)
                text += static_cast<char16_t>(BiffNumber(data_, pos_, static_cast<int>(width)));
        }
    }
    // Bytes left in this record and the stream after it.
    std::uint64_t remaining() const { return left() + records_.bytesLeft(); }
    // The record after the last CONTINUE is handed back to the caller.
    void finish() {
        while (records_.next())
            if (records_.type() != rtContinue) {
                records_.keep();
                return;
            }
    }

  private:
    std::size_t left() const { return data_.size() - pos_; }
    void nextRecord() {
        if (!records_.next() || records_.type() != rtContinue)
            Damaged();
        data_ = records_.data();
        pos_ = 0;
    }
    void nextWhenDone() {
        while (left() == 0) nextRecord();
    }
    std::uint8_t byte() {
        nextWhenDone();
        return static_cast<std::uint8_t>(data_[pos_++]);
    }

    BiffRecords& records_;
    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace

void XlsSharedStrings::read(BiffRecords& records) {
    text_.clear();
    ends_.clear();
    SstReader in(records);
    in.number(4);  // references
    const std::uint32_t unique = in.number(4);
    // Every string takes at least three bytes.
    if (unique > in.remaining() / 3)
        Damaged();
    ends_.reserve(std::min<std::uint32_t>(unique, 1u << 20));
    std::u16string characters;
    for (std::uint32_t i = 0; i < unique; ++i) {
        const std::uint32_t length = in.number(2);
        const auto flags = static_cast<std::uint8_t>(in.number(1));
        const std::uint32_t runs = flags & 0x08 ? in.number(2) : 0;
        const std::uint32_t extension = flags & 0x04 ? in.number(4) : 0;
        in.characters(length, (flags & 0x01) != 0, characters);
        text_ += platform::utf16ToUtf8(characters);
        ends_.push_back(text_.size());
        in.skip(4ull * runs + extension);  // formatting runs and phonetic text
    }
    in.finish();
}

}  // namespace sv
