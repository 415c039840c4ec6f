#include "exchange/XlsWorkbook.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "exchange/ExportFile.h"
#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr int MaxXlsRows = 65536;
constexpr int MaxXlsColumns = 256;
constexpr std::size_t MaxCellUnits = 32767;
// A record's data holds at most this many bytes; more goes into CONTINUE records.
constexpr std::size_t MaxRecordData = 8224;
// Excel's fifteen built-in style formats come first; the cells use the next one.
constexpr std::uint16_t CellFormatIndex = 15;

enum RecordType : std::uint16_t {
    rtBOF = 0x0809,
    rtEOF = 0x000A,
    rtCodePage = 0x0042,
    rtWindow1 = 0x003D,
    rtFont = 0x0031,
    rtXF = 0x00E0,
    rtStyle = 0x0293,
    rtBoundSheet = 0x0085,
    rtSST = 0x00FC,
    rtContinue = 0x003C,
    rtExtSST = 0x00FF,
    rtDimensions = 0x0200,
    rtWindow2 = 0x023E,
    rtLabelSST = 0x00FD,
};

class Bytes {
  public:
    std::string data;

    void u8(unsigned value) { data += static_cast<char>(value & 0xFF); }
    void u16(unsigned value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void put32(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void record(RecordType type, const Bytes& body) {
        u16(type);
        u16(static_cast<unsigned>(body.data.size()));
        data += body.data;
    }
    // A short text with an 8-bit length and 8-bit (Latin-1) characters.
    void shortText(std::string_view latin1) {
        u8(static_cast<unsigned>(latin1.size()));
        u8(0);
        data += latin1;
    }
};

Bytes Bof(unsigned substream) {
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(substream);
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(6);  // lowest version that reads it
    return b;
}

Bytes Font() {
    Bytes b;
    b.u16(200);     // 10 points, in twips
    b.u16(0);       // attributes
    b.u16(0x7FFF);  // automatic colour
    b.u16(400);     // normal weight
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.shortText("Arial");
    return b;
}

Bytes Xf(bool style, unsigned usedAttributes) {
    Bytes b;
    b.u16(0);                        // font
    b.u16(0);                        // number format: General
    b.u16(style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
    b.u8(0x20);                      // aligned to the bottom
    b.u8(0);
    b.u8(0);
    b.u8(usedAttributes);
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);  // automatic pattern colours
    return b;
}

// The strings of the sheet, each once, with the records that hold them.
class SharedStrings {
  public:
    std::uint32_t indexOf(std::string_view text) {
        const auto [it, added] =
            index_.try_emplace(std::string(text), static_cast<std::uint32_t>(texts_.size()));
        if (added)
            texts_.push_back(&it->first);
        ++references_;
        return it->second;
    }

    // SST with its CONTINUE records, then EXTSST; `streamOffset` is where they begin.
    void write(Bytes& out) const {
        const std::size_t unique = texts_.size();
        const std::size_t perBucket = std::max<std::size_t>(8, unique / 128 + 1);
        Bytes ext;
        ext.u16(static_cast<unsigned>(perBucket));

        std::vector<std::pair<RecordType, std::string>> records;
        Bytes current;
        current.u32(references_);
        current.u32(static_cast<std::uint32_t>(unique));
        RecordType currentType = rtSST;
        std::size_t recordStart = out.data.size();  // where the current record's header lies
        const auto flush = [&] {
            out.record(currentType, current);
            current.data.clear();
            currentType = rtContinue;
            recordStart = out.data.size();
        };
        for (std::size_t i = 0; i < unique; ++i) {
            const std::u16string units = platform::utf8ToUtf16(platform::toValidUtf8(*texts_[i]));
            // The header and the first character stay together.
            if (current.data.size() + 5 > MaxRecordData)
                flush();
            if (i % perBucket == 0) {
                ext.u32(static_cast<std::uint32_t>(recordStart + 4 + current.data.size()));
                ext.u16(static_cast<unsigned>(4 + current.data.size()));
                ext.u16(0);
            }
            current.u16(static_cast<unsigned>(units.size()));
            current.u8(1);  // 16-bit characters
            for (const char16_t unit : units) {
                if (current.data.size() + 2 > MaxRecordData) {
                    flush();
                    current.u8(1);  // a string going on in a CONTINUE record repeats its flags
                }
                current.u16(unit);
            }
        }
        out.record(currentType, current);
        out.record(rtExtSST, ext);
    }

  private:
    std::unordered_map<std::string, std::uint32_t> index_;
    std::vector<const std::string*> texts_;
    std::uint32_t references_ = 0;
};

std::string Workbook(const platform::StringGrid& grid, std::string_view sheetName) {
    SharedStrings strings;
    Bytes cells;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            const std::string_view text = grid.cellView(col, row);
            if (text.empty())
                continue;
            Bytes label;
            label.u16(static_cast<unsigned>(row));
            label.u16(static_cast<unsigned>(col));
            label.u16(CellFormatIndex);
            label.u32(strings.indexOf(text));
            cells.record(rtLabelSST, label);
        }
    }

    Bytes book;
    book.record(rtBOF, Bof(0x0005));
    Bytes codePage;
    codePage.u16(1200);  // UTF-16
    book.record(rtCodePage, codePage);
    Bytes window1;
    for (const unsigned value : {0x01E0u, 0x005Au, 0x3FCFu, 0x2A4Eu, 0x0038u, 0u, 0u, 1u, 0x0258u})
        window1.u16(value);
    book.record(rtWindow1, window1);
    // Five fonts: Excel skips index 4, so the set is complete only with it.
    for (int i = 0; i < 5; ++i) book.record(rtFont, Font());
    for (unsigned i = 0; i < CellFormatIndex; ++i) book.record(rtXF, Xf(true, i == 0 ? 0x00 : 0xF4));
    book.record(rtXF, Xf(false, 0x00));
    Bytes style;
    style.u16(0x8000);  // built-in style of format 0: Normal
    style.u8(0);
    style.u8(0xFF);
    book.record(rtStyle, style);
    Bytes sheet;
    sheet.u32(0);  // the sheet's offset, set below
    sheet.u16(0);  // a visible worksheet
    const std::string name = platform::utf8ToLatin1(sheetName);
    sheet.shortText(name.substr(0, 31));
    const std::size_t sheetOffsetAt = book.data.size() + 4;
    book.record(rtBoundSheet, sheet);
    strings.write(book);
    book.record(rtEOF, Bytes{});
    book.put32(sheetOffsetAt, static_cast<std::uint32_t>(book.data.size()));

    book.record(rtBOF, Bof(0x0010));
    Bytes dimensions;
    dimensions.u32(0);
    dimensions.u32(static_cast<std::uint32_t>(grid.rowCount()));
    dimensions.u16(0);
    dimensions.u16(static_cast<unsigned>(grid.colCount()));
    dimensions.u16(0);
    book.record(rtDimensions, dimensions);
    Bytes window2;
    window2.u16(0x06B6);  // grid lines, headers, zeros, outline, selected, paged
    window2.u16(0);
    window2.u16(0);
    window2.u32(64);
    window2.u16(0);
    window2.u16(0);
    window2.u32(0);
    book.record(rtWindow2, window2);
    book.data += cells.data;
    book.record(rtEOF, Bytes{});
    return std::move(book.data);
}

// The characters of a text as a cell holds them (UTF-16 units); a text
// shorter in bytes has no more.
std::size_t CellUnits(std::string_view text) {
    return text.size() <= MaxCellUnits ? text.size()
                                       : platform::utf8ToUtf16(platform::toValidUtf8(text)).size();
}

// ---- The OLE2 compound file around the workbook stream

constexpr std::size_t SectorSize = 512;
constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t FatSector = 0xFFFFFFFD;
constexpr std::uint32_t DifatSector = 0xFFFFFFFC;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;
constexpr std::size_t HeaderDifatEntries = 109;
constexpr std::size_t EntriesPerSector = SectorSize / 4;
// Streams below this size would belong in the mini stream; the workbook is padded to it.
constexpr std::size_t MiniStreamCutoff = 4096;

void DirectoryEntry(Bytes& out, std::u16string_view name, unsigned type, std::uint32_t child,
                    std::uint32_t start, std::uint32_t size) {
    const std::size_t at = out.data.size();
    for (const char16_t c : name) out.u16(c);
    out.data.resize(at + 64, '\0');
    out.u16(name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
    out.u8(type);
    out.u8(1);  // black
    out.u32(NoStream);
    out.u32(NoStream);
    out.u32(child);
    out.data.append(16 + 4 + 16, '\0');  // class id, state bits, times
    out.u32(start);
    out.u32(size);
    out.u32(0);
}

}  // namespace

std::string XlsCompoundFile(std::string stream) {
    if (stream.size() < MiniStreamCutoff)
        stream.resize(MiniStreamCutoff, '\0');
    const std::size_t streamSectors = (stream.size() + SectorSize - 1) / SectorSize;
    const std::size_t directorySectors = 1;
    // The allocation table covers every sector, its own and those of its index included.
    std::size_t fatSectors = 1;
    std::size_t difatSectors = 0;
    for (;;) {
        const std::size_t total = streamSectors + directorySectors + fatSectors + difatSectors;
        const std::size_t neededFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        const std::size_t neededDifat =
            neededFat > HeaderDifatEntries
                ? (neededFat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
                : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const auto directoryStart = static_cast<std::uint32_t>(streamSectors);
    const auto fatStart = static_cast<std::uint32_t>(streamSectors + directorySectors);
    const auto difatStart = static_cast<std::uint32_t>(fatStart + fatSectors);

    std::vector<std::uint32_t> fat(fatSectors * EntriesPerSector, FreeSector);
    for (std::size_t i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? static_cast<std::uint32_t>(i + 1) : EndOfChain;
    fat[directoryStart] = EndOfChain;
    for (std::size_t i = 0; i < fatSectors; ++i) fat[fatStart + i] = FatSector;
    for (std::size_t i = 0; i < difatSectors; ++i) fat[difatStart + i] = DifatSector;

    Bytes file;
    file.data.reserve((1 + streamSectors + directorySectors + fatSectors + difatSectors) * SectorSize);
    for (const unsigned char c : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}) file.u8(c);
    file.data.append(16, '\0');  // class id
    file.u16(0x003E);
    file.u16(0x0003);
    file.u16(0xFFFE);  // little-endian
    file.u16(9);       // 512-byte sectors
    file.u16(6);       // 64-byte mini sectors
    file.data.append(6, '\0');
    file.u32(0);  // directory sectors: not counted in version 3
    file.u32(static_cast<std::uint32_t>(fatSectors));
    file.u32(directoryStart);
    file.u32(0);
    file.u32(MiniStreamCutoff);
    file.u32(EndOfChain);  // no mini allocation table
    file.u32(0);
    file.u32(difatSectors ? difatStart : EndOfChain);
    file.u32(static_cast<std::uint32_t>(difatSectors));
    for (std::size_t i = 0; i < HeaderDifatEntries; ++i)
        file.u32(i < fatSectors ? static_cast<std::uint32_t>(fatStart + i) : FreeSector);

    file.data += stream;
    file.data.resize(SectorSize * (1 + streamSectors), '\0');

    Bytes directory;
    DirectoryEntry(directory, u"Root Entry", 5, 1, EndOfChain, 0);
    DirectoryEntry(directory, u"Workbook", 2, NoStream, 0, static_cast<std::uint32_t>(stream.size()));
    DirectoryEntry(directory, u"", 0, NoStream, 0, 0);
    DirectoryEntry(directory, u"", 0, NoStream, 0, 0);
    file.data += directory.data;

    for (const std::uint32_t entry : fat) file.u32(entry);

    std::size_t listed = HeaderDifatEntries;
    for (std::size_t s = 0; s < difatSectors; ++s) {
        for (std::size_t i = 0; i < EntriesPerSector - 1; ++i, ++listed)
            file.u32(listed < fatSectors ? static_cast<std::uint32_t>(fatStart + listed) : FreeSector);
        file.u32(s + 1 < difatSectors ? static_cast<std::uint32_t>(difatStart + s + 1) : EndOfChain);
    }
    return std::move(file.data);
}

std::string BuildXlsWorkbook(const platform::StringGrid& grid, std::string_view sheetName) {
    if (grid.rowCount() > MaxXlsRows)
        throw XlsLimitError("An Excel book holds at most 65,536 rows; this table has " +
                            std::to_string(grid.rowCount()) + ".");
    if (grid.colCount() > MaxXlsColumns)
        throw XlsLimitError("An Excel book holds at most 256 columns.");
    std::vector<int> longRows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if (CellUnits(grid.cellView(col, row)) > MaxCellUnits) {
                longRows.push_back(row);
                break;
            }
    if (!longRows.empty())
        throw XlsLimitError("An Excel cell holds at most 32,767 characters, and a text in " +
                            NamedRows(longRows) + " is longer. Nothing was written.");
    return XlsCompoundFile(Workbook(grid, sheetName));
}

}  // namespace sv
