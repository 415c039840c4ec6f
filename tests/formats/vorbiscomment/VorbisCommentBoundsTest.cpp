/*
 * Feeds Vorbis comment lists, whole and damaged, to TVorbisComment::LoadFromSource and checks what
 * it keeps. The helpers build a list from its parts: a vendor text, a count, then the comments,
 * with a 32-bit little-endian length before each text. Each case names the offset to start from,
 * the expected result and, for a complete list, where it ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "formats/vorbiscomment/VorbisComment.h"

using namespace sv;
using namespace sv::test;

namespace {

std::string lengthAnd(const std::string& text) {
    return le32(static_cast<uint32_t>(text.size())) + text;
}

std::string commentList(const std::string& vendor, const std::vector<std::string>& comments) {
    std::string list = lengthAnd(vendor) + le32(static_cast<uint32_t>(comments.size()));
    for (const std::string& comment : comments) list += lengthAnd(comment);
    return list;
}

const std::string kPacketMark("\x03vorbis", 7);
// 42 bytes long: 4 + 11 for the vendor, 4 for the count, 4 + 7 and 4 + 8 for the comments.
const std::string kWhole = commentList("vendor text", {"TITLE=a", "ARTIST=b"});

struct BoundsCase {
    const char* name;
    std::string bytes;
    uint64_t offset;
    bool complete;
    std::string vendor;
    std::vector<std::string> comments;
    std::optional<uint64_t> end;  // where the list ends, for a complete one
};

// Test output shows the case's name through this, in place of the raw bytes of the struct.
void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

class VorbisCommentBounds : public testing::TestWithParam<BoundsCase> {};

// Every length and count is held against the bytes after it: a list that claims more stops
// there, keeps what came before it and says it is not complete.
TEST_P(VorbisCommentBounds, ReadsNoLengthPastTheBytes) {
    const BoundsCase& c = GetParam();
    TVorbisComment list;
    // Starts at 0 so that the bound below also holds when a failed load leaves it alone.
    uint64_t end = 0;
    EXPECT_EQ(list.LoadFromSource(MemoryByteSource(c.bytes), c.offset, &end), c.complete);
    EXPECT_EQ(list.Vendor, c.vendor);
    EXPECT_EQ(list.Comments, c.comments);
    EXPECT_LE(end, c.bytes.size());
    // An incomplete list promises no particular end, just one within the bytes.
    if (c.end) {
        EXPECT_EQ(end, *c.end);
    }
}

// "NoComments" ends at 4 + 1 + 4 = 9. In "CountPastTheEnd" the count of 1000 is refused against
// the 7 bytes left, so even the whole comment after it is not kept. In "CommentPastTheEnd" the
// count of 2 is plausible, so "A=b" is kept and the load stops at the length of 100, which has 3
// bytes behind it. An offset one past the end gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Lists, VorbisCommentBounds,
    testing::Values(
        // After the packet's mark, with the framing bit behind it.
        BoundsCase{"WholeList",
                   kPacketMark + kWhole + '\x01',
                   7,
                   true,
                   "vendor text",
                   {"TITLE=a", "ARTIST=b"},
                   7 + kWhole.size()},
        BoundsCase{"LastCommentEndsAtTheLastByte",
                   kWhole,
                   0,
                   true,
                   "vendor text",
                   {"TITLE=a", "ARTIST=b"},
                   kWhole.size()},
        BoundsCase{"NoComments", commentList("v", {}), 0, true, "v", {}, 9},
        BoundsCase{"VendorPastTheEnd", le32(5) + "abc", 0, false, "", {}, std::nullopt},
        BoundsCase{"CountPastTheEnd",
                   lengthAnd("v") + le32(1000) + lengthAnd("A=b"),
                   0,
                   false,
                   "v",
                   {},
                   std::nullopt},
        BoundsCase{"CommentPastTheEnd",
                   lengthAnd("v") + le32(2) + lengthAnd("A=b") + le32(100) + "B=c",
                   0,
                   false,
                   "v",
                   {"A=b"},
                   std::nullopt},
        BoundsCase{"CountCutShort", lengthAnd("v") + std::string(2, '\0'), 0, false, "v", {}, std::nullopt},
        BoundsCase{"OffsetPastTheEnd", kWhole, kWhole.size() + 1, false, "", {}, std::nullopt}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

}  // namespace
