// Laying packets out on pages and following them back, checked with the tests'
// own page parser and checksum.
#include <gtest/gtest.h>

#include "VorbisFixtures.h"
#include "formats/ogg/OggPages.h"

namespace sv {
namespace {

std::string joined(const std::vector<std::string>& pages) {
    std::string bytes;
    for (const std::string& page : pages) bytes += page;
    return bytes;
}

TEST(OggPages, HeaderPacketsOfEverySizeComeBackWhole) {
    // Sizes on and around the 255-byte lacing step and the 255-segment page limit.
    const std::vector<std::vector<size_t>> cases{
        {0, 1}, {254, 255}, {255, 256}, {255 * 255, 10}, {255 * 255 - 1, 3000}, {70000, 4000}, {200000, 1},
    };
    for (const auto& sizes : cases) {
        SCOPED_TRACE(sizes[0]);
        std::vector<std::string> packets;
        for (size_t i = 0; i < sizes.size(); ++i)
            packets.push_back(std::string(sizes[i], static_cast<char>('a' + i)));
        const std::string bytes = joined(PaginateHeaderPackets(packets, 77, 1, true));
        const auto pages = test::splitPages(bytes);
        EXPECT_EQ(test::packetsOf(pages), packets);
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(pages[i].checksumOk);
            EXPECT_EQ(pages[i].sequence, i + 1);
            EXPECT_EQ(pages[i].serial, 77u);
            EXPECT_LE(pages[i].lacing.size(), 255u);
            EXPECT_EQ((pages[i].type & OggContinuedPacket) != 0,
                      i > 0 && pages[i - 1].lacing.back() == '\xFF');
            const bool packetEnds = pages[i].lacing.find_first_not_of('\xFF') != std::string::npos;
            EXPECT_EQ(pages[i].granule, packetEnds ? 0 : OggNoGranule);
            EXPECT_EQ((pages[i].type & OggLastPage) != 0, i + 1 == pages.size());
        }

        // And the reader follows them back across the pages.
        const MemoryByteSource source(bytes);
        OggPacketReader reader(source, 0);
        OggPacket packet;
        for (const std::string& expected : packets) {
            ASSERT_TRUE(reader.Next(packet));
            EXPECT_TRUE(packet.Complete);
            EXPECT_EQ(OggPacketSource(source, packet).read(0, packet.Size + 1), expected);
        }
        EXPECT_FALSE(reader.Next(packet));
    }
}

TEST(OggPages, ReaderSkipsForeignStreamsAndStopsAtCutPages) {
    const std::string mine = joined(PaginateHeaderPackets({std::string(300, 'm'), "two"}, 1, 0));
    const std::string other = joined(PaginateHeaderPackets({"other"}, 2, 0));
    const std::string bytes = mine.substr(0, mine.size()) + other;
    const MemoryByteSource source(bytes);
    OggPacketReader reader(source, 0);
    OggPacket packet;
    ASSERT_TRUE(reader.Next(packet));
    ASSERT_TRUE(reader.Next(packet));
    EXPECT_EQ(OggPacketSource(source, packet).read(0, 10), "two");
    EXPECT_FALSE(reader.Next(packet));
    EXPECT_TRUE(reader.MetOtherStream());

    // The last page is cut short: what it holds is read, its packet not complete.
    const std::string cut = mine.substr(0, mine.size() - 1);
    const MemoryByteSource cutSource(cut);
    OggPacketReader cutReader(cutSource, 0);
    ASSERT_TRUE(cutReader.Next(packet));
    EXPECT_TRUE(packet.Complete);
    ASSERT_TRUE(cutReader.Next(packet));
    EXPECT_FALSE(packet.Complete);
    EXPECT_EQ(OggPacketSource(cutSource, packet).read(0, 10), "tw");
    EXPECT_FALSE(cutReader.Next(packet));
    EXPECT_EQ(LastOggGranule(cutSource), 0u);
    EXPECT_EQ(LastOggGranule(source), 0u);  // header pages carry granule 0
}

TEST(OggPages, LastGranuleIsTheLastPageThatHasOne) {
    const auto page = [](uint64_t granule, uint32_t sequence, const std::string& body) {
        OggPage header;
        header.Granule = granule;
        header.Serial = 5;
        header.Sequence = sequence;
        header.Lacing = std::string(1, static_cast<char>(body.size()));
        return BuildOggPage(header, body);
    };
    // Bodies full of the pattern's first letter, and a false "OggS" too near the end to be a page.
    const std::string bytes = page(1000, 1, "OOOO") + page(2000, 2, std::string(200, 'O') + "OgOg") +
                              page(OggNoGranule, 3, "OgOgOggS");
    EXPECT_EQ(LastOggGranule(MemoryByteSource(bytes)), 2000u);
    EXPECT_EQ(LastOggGranule(MemoryByteSource(bytes.substr(0, bytes.size() / 3))), 1000u);
    EXPECT_EQ(LastOggGranule(MemoryByteSource("Ogg")), 0u);
}

}  // namespace
}  // namespace sv
