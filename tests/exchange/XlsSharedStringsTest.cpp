#include "exchange/XlsSharedStrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TempTree.h"

using namespace sv;
using namespace std::string_literals;

namespace {

std::string Record(std::uint16_t type, const std::string& data) {
    std::string out;
    for (const unsigned value : {unsigned{type}, static_cast<unsigned>(data.size())}) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
    return out + data;
}

constexpr std::uint16_t Sst = 0x00FC;
constexpr std::uint16_t Continue = 0x003C;

TEST(XlsSharedStrings, StringsRunOnOverContinueRecordsInEitherWidth) {
    // "Héllo" 8-bit; "Жук" 16-bit with formatting runs and phonetic text that
    // go on in the next record; then "abcdef" 8-bit in the first record whose
    // characters go on 16-bit in a CONTINUE with its own flags byte.
    const std::string sst = "\x05\x00\x00\x00\x03\x00\x00\x00"s + "\x05\x00\x00H\xe9llo"s +
                            "\x03\x00\x0d\x01\x00\x02\x00\x00\x00"s + "\x16\x04\x43\x04\x3a\x04"s + "RUN1"s +
                            "p"s;
    const std::string more = "h"s + "\x06\x00\x00"s + "abc"s;
    const std::string last = "\x01"s + "d\0"s + "e\0"s + "f\0"s;
    const std::string stream =
        Record(Sst, sst) + Record(Continue, more) + Record(Continue, last) + Record(0x000A, "");
    const auto strings = ParseXlsSharedStrings(stream);
    ASSERT_TRUE(strings);
    EXPECT_EQ(*strings, (std::vector<std::string>{"Héllo", "Жук", "abcdef"}));
}

TEST(XlsSharedStringsDamaged, GiveNothing) {
    const std::string oneString = "\x01\x00\x00\x00\x01\x00\x00\x00"s + "\x05\x00\x00Hello"s;
    for (const std::string& stream :
         {Record(Sst, oneString.substr(0, 12)),                                 // cut inside the characters
          Record(Sst, "\x01\x00\x00\x00\xff\xff\xff\x7f"s + "\x01\x00\x00x"s),  // more strings than bytes
          Record(Sst, oneString).substr(0, 10),                                 // a record cut short
          Record(0x000A, "")}) {                                                // no SST at all
        EXPECT_FALSE(ParseXlsSharedStrings(stream));
    }
    TempTree tree("sst");
    EXPECT_FALSE(ReadXlsSharedStrings(tree.file("no.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 cut short")));
    EXPECT_FALSE(ReadXlsSharedStrings(tree.path("missing.xls")));
}

}  // namespace

namespace {

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A compound file whose long directory names itself the root stream in every
// entry: each entry must not read the whole directory again.
std::string EveryEntryARoot(std::uint32_t fatSectors, std::uint32_t directorySectors) {
    constexpr std::size_t SectorBytes = 512;
    std::string file(SectorBytes * (1 + fatSectors + directorySectors), '\0');
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    file[0x1E] = 9;
    PutLittle(file, 0x2C, fatSectors);
    PutLittle(file, 0x30, fatSectors);
    PutLittle(file, 0x38, 4096);
    PutLittle(file, 0x3C, 0xFFFFFFFE);
    PutLittle(file, 0x44, 0xFFFFFFFE);
    for (std::uint32_t i = 0; i < 109; ++i) PutLittle(file, 0x4C + 4 * i, i < fatSectors ? i : 0xFFFFFFFF);
    const auto fatEntry = [&](std::uint32_t sector, std::uint32_t next) {
        PutLittle(file, SectorBytes + 4 * sector, next);
    };
    for (std::uint32_t i = 0; i < fatSectors * 128; ++i) fatEntry(i, 0xFFFFFFFF);
    for (std::uint32_t i = 0; i < fatSectors; ++i) fatEntry(i, 0xFFFFFFFD);
    const std::uint32_t last = fatSectors + directorySectors - 1;
    for (std::uint32_t i = fatSectors; i <= last; ++i) fatEntry(i, i == last ? 0xFFFFFFFE : i + 1);
    for (std::size_t at = SectorBytes * (1 + fatSectors); at < file.size(); at += 128) {
        file[at + 66] = 5;
        PutLittle(file, at + 116, fatSectors);
    }
    return file;
}

TEST(XlsSharedStringsDamaged, AManyTimesRepeatedRootIsReadOnce) {
    constexpr std::uint32_t FatSectors = 2;
    constexpr std::uint32_t DirectorySectors = 200;
    TempTree tree("sst-roots");
    const std::string path = tree.file("roots.xls", EveryEntryARoot(FatSectors, DirectorySectors));
    const std::uint64_t before = ThisThreadCompoundSectorReads();
    EXPECT_FALSE(ReadXlsSharedStrings(path));
    // The directory is read; beyond it at most the index and the root's chain
    // (the directory again), each once.
    const std::uint64_t reads = ThisThreadCompoundSectorReads() - before;
    EXPECT_GE(reads, DirectorySectors);
    EXPECT_LE(reads, FatSectors + 2 * DirectorySectors);
}

}  // namespace
