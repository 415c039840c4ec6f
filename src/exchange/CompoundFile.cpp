/*
 * Opens an OLE2 compound file and hands out its streams by name. The constructor checks the
 * header, then loads the allocation table into fat_ and the directory into entries_; stream()
 * looks a name up there and follows its sector chain. Streams below MiniCutoff are assembled in
 * memory from 64-byte pieces of the root entry's stream, larger ones are read from the file on
 * demand. Damage ends in a CompoundFileError, whether it shows while opening, in stream() or in a
 * later read of a large stream.
 */
#include "exchange/CompoundFile.h"

#include <algorithm>
#include <cstring>

namespace sv {

namespace {

constexpr std::string_view Signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::uint32_t LastSector = 0xFFFFFFFA;  // larger values mark free or special sectors
constexpr std::size_t HeaderBytes = 512;
constexpr std::size_t HeaderDifatEntries = 109;
constexpr std::size_t DirectoryEntryBytes = 128;
constexpr std::size_t MiniSectorBytes = 64;
constexpr std::uint32_t MiniCutoff = 4096;
constexpr unsigned StreamEntry = 2;
constexpr unsigned RootEntry = 5;

[[noreturn]] void Damaged(const char* what) {
    throw CompoundFileError(std::string("not an Excel book that can be read: ") + what);
}

// The bounds test subtracts instead of adding, so a large position cannot overflow past it. The
// bytes 09 00 give 9.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    if (at > bytes.size() || static_cast<std::size_t>(count) > bytes.size() - at)
        Damaged("a structure is cut short");
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::vector<std::uint32_t> Numbers(std::string_view bytes) {
    std::vector<std::uint32_t> values(bytes.size() / 4);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = Little(bytes, i * 4, 4);
    return values;
}

// A stream in the file's own sectors, read run by run of neighbouring sectors.
class SectorStream : public ByteSource {
  public:
    // The sectors have to cover `size` bytes, since readAt indexes them without a check of its
    // own; stream() tests this before it builds the object.
    SectorStream(const ByteSource& file, std::size_t sectorSize, std::vector<std::uint32_t> sectors,
                 std::uint32_t size)
        : file_(file), sectorSize_(sectorSize), sectors_(std::move(sectors)), size_(size) {}

    uint64_t size() const override { return size_; }

    // Sectors 5, 6, 7 and 9 of 512 bytes, read from offset 0 for 2048 bytes, take two file reads:
    // 1536 bytes at (5 + 1) * 512 = 3072 for the run of three, then 512 bytes at 5120. A request
    // past the stream's end gives fewer bytes, or 0.
    size_t readAt(uint64_t offset, void* buffer, size_t count) const override {
        auto* out = static_cast<char*>(buffer);
        std::size_t done = 0;
        while (done < count && offset < size_) {
            const std::size_t index = static_cast<std::size_t>(offset / sectorSize_);
            const std::uint64_t wanted = offset + (count - done);
            std::size_t run = 1;
            while (index + run < sectors_.size() && (index + run) * sectorSize_ < wanted &&
                   sectors_[index + run] == sectors_[index] + run)
                ++run;
            // The stream usually ends inside its last sector, so the run is cut at size_ and the
            // padding behind it is never handed out.
            const std::uint64_t runEnd = std::min<std::uint64_t>((index + run) * sectorSize_, size_);
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(count - done, runEnd - offset));
            const std::uint64_t at =
                (static_cast<std::uint64_t>(sectors_[index]) + 1) * sectorSize_ + offset % sectorSize_;
            const std::size_t got = file_.readAt(at, out + done, want);
            done += got;
            offset += got;
            if (got < want)
                Damaged("a stream runs past the end of the file");
        }
        return done;
    }

  private:
    // Held by reference: the file has to outlive the stream, even when the CompoundFile is gone.
    const ByteSource& file_;
    std::size_t sectorSize_;
    std::vector<std::uint32_t> sectors_;
    std::uint32_t size_;
};

// A small stream, kept in the root's mini stream: read whole (it is below the
// cut-off of a few kilobytes).
class SmallStream : public ByteSource {
  public:
    explicit SmallStream(std::string bytes) : bytes_(std::move(bytes)) {}
    uint64_t size() const override { return bytes_.size(); }
    size_t readAt(uint64_t offset, void* buffer, size_t count) const override {
        return MemoryByteSource(bytes_).readAt(offset, buffer, count);
    }

  private:
    std::string bytes_;
};

// Directory names and the wanted name both pass through here, so "Workbook" and "WORKBOOK" compare
// equal. Letters outside ASCII stay as they are and have to match exactly.
std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return folded;
}

}  // namespace

CompoundFile::CompoundFile(const ByteSource& file) : file_(file) {
    const std::string header = file.read(0, HeaderBytes);
    if (header.size() < HeaderBytes || !std::string_view(header).starts_with(Signature))
        Damaged("no compound file");
    if (Little(header, 0x1C, 2) != 0xFFFE)
        Damaged("an unknown byte order");
    const std::uint32_t shift = Little(header, 0x1E, 2);
    // The shift gives sectors of 512 bytes (9) or 4096 bytes (12); 64-byte small sectors divide
    // both evenly, which miniStream relies on.
    if (shift != 9 && shift != 12)
        Damaged("an unknown sector size");
    sectorSize_ = std::size_t{1} << shift;
    // Small streams live in 64-byte sectors below 4096 bytes: a file claiming
    // other sizes would have a small stream read as many times its bytes.
    if (Little(header, 0x20, 2) != 6 || Little(header, 0x38, 4) != MiniCutoff)
        Damaged("an unknown small-stream layout");
    // The table comes first, because the directory is itself a chain that is followed through
    // fat_.
    readTable();
    readDirectory();
}

std::uint64_t CompoundFile::sectorOffset(std::uint32_t sector) const {
    // Sector 0 begins after the header, which takes up the room of one sector: with 512-byte
    // sectors, sector 3 lies at 2048.
    return (static_cast<std::uint64_t>(sector) + 1) * sectorSize_;
}

// The sectors of a chain in order; a chain longer than its table is a loop.
std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& table) const {
    std::vector<std::uint32_t> sectors;
    // A start above LastSector gives an empty chain, so an empty stream needs no case of its own.
    // In a table of 4 where sectors 2 and 3 name each other, the walk collects 2, 3, 2, 3 and
    // throws at the fifth step.
    while (start <= LastSector) {
        if (start >= table.size() || sectors.size() >= table.size())
            Damaged("a broken sector chain");
        sectors.push_back(start);
        start = table[start];
    }
    return sectors;
}

// Gives whole sectors, so the result can be longer than the data stored in it; a sector the file
// holds only in part counts as damage.
std::string CompoundFile::readChain(const std::vector<std::uint32_t>& sectors) const {
    std::string bytes;
    for (const std::uint32_t sector : sectors) {
        const std::string piece = file_.read(sectorOffset(sector), sectorSize_);
        if (piece.size() < sectorSize_)
            Damaged("a sector past the end of the file");
        bytes += piece;
    }
    return bytes;
}

void CompoundFile::readTable() {
    const std::string header = file_.read(0, HeaderBytes);
    // The header has room for the first 109 sector numbers of the table: from 0x4C on they take
    // 436 bytes and end exactly at byte 512.
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < HeaderDifatEntries; ++i)
        fatSectors.push_back(Little(header, 0x4C + i * 4, 4));
    // The rest of the index in its own sectors, each ending with the next one's number.
    const std::uint64_t sectors = file_.size() / sectorSize_;
    std::uint32_t next = Little(header, 0x44, 4);
    // The declared count is capped by the number of sectors in the file, so index sectors that
    // name each other in a circle cannot keep the loop running.
    for (std::uint64_t count = std::min<std::uint64_t>(Little(header, 0x48, 4), sectors);
         count > 0 && next <= LastSector; --count) {
        const std::vector<std::uint32_t> entries = Numbers(readChain({next}));
        // The last number links to the next index sector and is no part of the table: a 512-byte
        // sector holds 128 numbers, of which 127 are taken.
        fatSectors.insert(fatSectors.end(), entries.begin(), entries.end() - 1);
        next = entries.back();
    }
    const std::uint32_t declared = Little(header, 0x2C, 4);
    // Entries beyond the sectors the file has would name nothing.
    for (std::uint32_t i = 0; i < declared && i < fatSectors.size() && fat_.size() < sectors; ++i) {
        if (fatSectors[i] > LastSector)
            continue;
        // Entry n of fat_ names the sector that follows sector n, so the pieces have to be
        // appended in the order of the index. A 512-byte piece describes 128 sectors.
        const std::vector<std::uint32_t> entries = Numbers(readChain({fatSectors[i]}));
        fat_.insert(fat_.end(), entries.begin(), entries.end());
    }
}

// Only streams and roots are kept, in a flat list: folders are dropped, so a stream is found by
// its name wherever it stands in the tree.
void CompoundFile::readDirectory() {
    const std::string header = file_.read(0, HeaderBytes);
    const std::string directory = readChain(chain(Little(header, 0x30, 4), fat_));
    for (std::size_t at = 0; at + DirectoryEntryBytes <= directory.size(); at += DirectoryEntryBytes) {
        const std::string_view entry(directory.data() + at, DirectoryEntryBytes);
        const unsigned type = Little(entry, 66, 1);
        if (type != StreamEntry && type != RootEntry)
            continue;
        // The length counts bytes and includes the closing zero: "Book" has 10. The cap of 64
        // keeps a false length from reading beyond the name field into the rest of the entry.
        const std::uint32_t bytes = std::min<std::uint32_t>(Little(entry, 64, 2), 64);
        std::u16string name;
        for (std::uint32_t i = 0; i + 1 < bytes; i += 2) {
            const auto unit = static_cast<char16_t>(Little(entry, i, 2));
            if (unit == 0)
                break;
            name += unit;
        }
        entries_.push_back({FoldedName(name), type, Little(entry, 116, 4), Little(entry, 120, 4)});
    }
}

// Two tables work together here: the small table chains the 64-byte pieces of the entry, while the
// ordinary one gives the sectors of the root's stream, in which those pieces lie.
std::string CompoundFile::miniStream(const Entry& entry) const {
    // The root entry holds the small streams; a damaged directory may name
    // many, and only the first counts.
    const auto root =
        std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.type == RootEntry; });
    if (root == entries_.end())
        Damaged("no root entry");
    const std::string header = file_.read(0, HeaderBytes);
    const std::vector<std::uint32_t> miniFat = Numbers(readChain(chain(Little(header, 0x3C, 4), fat_)));
    const std::vector<std::uint32_t> rootSectors = chain(root->start, fat_);
    std::string bytes;
    for (const std::uint32_t mini : chain(entry.start, miniFat)) {
        // A chain that goes on after the declared size is reached is not followed further, so the
        // size bounds what is read.
        if (bytes.size() >= entry.size)
            break;
        // With 512-byte sectors, piece 10 begins at 640 of the root's stream: index 1 in
        // rootSectors, 128 bytes into that sector.
        const std::uint64_t at = static_cast<std::uint64_t>(mini) * MiniSectorBytes;
        const std::size_t index = static_cast<std::size_t>(at / sectorSize_);
        if (index >= rootSectors.size())
            Damaged("a small stream past its container");
        const std::string piece =
            file_.read(sectorOffset(rootSectors[index]) + at % sectorSize_, MiniSectorBytes);
        if (piece.size() < MiniSectorBytes)
            Damaged("a small stream past the end of the file");
        bytes += piece;
    }
    if (bytes.size() < entry.size)
        Damaged("a small stream cut short");
    // The pieces come in steps of 64, so a stream of 100 bytes was read as 128 and loses its last
    // 28 here.
    bytes.resize(entry.size);
    return bytes;
}

// The first entry of that name wins. A broken chain shows at once, but a large stream whose
// sectors lie beyond the file's end throws only when those bytes are read.
std::unique_ptr<ByteSource> CompoundFile::stream(std::u16string_view name) const {
    const std::u16string wanted = FoldedName(name);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == StreamEntry && e.name == wanted;
    });
    if (found == entries_.end())
        return nullptr;
    // A stream of exactly 4096 bytes already lies in ordinary sectors; treating it as small would
    // follow its start number through the wrong table.
    if (found->size < MiniCutoff)
        return std::make_unique<SmallStream>(miniStream(*found));
    std::vector<std::uint32_t> sectors = chain(found->start, fat_);
    if (static_cast<std::uint64_t>(sectors.size()) * sectorSize_ < found->size)
        Damaged("a stream longer than its sectors");
    return std::make_unique<SectorStream>(file_, sectorSize_, std::move(sectors), found->size);
}

}  // namespace sv
