#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "StreamHeaders.h"
#include "formats/riff/RiffChunks.h"

using namespace sv;
using namespace sv::test;

namespace {

struct Visit {
    std::string id;
    uint32_t size = 0;
    uint64_t dataPos = 0;
    bool operator==(const Visit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << v.id << " of " << v.size << " at " << v.dataPos;
}

struct WalkCase {
    const char* name;
    std::string chunks;  // after the 12 bytes of the RIFF form's header
    std::vector<Visit> visits;
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<Visit> walk(const std::string& file) {
    std::vector<Visit> visits;
    WalkRiffChunks(MemoryByteSource(file), 12, [&](const RiffChunk& chunk) {
        visits.push_back({chunk.Id, chunk.Size, chunk.DataPos});
        return true;
    });
    return visits;
}

class RiffChunkWalk : public testing::TestWithParam<WalkCase> {};

// Each chunk is found where its predecessor's size and pad byte put it, and the walk ends at the
// bytes' end: a chunk that claims more than the file holds is the last one, and nothing inside
// it is taken for a chunk.
TEST_P(RiffChunkWalk, FindsEachChunkWhereItsPredecessorEnds) {
    EXPECT_EQ(walk(riffWave(GetParam().chunks)), GetParam().visits);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, RiffChunkWalk,
    testing::Values(WalkCase{"OddSizeWithItsPadByte",
                             riffChunk("LIST", "INFOx") + riffChunk("data", "ab"),
                             {{"LIST", 5, 20}, {"data", 2, 34}}},
                    WalkCase{"ZeroSize",
                             riffChunk("JUNK", "") + riffChunk("data", "ab"),
                             {{"JUNK", 0, 20}, {"data", 2, 28}}},
                    WalkCase{"ChunkPastTheEndOfTheFile",
                             "LIST" + le32(1000) + riffChunk("data", "ab"),
                             {{"LIST", 1000, 20}}},
                    WalkCase{"OddSizeAtItsMaximumAsStreamedFilesLeaveIt",
                             "data" + le32(0xFFFFFFFF) + "abcd",
                             {{"data", 0xFFFFFFFF, 20}}},
                    WalkCase{"HeaderCutShort", riffChunk("fmt ", "xy") + "dat", {{"fmt ", 2, 20}}},
                    WalkCase{"NoChunk", "", {}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
