/*
 * Builds small but well-formed audio files byte by byte and lays them out as artist and album
 * folders for the scan benchmarks to read. The byte-order helpers feed one builder per format,
 * each of which returns a whole file as a string that depends only on the track number.
 * makeMixLibrary() picks the builder from that number, writes the files in ascending order and
 * sets a mark at the very end, by which a later run knows that it can skip the work. Audio data is
 * filler; the tags and stream headers carry the varying or meaningful values.
 */
#pragma once
// A generated library of the usual mix, shared by the scan benchmarks: 20,000
// files, 70 % MP3 with ID3v2.3 and ID3v1, 15 % FLAC, 10 % Ogg Vorbis, 2.5 % WMA
// and 2.5 % Musepack with an APE tag, ten to an album folder. It is kept for
// later runs; a library is reused only when its generation finished.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/asf/AsfObjects.h"
#include "formats/ogg/OggPages.h"

namespace sv::bench {

namespace fs = std::filesystem;

inline constexpr int Files = 20000;
// Its presence alone decides about reuse, so a change to the builders or to Files shows only in a
// root folder without the mark.
inline constexpr const char* CompleteMark = ".complete";

// The casts to char keep the low eight bits, so higher bits of v are dropped; le32() relies on
// this when it passes the whole value for its lower half. le32(44100) gives 44 AC 00 00.
inline std::string le16(uint32_t v) {
    return {char(v), char(v >> 8)};
}
inline std::string le32(uint32_t v) {
    return le16(v) + le16(v >> 16);
}
inline std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// Drops the top byte, so v has to stay below 2^24. be24(4096) gives 00 10 00.
inline std::string be24(uint32_t v) {
    return be32(v).substr(1);
}

// An ID3v2.3 text frame: id, plain big-endian size, two flag bytes, then the body. The zero byte
// that opens the body names the Latin-1 encoding and counts in the size: "TYER" with "1999" has
// size 5 and takes 15 bytes in all.
inline std::string id3Frame(const char* id, const std::string& text) {
    const std::string body = std::string(1, '\0') + text;
    return id + be32(static_cast<uint32_t>(body.size())) + std::string(2, '\0') + body;
}

inline std::string mp3File(int n) {
    std::string frames = id3Frame("TPE1", "Artist " + std::to_string(n / 200)) +
                         id3Frame("TALB", "Album " + std::to_string(n / 10)) +
                         id3Frame("TIT2", "Track title number " + std::to_string(n)) +
                         id3Frame("TRCK", std::to_string(n % 10 + 1)) + id3Frame("TYER", "1999") +
                         id3Frame("TCON", "(17)") + id3Frame("TENC", "an encoder");
    // With the 10-byte tag header the tag fills exactly 4,096 bytes, and the first audio frame
    // starts there. The frames must stay shorter than 4,086 bytes, since resize() would cut longer
    // ones.
    frames.resize(4096 - 10, '\0');  // padding, as encoders leave
    // An ID3v2 size has seven bits to a byte and leaves out the 10-byte header: 4,086 = 31 x 128 +
    // 118 becomes 00 00 1F 76.
    const uint32_t size = static_cast<uint32_t>(frames.size());
    const std::string syncsafe{char((size >> 21) & 0x7F), char((size >> 14) & 0x7F), char((size >> 7) & 0x7F),
                               char(size & 0x7F)};
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    std::string file = std::string("ID3\x03\0\0", 6) + syncsafe + frames;
    // Each frame is 417 bytes, header included, which is what 128 kbit/s at 44,100 Hz gives
    // without a padding byte: 144 x 128000 / 44100, rounded down. A reader that steps from header
    // to header finds the next one where it expects it.
    for (int f = 0; f < 40; ++f) file += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\x55');
    std::string v1 = "TAG" + std::string(125, '\0');
    // The replacement is as long as the part it replaces, so the ID3v1 tag stays at 128 bytes. The
    // last byte is the genre, the same number 17 as in TCON.
    v1.replace(3, 10, "Track v1  ");
    v1[127] = 17;
    return file + v1;
}

inline std::string flacFile(int n) {
    // STREAMINFO starts with the smallest and largest block size, both 4,096 samples; the two zero
    // frame sizes mean unknown. With the 8 packed bytes and the 16-byte checksum it comes to the
    // 34 bytes its block header announces.
    std::string info = std::string("\x10\x00\x10\x00", 4) + be24(0) + be24(0);
    const uint64_t samples = 44100ull * 180;
    // Sample rate in 20 bits, channels less one in 3, bits per sample less one in 5 and the sample
    // count in 36. So 1 and 15 stand for stereo and 16 bits, and 7,938,000 samples make three
    // minutes.
    const uint64_t packed = (uint64_t{44100} << 44) | (uint64_t{1} << 41) | (uint64_t{15} << 36) | samples;
    for (int i = 7; i >= 0; --i) info += char(packed >> (8 * i));
    info += std::string(16, '\x11');
    // Vorbis comment lengths are little-endian even inside FLAC, whose block headers are
    // big-endian. The count 4 has to match the list below.
    std::string comments = le32(9) + "reference" + le32(4);
    for (const std::string& c :
         {"ARTIST=Flac artist " + std::to_string(n / 200), "TITLE=Flac track " + std::to_string(n),
          std::string("ALBUM=Flac album"), "TRACKNUMBER=" + std::to_string(n % 10 + 1)})
        comments += le32(static_cast<uint32_t>(c.size())) + c;
    const std::string padding(4096, '\0');
    // Block types are 0 for STREAMINFO, 4 for the comments and 1 for padding; the high bit in 0x81
    // marks the last metadata block, after which audio begins.
    return "fLaC" + std::string(1, '\x00') + be24(34) + info + std::string(1, '\x04') +
           be24(static_cast<uint32_t>(comments.size())) + comments + std::string(1, '\x81') + be24(4096) +
           padding + std::string(24000, '\x33');
}

inline std::string oggFile(int n) {
    const std::string ident =
        "\x01vorbis" + le32(0) + "\x02" + le32(44100) + le32(0) + le32(128000) + le32(0) + "\xB8\x01";
    std::string comment = "\x03vorbis" + le32(9) + "reference" + le32(3);
    for (const std::string& c : {"ARTIST=Ogg artist " + std::to_string(n / 200),
                                 "TITLE=Ogg track " + std::to_string(n), std::string("ALBUM=Ogg album")})
        comment += le32(static_cast<uint32_t>(c.size())) + c;
    // The framing bit that a Vorbis comment packet has to end with.
    comment += "\x01";
    const std::string setup = "\x05vorbis" + std::string(3000, '\x42');
    std::string file;
    for (const std::string& page : sv::PaginateHeaderPackets({ident, comment, setup}, 7, 0)) file += page;
    uint32_t sequence = 3;
    for (int p = 0; p < 6; ++p) {
        sv::OggPage page;
        page.Serial = 7;
        page.Sequence = sequence++;
        // The granule is the sample position at the end of the page, 30 seconds further each time.
        // The last page's value, 7,938,000, is what gives the stream its length of three minutes.
        page.Granule = 44100ull * 30 * (p + 1);
        // Flag 4 marks the end of the stream and belongs on the last page alone.
        page.HeaderType = p == 5 ? 4 : 0;
        // Sixteen segments of 255 bytes, so the body passed below must be 4,080 bytes long.
        page.Lacing = std::string(16, '\xFF');
        file += sv::BuildOggPage(page, std::string(16 * 255, '\x21'));
    }
    return file;
}

// An ASF object's size counts its own 16-byte GUID and 8-byte size field, hence the 24.
inline std::string asfObject(const sv::asf::Guid& guid, const std::string& body) {
    std::string out(reinterpret_cast<const char*>(guid.bytes.data()), 16);
    sv::asf::appendU64(out, 24 + body.size());
    return out + body;
}

// Puts a zero byte after each character, which gives UTF-16LE for ASCII text only. The terminator
// is included: "Wma artist" becomes 22 bytes.
inline std::string utf16(const std::string& text) {
    std::string out;
    for (const char c : text + std::string(1, '\0')) out += std::string{c, '\0'};
    return out;
}

inline std::string wmaFile(int n) {
    using namespace sv::asf;
    const std::string fileProperties = asfObject(kFilePropertiesObject, std::string(76, '\0') + le32(128000));
    constexpr Guid audioMedia = guidFromText("F8699E40-5B4D-11CF-A8FD-00805F5C442B");
    const std::string stream = asfObject(
        kStreamPropertiesObject, std::string(reinterpret_cast<const char*>(audioMedia.bytes.data()), 16) +
                                     std::string(38, '\0') + le16(0x161) + le16(2) + le32(44100) +
                                     le32(16000) + std::string(6, '\0'));
    const std::string title = utf16("Wma track " + std::to_string(n)), author = utf16("Wma artist");
    const std::string content =
        asfObject(kContentDescriptionObject, le16(static_cast<uint32_t>(title.size())) +
                                                 le16(static_cast<uint32_t>(author.size())) + le16(0) +
                                                 le16(0) + le16(0) + title + author);
    const std::string objects = fileProperties + stream + content;
    std::string header(reinterpret_cast<const char*>(kHeaderObject.bytes.data()), 16);
    appendU64(header, kHeaderFieldsSize + objects.size());
    // The 3 counts the objects joined above and has to follow any change to them.
    header += le32(3) + "\x01\x02" + objects;
    constexpr Guid data = guidFromText("75B22636-668E-11CF-A6D9-00AA0062CE6C");
    return header + asfObject(data, std::string(30000, '\0'));
}

inline std::string mpcFile(int n) {
    const std::string header = std::string(4, '\0') + "\x08" + "\x9B\x94\x00" + "\x00" + "\x1A\x19";
    // A Musepack packet size includes the two-letter key and the size byte itself, hence the 3.
    const std::string sh = "SH" + std::string(1, char(3 + header.size())) + header;
    // The AP size is written seven bits to a byte, high bit set where more follow: 81 D3 02 is 1 x
    // 16384 + 83 x 128 + 2 = 27,010, which is key, three size bytes and 27,005 bytes of filler.
    std::string file =
        "MPCK" + sh + "AP" + std::string("\x81\xD3\x02", 3) + std::string(27005, '\x66') + "SE\x03";
    const std::string items[][2] = {{"Artist", "Mpc artist"}, {"Title", "Mpc track " + std::to_string(n)}};
    std::string fields;
    for (const auto& item : items)
        fields += le32(static_cast<uint32_t>(item[1].size())) + le32(0) + item[0] + '\0' + item[1];
    // Header and footer differ only in their flags: both say that the tag has a header, and
    // 0x20000000 marks the header itself. The size covers the items and the 32-byte footer but not
    // the header; the 2 is the number of items.
    const auto ape = [&](uint32_t flags) {
        return "APETAGEX" + le32(2000) + le32(static_cast<uint32_t>(fields.size() + 32)) + le32(2) +
               le32(flags) + std::string(8, '\0');
    };
    return file + ape(0xA0000000) + fields + ape(0x80000000);
}

// 70 % MP3, 15 % FLAC, 10 % Ogg, 2.5 % WMA, 2.5 % Musepack, mixed in every album.
inline void makeMixLibrary(const fs::path& root) {
    if (fs::exists(root / CompleteMark))
        return;
    std::printf("generating %d files in %s\n", Files, root.c_str());
    for (int n = 0; n < Files; ++n) {
        const fs::path folder =
            root / ("Artist " + std::to_string(n / 200)) / ("Album " + std::to_string(n / 10));
        // Enough because n ascends: the first track of each ten creates the folder before the
        // other nine need it.
        if (n % 10 == 0)
            fs::create_directories(folder);
        // Forty tracks hold 28 MP3, 6 FLAC, 4 Ogg, 1 WMA and 1 Musepack file, and span four
        // albums. The first two albums are MP3 throughout, the third has 8 MP3 and 2 FLAC, and the
        // fourth holds the rest.
        const int kind = n % 40;
        const std::string stem = folder / ("Track " + std::to_string(n));
        if (kind < 28)
            std::ofstream(stem + ".mp3", std::ios::binary) << mp3File(n);
        else if (kind < 34)
            std::ofstream(stem + ".flac", std::ios::binary) << flacFile(n);
        else if (kind < 38)
            std::ofstream(stem + ".ogg", std::ios::binary) << oggFile(n);
        else if (kind == 38)
            std::ofstream(stem + ".wma", std::ios::binary) << wmaFile(n);
        else
            std::ofstream(stem + ".mpc", std::ios::binary) << mpcFile(n);
    }
    // Must stay last: a run cut short leaves no mark, and the next one then writes all files again
    // over the old ones.
    std::ofstream(root / CompleteMark) << Files << "\n";
}

}  // namespace sv::bench
