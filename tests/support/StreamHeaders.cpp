/*
 * Builds audio stream headers byte by byte as strings, for tests to hand to a reader. Fields go
 * through little-endian helpers, except in TwinVQ, which uses big-endian ones. Most values are
 * written just as the caller gives them, so a test can make fields that contradict each other.
 */
#include "StreamHeaders.h"

namespace sv::test {

std::string le16(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The six fields add up to 16 bytes, an even size, so riffChunk adds no padding.
std::string waveFormatChunk(const WaveFormat& f) {
    return riffChunk("fmt ", le16(f.formatTag) + le16(f.channels) + le32(f.sampleRate) +
                                 le32(f.bytesPerSecond) + le16(f.blockAlign) + le16(f.bitsPerSample));
}

// The size leaves out its own 8 leading bytes but counts "WAVE", hence the 4: a 24-byte chunk
// gives 28.
std::string riffWave(const std::string& chunks) {
    return "RIFF" + le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

std::string riffChunk(const std::string& id, const std::string& data) {
    std::string chunk = id + le32(static_cast<uint32_t>(data.size())) + data;
    // The pad byte keeps the next chunk on an even offset and stays out of the size: 5 bytes of
    // data declare 5 but take 14 with the header.
    if (data.size() % 2)
        chunk += '\0';
    return chunk;
}

std::string monkeyOldHeader(const MonkeyOld& h) {
    return "MAC " + le16(h.version) + le16(h.compression) + le16(h.flags) + le16(h.channels) +
           le32(h.sampleRate) + le32(0) + le32(0) + le32(h.totalFrames) + le32(h.finalFrameBlocks) + le32(0);
}

// The fields written come to 52 bytes; a smaller descriptorBytes is declared but cuts nothing off.
// headerBytes is likewise only declared: the part after the descriptor is 24 bytes whatever it
// says.
std::string monkeyNewHeader(const MonkeyNew& h) {
    std::string descriptor = "MAC " + le16(h.version) + le16(0) + le32(h.descriptorBytes) +
                             le32(h.headerBytes) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) +
                             std::string(16, '\0');
    // A descriptor longer than the known fields is padded; a huge one is left for the reader to refuse.
    if (h.descriptorBytes > descriptor.size() && h.descriptorBytes < 4096)
        descriptor.resize(h.descriptorBytes, '\0');
    return descriptor + le16(h.compression) + le16(0) + le32(h.blocksPerFrame) + le32(h.finalFrameBlocks) +
           le32(h.totalFrames) + le16(h.bits) + le16(h.channels) + le32(h.sampleRate);
}

std::string wavPackV4Header(uint32_t flags, uint32_t totalSamples, uint32_t blockSize) {
    return "wvpk" + le32(blockSize) + le16(0x407) + std::string(2, '\0') + le32(totalSamples) + le32(0) +
           le32(totalSamples) + le32(flags) + le32(0);
}

std::string wavPackV4Block(uint32_t flags, uint32_t totalSamples, uint32_t index, uint32_t samples,
                           const std::string& subBlocks) {
    // 0x32 is 50, the length of the 100 bytes in 16-bit words, so both must change together.
    const std::string data = subBlocks + std::string{'\x0A', '\x32'} + std::string(100, '\x5A');
    // The size omits the first 8 of the 32 header bytes, hence 24: without subBlocks it is 24 +
    // 102 = 126.
    return "wvpk" + le32(static_cast<uint32_t>(24 + data.size())) + le16(0x410) + std::string(2, '\0') +
           le32(totalSamples) + le32(index) + le32(samples) + le32(flags) + le32(0) + data;
}

std::string musepackV7Header(uint32_t frames, uint8_t byte10, uint8_t encoder) {
    std::string header = "MP+\x07" + le32(frames) + std::string(24, '\0');
    // Overwrites zeros in place, so the header stays 32 bytes.
    header[10] = static_cast<char>(byte10);
    header[27] = static_cast<char>(encoder);
    return header;
}

std::string ttaHeader(uint16_t channels, uint16_t bits, uint32_t sampleRate, uint32_t samples) {
    return "TTA1" + le16(1) + le16(channels) + le16(bits) + le32(sampleRate) + le32(samples) + le32(0);
}

std::string twinVQFile(uint32_t bitRate, uint32_t rateCode, const std::string& texts, size_t audioBytes,
                       uint32_t channelMode) {
    const std::string comm = "COMM" + be32(16) + be32(channelMode) + be32(bitRate) + be32(rateCode) + be32(0);
    // The declared size spans COMM, 24 bytes with its id and size, and the texts.
    const std::string header = comm + texts;
    return "TWIN" + std::string("97012000") + be32(static_cast<uint32_t>(header.size())) + header + "DATA" +
           std::string(audioBytes, 'a');
}

// Unlike riffChunk, odd lengths get no pad byte.
std::string twinChunk(const std::string& id, const std::string& text) {
    return id + be32(static_cast<uint32_t>(text.size())) + text;
}

std::string cdTrackFile(uint16_t track, uint32_t serial, uint32_t sectors) {
    // 36 is "CDDA", the 8-byte chunk header and 24 bytes of fields.
    return "RIFF" + le32(36) + "CDDAfmt " + le32(24) + le16(1) + le16(track) + le32(serial) + le32(750) +
           le32(sectors) + le32(0) + le32(0);
}

}  // namespace sv::test
