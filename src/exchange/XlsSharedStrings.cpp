#include "exchange/XlsSharedStrings.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>

#include "platform/Encoding.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

constexpr std::uint16_t rtSST = 0x00FC;
constexpr std::uint16_t rtContinue = 0x003C;
constexpr std::uint16_t rtEOF = 0x000A;

// Thrown inside this file only: the bytes are not what they claim.
struct Malformed {};

std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    if (at > bytes.size() || static_cast<std::size_t>(count) > bytes.size() - at)
        throw Malformed{};
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The SST record's data and its CONTINUE records, read as one sequence that
// knows where each record begins: a string's characters that go on in the
// next record are preceded there by a new flags byte.
class SstReader {
  public:
    explicit SstReader(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}

    std::uint32_t number(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }
    void skip(std::uint64_t count) {
        while (count > 0) {
            next();
            const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(count, left()));
            pos_ += step;
            count -= step;
        }
    }
    std::u16string characters(std::uint32_t count, bool wide) {
        std::u16string text;
        while (text.size() < count) {
            if (left() == 0) {
                next();
                wide = (byte() & 0x01) != 0;  // the string goes on in a CONTINUE record
            }
            const std::size_t width = wide ? 2 : 1;
            const std::size_t here = std::min<std::size_t>(count - text.size(), left() / width);
            if (here == 0)
                throw Malformed{};
            for (std::size_t i = 0; i < here; ++i) {
                const std::uint32_t unit = Little(pieces_[piece_], pos_, static_cast<int>(width));
                text += static_cast<char16_t>(unit);
                pos_ += width;
            }
        }
        return text;
    }
    // Bytes left in this record and the ones after it.
    std::uint64_t remaining() const {
        std::uint64_t total = left();
        for (std::size_t i = piece_ + 1; i < pieces_.size(); ++i) total += pieces_[i].size();
        return total;
    }

  private:
    std::size_t left() const { return piece_ < pieces_.size() ? pieces_[piece_].size() - pos_ : 0; }
    // Moves on to the next record when this one is used up.
    void next() {
        while (left() == 0) {
            if (piece_ + 1 >= pieces_.size())
                throw Malformed{};
            ++piece_;
            pos_ = 0;
        }
    }
    std::uint8_t byte() {
        next();
        return static_cast<std::uint8_t>(pieces_[piece_][pos_++]);
    }

    std::vector<std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
};

std::vector<std::string> ReadStrings(SstReader& in) {
    in.number(4);  // references
    const std::uint32_t unique = in.number(4);
    // Every string takes at least three bytes.
    if (unique > in.remaining() / 3)
        throw Malformed{};
    std::vector<std::string> strings;
    strings.reserve(unique);
    for (std::uint32_t i = 0; i < unique; ++i) {
        const std::uint32_t length = in.number(2);
        const std::uint8_t flags = static_cast<std::uint8_t>(in.number(1));
        const std::uint32_t runs = flags & 0x08 ? in.number(2) : 0;
        const std::uint32_t extension = flags & 0x04 ? in.number(4) : 0;
        strings.push_back(platform::utf16ToUtf8(in.characters(length, (flags & 0x01) != 0)));
        in.skip(4ull * runs + extension);  // formatting runs and phonetic text
    }
    return strings;
}

// ---- The compound file around the workbook stream

constexpr std::string_view CompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::uint32_t LastSector = 0xFFFFFFFA;  // larger values mark free or special sectors
constexpr std::size_t HeaderDifatEntries = 109;
constexpr std::size_t DirectoryEntryBytes = 128;

class CompoundFile {
  public:
    explicit CompoundFile(std::string_view file) : file_(file) {
        if (!file.starts_with(CompoundSignature))
            throw Malformed{};
        const std::uint32_t shift = Little(file, 0x1E, 2);
        if (shift != 9 && shift != 12)
            throw Malformed{};
        sectorSize_ = std::size_t{1} << shift;
        miniCutoff_ = Little(file, 0x38, 4);
        readFat();
        miniFat_ = numbers(chain(Little(file, 0x3C, 4)));
    }

    std::string stream(std::u16string_view name) const {
        const std::string directory = chain(Little(file_, 0x30, 4));
        // The root entry holds the small streams; a damaged directory may name
        // many, and each would read its chain again, so only the first counts.
        std::optional<std::string> root;
        for (std::size_t at = 0; at + DirectoryEntryBytes <= directory.size(); at += DirectoryEntryBytes) {
            const std::string_view entry(directory.data() + at, DirectoryEntryBytes);
            const std::uint32_t type = Little(entry, 66, 1);
            const std::uint32_t start = Little(entry, 116, 4);
            const std::uint32_t size = Little(entry, 120, 4);
            if (type == 5 && !root)
                root = chain(start);
            if (type == 2 && NameOf(entry) == name)
                return size < miniCutoff_ ? miniStream(root.value_or(std::string()), start, size)
                                          : Cut(chain(start), size);
        }
        throw Malformed{};
    }

  private:
    static std::u16string NameOf(std::string_view entry) {
        const std::uint32_t bytes = std::min<std::uint32_t>(Little(entry, 64, 2), 64);
        std::u16string name;
        for (std::uint32_t i = 0; i + 1 < bytes; i += 2) {
            const auto unit = static_cast<char16_t>(Little(entry, i, 2));
            if (unit == 0)
                break;
            name += unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
        }
        return name;
    }
    static std::string Cut(std::string bytes, std::uint32_t size) {
        if (bytes.size() < size)
            throw Malformed{};
        bytes.resize(size);
        return bytes;
    }
    static std::vector<std::uint32_t> numbers(std::string_view bytes) {
        std::vector<std::uint32_t> values(bytes.size() / 4);
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = Little(bytes, i * 4, 4);
        return values;
    }

    std::string_view sector(std::uint32_t index) const {
        ++ThisThreadCompoundSectorReads();
        const std::uint64_t at = (static_cast<std::uint64_t>(index) + 1) * sectorSize_;
        if (at + sectorSize_ > file_.size())
            throw Malformed{};
        return file_.substr(static_cast<std::size_t>(at), sectorSize_);
    }
    void readFat() {
        std::vector<std::uint32_t> fatSectors;
        for (std::size_t i = 0; i < HeaderDifatEntries; ++i)
            fatSectors.push_back(Little(file_, 0x4C + i * 4, 4));
        // The rest of the index in its own sectors, each ending with the next one's number.
        const std::size_t sectors = file_.size() / sectorSize_;
        std::uint32_t next = Little(file_, 0x44, 4);
        std::uint64_t count = std::min<std::uint64_t>(Little(file_, 0x48, 4), sectors);
        for (; count > 0 && next <= LastSector; --count) {
            const std::vector<std::uint32_t> entries = numbers(sector(next));
            fatSectors.insert(fatSectors.end(), entries.begin(), entries.end() - 1);
            next = entries.back();
        }
        const std::uint32_t declared = Little(file_, 0x2C, 4);
        // Entries beyond the sectors the file has would name nothing.
        for (std::uint32_t i = 0; i < declared && i < fatSectors.size() && fat_.size() < sectors; ++i) {
            if (fatSectors[i] > LastSector)
                continue;
            const std::vector<std::uint32_t> entries = numbers(sector(fatSectors[i]));
            fat_.insert(fat_.end(), entries.begin(), entries.end());
        }
    }
    // The sectors of a chain joined; a chain longer than the table is a loop.
    std::string chain(std::uint32_t start) const {
        std::string bytes;
        for (std::size_t steps = 0; start <= LastSector; ++steps) {
            if (start >= fat_.size() || steps > fat_.size())
                throw Malformed{};
            bytes += sector(start);
            start = fat_[start];
        }
        return bytes;
    }
    std::string miniStream(const std::string& root, std::uint32_t start, std::uint32_t size) const {
        constexpr std::size_t MiniSector = 64;
        std::string bytes;
        for (std::size_t steps = 0; start <= LastSector && bytes.size() < size; ++steps) {
            if (start >= miniFat_.size() || steps > miniFat_.size() || (start + 1) * MiniSector > root.size())
                throw Malformed{};
            bytes.append(root, start * MiniSector, MiniSector);
            start = miniFat_[start];
        }
        return Cut(std::move(bytes), size);
    }

    std::string_view file_;
    std::size_t sectorSize_ = 512;
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
};

}  // namespace

std::uint64_t& ThisThreadCompoundSectorReads() {
    thread_local std::uint64_t reads = 0;
    return reads;
}

std::optional<std::vector<std::string>> ParseXlsSharedStrings(std::string_view stream) {
    try {
        std::vector<std::string_view> pieces;
        for (std::size_t at = 0; at + 4 <= stream.size();) {
            const std::uint32_t type = Little(stream, at, 2);
            const std::uint32_t size = Little(stream, at + 2, 2);
            const std::string_view data = stream.substr(at + 4, size);
            if (data.size() < size)
                return std::nullopt;
            at += 4 + size;
            if (type == rtSST) {
                pieces.push_back(data);
            } else if (!pieces.empty() && type == rtContinue) {
                pieces.push_back(data);
            } else if (!pieces.empty() || type == rtEOF) {
                break;  // the SST is whole, or the workbook's globals ended without one
            }
        }
        if (pieces.empty())
            return std::nullopt;
        SstReader in(std::move(pieces));
        return ReadStrings(in);
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> ReadXlsSharedStrings(const std::string& path) {
    try {
        const std::string file = platform::readWholeFile(path);
        return ParseXlsSharedStrings(CompoundFile(file).stream(u"WORKBOOK"));
    } catch (const Malformed&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace sv
