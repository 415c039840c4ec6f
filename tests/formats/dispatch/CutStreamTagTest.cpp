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
#include "platform/FileError.h"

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
        return readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/" + name);
    };
    const std::string adts = fixture("adts-lc.aac"), tta = fixture("mono.tta");
    // Two blocks, so that a cut can leave part of the last block's header.
    const std::string wavPack = fixture("mono.wv") + fixture("mono.wv");
    const std::string musepack8 = fixture("sv8-48k-mono.mpc");
    const std::string musepack7 = musepackV7Stream(std::vector<uint32_t>(12, 3000));
    const std::string monkey = monkeyStream(2000);
    const struct {
        const char* name;
        const std::string& stream;
        TagWriteKind kind;
        // Bytes of the last frame where the stream without it ends in a whole
        // frame; 0 where every cut leaves a stream cut short (it lacks its end
        // packet, or bytes its header counts).
        size_t lastFrame;
    } cases[] = {
        {"a.aac", adts, twkAPE, 12},     {"b.aac", adts, twkID3v1, 12},    {"a.mpc", musepack8, twkAPE, 0},
        {"b.mpc", musepack7, twkAPE, 0}, {"a.wv", wavPack, twkAPE, 12410}, {"b.wv", wavPack, twkID3v1, 12410},
        {"a.tta", tta, twkAPE, 0},       {"b.tta", tta, twkID3v1, 0},      {"a.ape", monkey, twkNative, 0},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        // Every cut of the last 40 bytes, and of the last frame's first 40
        // (its header, where it has one).
        std::vector<size_t> cutLengths;
        for (size_t cut = 1; cut <= 40; ++cut) cutLengths.push_back(cut);
        for (size_t cut = c.lastFrame > 40 ? c.lastFrame - 40 : 41; cut < c.lastFrame; ++cut)
            cutLengths.push_back(cut);
        for (const size_t cutLength : cutLengths) {
            if (cutLength == c.lastFrame)
                continue;
            SCOPED_TRACE(std::string(c.name) + " missing its last " + std::to_string(cutLength) + " bytes");
            const std::string cut = c.stream.substr(0, c.stream.size() - cutLength);
            const std::string path = dir.put(c.name, cut);
            try {
                WriteOneField(path, c.kind, tfTitle, "New");
                ADD_FAILURE() << "a tag was appended to a stream cut short";
            } catch (const platform::FileError& error) {
                EXPECT_NE(error.reason().find("last audio frame is cut short"), std::string::npos)
                    << error.reason();
            }
            EXPECT_TRUE(readFile(path) == cut);
        }

        SCOPED_TRACE(c.name);
        const std::string cut = c.stream.substr(0, c.stream.size() - 40);
        const std::string tagAlready = c.kind == twkID3v1 ? id3v1Tag("Old") : apeTag({{"Title", "Old"}});
        std::vector<std::string> taking{c.stream, cut + tagAlready};
        if (c.lastFrame > 0)  // whole frames without the last
            taking.push_back(c.stream.substr(0, c.stream.size() - c.lastFrame));
        for (const std::string& bytes : taking) {
            const std::string path = dir.put(c.name, bytes);
            WriteOneField(path, c.kind, tfTitle, "New");
            EXPECT_EQ(ReadTags(path).Title, "New");
            EXPECT_TRUE(readFile(path).starts_with(bytes.substr(0, cut.size())));
        }
    }
}

}  // namespace
}  // namespace sv::test
