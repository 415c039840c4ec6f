// No tag is appended after a stream cut short inside its last frame: decoders
// that frame the stream by lengths would take the tag's first bytes for the
// rest of that frame. A whole stream takes one, and a tag already after a cut
// stream is written where it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StreamHeaders.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

// A Musepack stream version 7: its header, then frames of `frameBits` bits
// each, every frame a 20-bit length and its bits, in 32-bit little-endian
// words read from their high bit; the first word's high byte is the header's
// encoder byte.
std::string musepackV7Stream(const std::vector<uint32_t>& frameBits) {
    const std::string header = musepackV7Header(static_cast<uint32_t>(frameBits.size()), 0, 0x74);
    std::vector<bool> bits;
    const auto put = [&](uint32_t value, unsigned count) {
        for (unsigned i = count; i-- > 0;) bits.push_back(value >> i & 1);
    };
    put(static_cast<uint8_t>(header[27]), 8);
    for (const uint32_t length : frameBits) {
        put(length, 20);
        for (uint32_t i = 0; i < length; ++i) bits.push_back(i % 3 == 0);
    }
    bits.resize((bits.size() + 31) / 32 * 32);
    std::string words;
    for (size_t word = 0; word < bits.size(); word += 32) {
        uint32_t value = 0;
        for (size_t i = 0; i < 32; ++i) value = value << 1 | bits[word + i];
        words += le32(value);
    }
    return header.substr(0, 24) + words;
}

// A Monkey's Audio stream whose descriptor counts `frameBytes` of frames.
std::string monkeyStream(uint32_t frameBytes) {
    std::string stream = monkeyNewHeader(MonkeyNew{});
    stream.replace(24, 4, le32(frameBytes));
    return stream + std::string(frameBytes, '\x5A');
}

TEST(CutStreamTag, IsRefusedAfterALastFrameCutShortOnly) {
    const auto fixture = [](const char* name) {
        return readFile(std::string(SV_TEST_FIXTURES) + "/formats2/" + name);
    };
    const std::string adts = fixture("adts-lc.aac"), wavPack = fixture("mono.wv"), tta = fixture("mono.tta");
    const std::string musepack8 = fixture("sv8-48k-mono.mpc");
    const std::string musepack7 = musepackV7Stream(std::vector<uint32_t>(12, 3000));
    const std::string monkey = monkeyStream(2000);
    const struct {
        const char* name;
        const std::string& stream;
        TagWriteKind kind;
    } cases[] = {
        {"a.aac", adts, twkAPE},      {"b.aac", adts, twkID3v1}, {"a.mpc", musepack8, twkAPE},
        {"b.mpc", musepack7, twkAPE}, {"a.wv", wavPack, twkAPE}, {"b.wv", wavPack, twkID3v1},
        {"a.tta", tta, twkAPE},       {"b.tta", tta, twkID3v1},  {"a.ape", monkey, twkNative},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file missing its last 40 bytes.
        const std::string cut = c.stream.substr(0, c.stream.size() - 40);
        const std::string path = dir.put(c.name, cut);
        try {
            WriteOneField(path, c.kind, tfTitle, "New");
            ADD_FAILURE() << "a tag was appended to a stream cut short";
        } catch (const platform::FileError& error) {
            EXPECT_NE(error.reason().find("last audio frame is cut short"), std::string::npos)
                << error.reason();
        }
        EXPECT_TRUE(readFile(path) == cut);

        const std::string tagAlready = c.kind == twkID3v1 ? id3v1Tag("Old") : apeTag({{"Title", "Old"}});
        for (const std::string& bytes : {c.stream, cut + tagAlready}) {
            dir.put(c.name, bytes);
            WriteOneField(path, c.kind, tfTitle, "New");
            EXPECT_EQ(ReadTags(path).Title, "New");
            EXPECT_TRUE(readFile(path).starts_with(bytes.substr(0, cut.size())));
        }
    }
}

}  // namespace
}  // namespace sv::test
