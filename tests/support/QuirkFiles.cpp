/*
 * Builds small audio files in memory, byte by byte, so tests can feed readers the odd layouts
 * other programs produce. QuirkFiles gives each finished byte string a file name and returns the
 * list; nothing here touches the disk. Integer helpers feed the ID3, Musepack, FLAC and Ogg
 * builders, and one Vorbis comment packet serves both FLAC and Ogg, with FLAC taking just its
 * inner list. Lengths, counts and checksums are worked out from the parts, while the audio is
 * mostly filler, so these files suit tag and header reading, not decoding.
 */
#include "QuirkFiles.h"

#include <utility>

#include "AsfTestFile.h"
#include "StreamHeaders.h"
#include "formats/ogg/OggPages.h"

namespace sv::test {
namespace {

// Header pages and audio pages must carry the same serial, or a reader would take them for
// different logical streams.
constexpr uint32_t OggSerial = 0x5EED;

// Keeps the low three bytes, so 22000 (0x55F0) becomes F0 55 00; a value of 2^24 or more would
// lose its top byte.
std::string le24(uint32_t v) {
    return le32(v).substr(0, 3);
}

std::string be16(uint16_t v) {
    return be32(v).substr(2);
}

// A text in UTF-16 little-endian, as written without a byte-order mark.
std::string utf16le(const std::string& ascii) {
    std::string out;
    // The braces make a two-character string, the letter and a zero byte; parentheses would take
    // the letter as a repeat count. Padding with zero gives right UTF-16 for ASCII input alone.
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// The leading zero byte is ID3's encoding mark for ISO-8859-1.
std::string latin1Frame(const std::string& text) {
    return std::string(1, '\0') + text;
}

// COMM and USLT: encoding, language, description, text.
std::string contentFrame(const std::string& description, const std::string& text) {
    return std::string(1, '\0') + "eng" + description + std::string(1, '\0') + text;
}

std::string mp3(const std::vector<std::pair<std::string, std::string>>& frames) {
    return id3v2Tag(3, frames) + mpegFrames(38);
}

// A constant-bit-rate stream of 192 frames at 128 kbit/s (5 s) whose first
// frame, at 64 kbit/s, holds the encoder's "Info" header.
std::string mp3WithInfoHeader() {
    constexpr uint32_t audioFrames = 192;
    std::string info = mpegFrames(1, std::string("\xFF\xFB\x50\x00", 4), 208);
    // Offset 36 is the 4-byte frame header plus 32 bytes of stereo side information. Flags 3
    // announce a frame count and a byte count: 208 + 192 * 417 = 80272. Sixteen bytes replace
    // sixteen, so the frame keeps its length and the next one starts where a reader expects it.
    info.replace(36, 16, "Info" + be32(3) + be32(audioFrames) + be32(208 + audioFrames * 417));
    return info + mpegFrames(audioFrames);
}

// A Musepack stream version 5 header: 128 kbit/s, 383 frames (10 s at 44,100 Hz);
// its byte 10 is audio, which a reader of version 7 headers takes for a rate.
std::string musepackVersion5() {
    std::string header = le32(128u << 23 | 0x0E00) + le32(383) + std::string(24, '\0');
    // A version 7 reader would take the low two bits here as a rate index, and 3 would give 32,000
    // Hz instead of 44,100.
    header[10] = '\x03';
    return header + std::string(64000, 'm');
}

std::string wmaFile(uint32_t byteRate, uint64_t playSeconds, uint32_t prerollMs, size_t payload) {
    AsfTestFile wma;
    wma.byteRate = byteRate;
    wma.maxBitRate = byteRate * 8;
    // ASF counts play time in 100-nanosecond units with the preroll included: 10 s and 3100 ms
    // give 131,000,000, from which a reader must take the preroll to get 10 s. The factors are
    // widened to 64 bits before multiplying, since a long preroll would overflow 32.
    wma.playDuration = playSeconds * 10'000'000 + uint64_t{prerollMs} * 10'000;
    wma.preroll = prerollMs;
    wma.content = {{u"Windows Title", u"Windows Artist", u"", u"", u""}};
    wma.payload = std::string(payload, 'w');
    return wma.bytes();
}

}  // namespace

std::string vorbisCommentPacket(const std::vector<std::string>& comments) {
    const std::string vendor = "Xiph.Org libVorbis I 20200704 (Reducing Environment)";
    std::string packet = std::string("\x03vorbis", 7) + le32(static_cast<uint32_t>(vendor.size())) + vendor +
                         le32(static_cast<uint32_t>(comments.size()));
    for (const std::string& c : comments) packet += le32(static_cast<uint32_t>(c.size())) + c;
    return packet + '\x01';
}

// "fLaC", the stream info (4096-sample blocks, 8000 Hz, mono, 16 bits, `totalSamples`),
// a comment block, and five frames: four of 4096 samples and a last of 1000.
std::string flacFile(const std::vector<std::string>& comments, uint64_t totalSamples) {
    // The count of 8 is the seven bytes in front ("\3vorbis") plus the one framing byte behind.
    const std::string packet = vorbisCommentPacket(comments);
    // The list alone: no packet type, no framing bit.
    return flacFileWithCommentBlock(packet.substr(7, packet.size() - 8), totalSamples);
}

std::string flacFileWithCommentBlock(const std::string& commentData, uint64_t totalSamples) {
    // FLAC's frame header checksum: polynomial 0x07, start value 0, high bit first. The cast drops
    // the bit shifted out at each step.
    const auto crc8 = [](const std::string& bytes) {
        uint8_t crc = 0;
        for (const char c : bytes) {
            crc ^= static_cast<uint8_t>(c);
            for (int i = 0; i < 8; ++i) crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
        }
        return static_cast<char>(crc);
    };
    // Equal smallest and largest block sizes mark a fixed-block stream; zero frame sizes mean
    // unknown.
    std::string info = be16(4096) + be16(4096) + le24(0) + le24(0);
    // Packs 20 bits of rate, 3 of channels less one, 5 of sample bits less one and the top 4 of
    // the 36-bit sample total. 8000 is 0x01F40, giving 01 F4 0; mono adds zeros and 16 bits is
    // stored as 15, whose low four ones make the 0xF0.
    info += std::string{'\x01', '\xF4', '\x00', static_cast<char>(0xF0 | ((totalSamples >> 32) & 0xF))};
    info += be32(static_cast<uint32_t>(totalSamples)) + std::string(16, '\0');
    // 0x22 is the stream info's fixed 34 bytes. 0x84 joins the last-block flag 0x80 with type 4,
    // the comment block, whose length takes three big-endian bytes.
    std::string file = "fLaC" + std::string{'\x00', '\x00', '\x00', '\x22'} + info + '\x84' +
                       be32(static_cast<uint32_t>(commentData.size())).substr(1) + commentData;
    for (char frame = 0; frame < 5; ++frame) {
        const bool last = frame == 4;
        // sync, fixed blocks; 4096 samples (code 12) or a 16-bit size; rate from the stream
        // info; mono, 16 bits; the frame number
        std::string header =
            std::string("\xFF\xF8", 2) + static_cast<char>(last ? 0x70 : 0xC0) + '\x08' + frame;
        // The size is stored less one, so 1000 goes in as 03 E7. It must follow the frame number
        // and be in place before the checksum is taken over the header.
        if (last)
            header += be16(1000 - 1);
        file += header + crc8(header) + std::string(100, '\0');
    }
    return file;
}

std::string oggVorbisFile(const std::vector<std::string>& comments, uint64_t samples) {
    return oggVorbisFileWithPacket(vorbisCommentPacket(comments), samples);
}

std::string oggVorbisFileWithPacket(const std::string& commentPacket, uint64_t samples) {
    const std::string identification = std::string("\x01vorbis", 7) + le32(0) + '\x01' + le32(8000) +
                                       le32(0) + le32(16000) + le32(0) + '\xB8' + '\x01';
    OggPage page;
    page.HeaderType = OggFirstPage;
    page.Serial = OggSerial;
    // One lacing value describes a whole packet just below 255 bytes; the 30-byte identification
    // and the 200-byte audio both fit. A longer packet would need more values.
    page.Lacing = std::string(1, static_cast<char>(identification.size()));
    std::string file = BuildOggPage(page, identification);
    const std::string setup = std::string("\x05vorbis", 7) + std::string(40, '\x2A');
    const std::vector<std::string> headers = PaginateHeaderPackets({commentPacket, setup}, OggSerial, 1);
    for (const std::string& headerPage : headers) file += headerPage;
    const std::string audio(200, '\x3C');
    page.HeaderType = OggLastPage;
    // The last page's granule position gives the stream's length: 400 samples at 8000 Hz is 0.05
    // s.
    page.Granule = samples;
    // Header pages are numbered from 1, so audio takes the number after them, whatever the comment
    // packet's size makes their count.
    page.Sequence = static_cast<uint32_t>(1 + headers.size());
    page.Lacing = std::string(1, static_cast<char>(audio.size()));
    return file + BuildOggPage(page, audio);
}

std::vector<QuirkFile> QuirkFiles() {
    // WavPack: mono, 16 bits; a sample-rate sub-block of 3 bytes (odd size).
    constexpr uint32_t monoShorts = 4 | 1;
    // Id 0x67 is the sample-rate id 0x27 with the odd-size flag 0x40. The size is in 16-bit words,
    // so 2 means four bytes, of which the flag discounts the padding zero.
    const std::string wavPackRate = std::string{'\x67', '\x02'} + le24(22000) + '\0';
    WaveFormat adpcm;
    adpcm.formatTag = 0x11;  // IMA ADPCM: 505 samples in each block of 256 bytes
    adpcm.channels = 1;
    adpcm.sampleRate = 8000;
    adpcm.bitsPerSample = 4;
    adpcm.blockAlign = 256;
    // 8000 / 505 * 256, rounded down. The 48 blocks could hold 24,240 samples, but the fact chunk
    // says 24,000, exactly 3 s.
    adpcm.bytesPerSecond = 4055;
    const std::string flac = flacFile({"TITLE=Unknown Length"}, 0);
    return {
        {"shorter-than-a-tenth.ogg", oggVorbisFile({"ARTIST=Short Artist", "TITLE=Short Title"}, 400)},
        {"repeated-artist.ogg", oggVorbisFile({"ARTIST=First", "TITLE=Duet", "ARTIST=Second"}, 16000)},
        {"repeated-artist.flac", flacFile({"ARTIST=First", "TITLE=Duet", "ARTIST=Second"}, 17384)},
        {"unknown-length.flac", flac},
        {"utf16-without-bom.mp3",
         mp3({{"TIT2", "\x01" + utf16le("No Mark")}, {"TPE1", "\x01" + utf16le("Little Endian")}})},
        {"empty-frame.mp3",
         mp3({{"TIT2", latin1Frame("Title")}, {"TENC", ""}, {"TPE1", latin1Frame("Artist")}})},
        {"damaged-frame.mp3", mp3({{"TALB", "\x09x"}, {"TIT2", latin1Frame("After The Damage")}})},
        {"comment-after-player-data.mp3",
         mp3({{"TIT2", latin1Frame("Played")},
              {"COMM", contentFrame("iTunNORM", " 0000021E 00000227 00001B7F 00001CB0")},
              {"COMM", contentFrame("iTunes_CDDB_1", "7F0B3C09+150+16 33")},
              {"USLT", contentFrame("Source", "not the lyrics")},
              {"COMM", contentFrame("", "The comment")},
              {"USLT", contentFrame("", "The lyrics")}})},
        {"genre-number.mp3", mp3({{"TIT2", latin1Frame("Pop Song")}, {"TCON", latin1Frame("13")}})},
        {"info-header.mp3", mp3WithInfoHeader()},
        {"adpcm-with-fact.wav", riffWave(waveFormatChunk(adpcm) + riffChunk("fact", le32(24000)) +
                                         riffChunk("data", std::string(48 * 256, 'a')))},
        {"lossless.wma", wmaFile(110250, 3, 3000, 40000)},
        {"preroll.wma", wmaFile(16000, 10, 3100, 200000)},
        {"nul-separated.ape",
         monkeyNewHeader({}) + std::string(3000, 'a') +
             apeTag({{"Artist", std::string("piman\0jzig", 10)}, {"Title", "Two Artists"}})},
        {"custom-rate.wv", wavPackV4Block(15u << 23 | monoShorts, 44000, 0, 44000, wavPackRate)},
        {"unknown-length.wv", wavPackV4Block(monoShorts, 0xFFFFFFFF, 0, 6000) +
                                  wavPackV4Block(monoShorts, 0xFFFFFFFF, 6000, 6000)},
        {"version5.mpc", musepackVersion5()},
        {"ogg-named.mp3", oggVorbisFile({"TITLE=Misnamed"}, 16000)},
        {"flac-named.ogg", flac},
        {"wma-named.wav", wmaFile(16000, 2, 0, 32000)},
    };
}

}  // namespace sv::test
