/*
 * Turns the text of a CUE sheet and the sizes of the files it names into a disc table of contents.
 * readCueImage loads the text, parseSheet turns it into a CueSheet of files and tracks, and layOut
 * measures each file in frames and adds up addresses. The steps depend on this order: layOut
 * dereferences index1 and indexes by file number without checking, because parseSheet has already
 * refused sheets where that would fail. Broken rules are thrown as CueError from any depth and
 * become a status and a reason in readCueImage.
 */
#include "platform/CueSheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/TextCase.h"

namespace sv::platform {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kLeadIn = 150;
constexpr uint32_t kFramesPerSecond = 75;
constexpr uint32_t kAudioFrameBytes = 2352;
constexpr int kMaxTrackNumber = 99;
// Track number given to the last TOC entry, which marks where the disc's content ends; real tracks
// stop at kMaxTrackNumber, so the two cannot collide.
constexpr uint8_t kLeadOutTrack = 0xAA;
// Sheets are a few kilobytes; anything far larger is no sheet.
constexpr std::uintmax_t kMaxSheetBytes = 1 << 20;
constexpr size_t kMaxLineBytes = 4096;
// The last position a table of contents can hold (255:59:74).
constexpr uint64_t kMaxAddress = 256 * 60 * kFramesPerSecond - 1;
// A WAVE or AIFF file's chunks before its audio, walked at most this many.
constexpr int kMaxAudioChunks = 1024;
// A folder searched for a name in another letter case, at most this many entries.
constexpr int kMaxFolderEntries = 10000;

// Carries the reason shown to the caller. parseSheet catches it to put the line number in front,
// and readCueImage catches this type alone, so a new check that should end in cannotOpen has to
// throw it.
class CueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class FileKind { binary, motorola, wave, aiff };

// A place in the image: a frame of one of the sheet's files.
struct CuePosition {
    // The defaulted comparison goes through the members in declaration order, so file must stay
    // before frame: frame 10 of file 1 then sorts after frame 5000 of file 0.
    size_t file = 0;
    uint32_t frame = 0;
    friend auto operator<=>(const CuePosition&, const CuePosition&) = default;
};

struct CueTrack {
    int number = 0;
    bool audio = true;
    uint32_t sectorBytes = kAudioFrameBytes;
    // Both stay empty until their INDEX line is read, and may lie in different files. index0 is
    // optional for good and helps find where the track's sectors begin in a file; index1 is
    // required by requireIndex1 and gives the address in the TOC.
    std::optional<CuePosition> index0;
    std::optional<CuePosition> index1;
    uint32_t pregap = 0;
    uint32_t postgap = 0;
};

struct CueFile {
    std::string name;
    FileKind kind = FileKind::binary;
    bool used = false;  // a TRACK or INDEX line follows it
};

// A track's INDEX 00 may lie at the end of the file before its INDEX 01.
struct CueSheet {
    std::vector<CueFile> files;
    std::vector<CueTrack> tracks;
};

struct TrackMode {
    std::string_view name;
    bool audio;
    uint32_t sectorBytes;
};

// Names are in lower case because trackLine lowers the sheet's word before it looks for an exact
// match.
constexpr std::array kTrackModes{
    TrackMode{"audio", true, 2352},       TrackMode{"cdg", true, 2448},
    TrackMode{"mode1/2048", false, 2048}, TrackMode{"mode1/2352", false, 2352},
    TrackMode{"mode2/2048", false, 2048}, TrackMode{"mode2/2324", false, 2324},
    TrackMode{"mode2/2336", false, 2336}, TrackMode{"mode2/2352", false, 2352},
    TrackMode{"cdi/2336", false, 2336},   TrackMode{"cdi/2352", false, 2352},
};

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Takes the first word off `rest` and leaves the remainder trimmed, so repeated calls walk through
// a line. With no words left it returns an empty view, which number and cueTime then refuse. The
// views point into the sheet's text and copy nothing.
std::string_view nextWord(std::string_view& rest) {
    rest = trimmed(rest);
    const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest = trimmed(rest.substr(end));
    return word;
}

std::optional<uint32_t> number(std::string_view text, uint32_t max) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be digits: "07" gives 7, while "7x", "-7" and an empty text give
    // nothing. A value too big for 32 bits is reported through `error`.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

// mm:ss:ff in frames.
uint32_t cueTime(std::string_view text) {
    const size_t first = text.find(':');
    // Without a first colon the search for a second is skipped, since npos + 1 would wrap to 0 and
    // start over from the beginning.
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        throw CueError("bad time " + std::string(text));
    const auto minutes = number(text.substr(0, first), 999);
    const auto seconds = number(text.substr(first + 1, second - first - 1), 59);
    const auto frames = number(text.substr(second + 1), kFramesPerSecond - 1);
    if (!minutes || !seconds || !frames)
        throw CueError("bad time " + std::string(text));
    // For example 02:10:05 is (2 * 60 + 10) * 75 + 5 = 9755 frames. The limits above keep the
    // largest result at 4499999, well within 32 bits.
    return (*minutes * 60 + *seconds) * kFramesPerSecond + *frames;
}

CueFile fileLine(std::string_view rest) {
    CueFile file;
    std::string_view type;
    if (!rest.empty() && rest.front() == '"') {
        const size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            throw CueError("FILE name without its closing quote");
        file.name = rest.substr(1, close - 1);
        type = trimmed(rest.substr(close + 1));
    } else {
        // An unquoted name may itself contain blanks, so only the last word counts as the type: my
        // disc.bin BINARY gives the name "my disc.bin". This relies on nextWord having trimmed the
        // end of the line.
        const size_t lastBlank = rest.find_last_of(" \t");
        if (lastBlank == std::string_view::npos)
            throw CueError("FILE line without a type");
        file.name = trimmed(rest.substr(0, lastBlank));
        type = rest.substr(lastBlank + 1);
    }
    if (file.name.empty())
        throw CueError("FILE line without a name");
    const std::string lower = asciiLowerCase(type);
    if (lower == "binary")
        file.kind = FileKind::binary;
    else if (lower == "motorola")
        file.kind = FileKind::motorola;
    else if (lower == "wave")
        file.kind = FileKind::wave;
    else if (lower == "aiff")
        file.kind = FileKind::aiff;
    else
        throw CueError("unsupported FILE type " + std::string(type));
    return file;
}

CueTrack trackLine(std::string_view rest, const CueFile& file, int previousNumber) {
    CueTrack track;
    const auto trackNumber = number(nextWord(rest), kMaxTrackNumber);
    if (!trackNumber || *trackNumber == 0)
        throw CueError("bad track number");
    track.number = static_cast<int>(*trackNumber);
    // A previous number of 0 means there is no track yet, so a sheet may start at any number from
    // 1 to 99; after that each number must be one higher, as 5, 6, 7.
    if (previousNumber != 0 && track.number != previousNumber + 1)
        throw CueError("track " + std::to_string(track.number) + " does not follow track " +
                       std::to_string(previousNumber));
    const std::string_view modeWord = nextWord(rest);
    const std::string mode = asciiLowerCase(modeWord);
    const auto known = std::find_if(kTrackModes.begin(), kTrackModes.end(),
                                    [&](const TrackMode& m) { return m.name == mode; });
    if (known == kTrackModes.end())
        throw CueError("unknown track mode " + std::string(modeWord));
    // Data sectors are accepted in BINARY files only. `file` is the latest FILE line at the time
    // of the TRACK line.
    if (!known->audio && file.kind != FileKind::binary)
        throw CueError("data track " + std::to_string(track.number) + " in an audio file");
    track.audio = known->audio;
    track.sectorBytes = known->sectorBytes;
    return track;
}

// Stores the position for INDEX 00 and INDEX 01; higher numbers are checked for form and then
// dropped, as the layout does not use them. A repeated INDEX replaces the earlier one.
void indexLine(std::string_view rest, size_t file, CueTrack& track) {
    const auto index = number(nextWord(rest), 99);
    if (!index)
        throw CueError("bad index number");
    const CuePosition position{file, cueTime(nextWord(rest))};
    if (*index == 0)
        track.index0 = position;
    else if (*index == 1)
        track.index1 = position;
    // Runs after either line, so the two may come in any order in the sheet. Equal positions pass
    // and mean a pregap of no length.
    if (track.index0 && track.index1 && *track.index0 > *track.index1)
        throw CueError("INDEX 00 after INDEX 01 in track " + std::to_string(track.number));
}

// Looks at the last track only, so it has to run before another track is added and once more at
// the end of the sheet; together these calls cover every track. An empty list passes.
void requireIndex1(const std::vector<CueTrack>& tracks) {
    if (!tracks.empty() && !tracks.back().index1)
        throw CueError("track " + std::to_string(tracks.back().number) + " has no INDEX 01");
}

CueSheet parseSheet(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    CueSheet sheet;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Skips the line and its newline; the min covers a last line without one, where end + 1
        // would be past the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        try {
            if (line.size() > kMaxLineBytes)
                throw CueError("line too long");
            const std::string_view keyword = nextWord(line);
            const std::string command = asciiLowerCase(keyword);
            if (command == "file") {
                // `used` is set by the TRACK and INDEX lines that follow a FILE. Checking the
                // previous file here and the last one after the loop refuses a FILE that no such
                // line refers to.
                if (!sheet.files.empty() && !sheet.files.back().used)
                    throw CueError("a FILE with no track or index");
                sheet.files.push_back(fileLine(line));
            } else if (command == "track") {
                if (sheet.files.empty())
                    throw CueError("TRACK before any FILE");
                requireIndex1(sheet.tracks);
                const int previous = sheet.tracks.empty() ? 0 : sheet.tracks.back().number;
                sheet.tracks.push_back(trackLine(line, sheet.files.back(), previous));
                sheet.files.back().used = true;
            } else if (command == "index" || command == "pregap" || command == "postgap") {
                if (sheet.tracks.empty())
                    throw CueError(std::string(keyword) + " outside a track");
                CueTrack& track = sheet.tracks.back();
                if (command == "index") {
                    // The position belongs to the latest FILE, not to the one the TRACK line
                    // followed. So with FILE a, TRACK 02, INDEX 00, FILE b, INDEX 01, the track
                    // has its index0 in file a and its index1 in file b.
                    indexLine(line, sheet.files.size() - 1, track);
                    sheet.files.back().used = true;
                } else {
                    (command == "pregap" ? track.pregap : track.postgap) = cueTime(nextWord(line));
                }
            }
            // Titles, performers, flags, remarks and the like say nothing about the layout.
        } catch (const CueError& error) {
            throw CueError("line " + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    if (sheet.tracks.empty())
        throw CueError("no TRACK line");
    requireIndex1(sheet.tracks);
    if (!sheet.files.back().used)
        throw CueError("a FILE with no track or index");
    // Each track must begin strictly after the INDEX 01 of the one before, counting its INDEX 00
    // when it has one. fileFrames relies on this: starts within one file can only rise, so its
    // unsigned subtraction does not wrap.
    for (size_t i = 1; i < sheet.tracks.size(); ++i)
        if (*sheet.tracks[i].index1 <= *sheet.tracks[i - 1].index1 ||
            (sheet.tracks[i].index0 && *sheet.tracks[i].index0 <= *sheet.tracks[i - 1].index1))
            throw CueError("track " + std::to_string(sheet.tracks[i].number) +
                           " does not begin after the track before it");
    return sheet;
}

// A file named by the sheet: beside the sheet unless absolute; a sheet made
// on Windows may use backslashes, a path of the machine it was made on, or
// another letter case.
fs::path findFile(const fs::path& folder, const std::string& name) {
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const fs::path baseName = fs::path(slashed).filename();
    std::error_code error;
    // Tries the name as written, then with slashes, then the last part alone beside the sheet:
    // C:\rips\disc.bin ends up as disc.bin. Joining an absolute path to `folder` yields the
    // absolute path itself. The error_code overload makes a failed lookup count as not found where
    // the other would throw.
    for (const fs::path& candidate : {folder / name, folder / slashed, folder / baseName})
        if (fs::is_regular_file(candidate, error))
            return candidate;
    int seen = 0;
    // Last resort: compares the names in the sheet's own folder without regard to letter case, and
    // does not enter subfolders. The walk stops at the first match, at an error or at the entry
    // limit.
    for (fs::directory_iterator it(folder, error), end; !error && it != end && seen < kMaxFolderEntries;
         it.increment(error), ++seen)
        if (sameTextIgnoreCase(it->path().filename().string(), baseName.string()) &&
            it->is_regular_file(error))
            return it->path();
    throw CueError("cannot find " + name);
}

uint32_t littleEndian32(const unsigned char* bytes) {
    // The top byte is cast before its shift because it would otherwise be promoted to a signed
    // int, and a value of 0x80 or more would be moved into the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint32_t bigEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// One chunk of a RIFF (WAVE) or IFF (AIFF) file: its id, the size it claims
// and the bytes of it the file holds.
struct AudioChunk {
    // Points into walkChunks' local buffer, so it is valid only during the visit call. The four
    // characters have no terminating zero, hence memcmp in `is`.
    const unsigned char* id;
    uint64_t size;
    uint64_t held;
    bool is(const char* name) const { return std::memcmp(id, name, 4) == 0; }
};

// Walks the chunks after a 12-byte `form` header of one of `types`; `visit`
// reads what it needs from `in` (placed at the chunk's body) and returns
// false when it has all it needs.
void walkChunks(std::ifstream& in, uint64_t size, const char* form, std::initializer_list<const char*> types,
                bool bigEndian, const std::string& what,
                const std::function<bool(const AudioChunk&)>& visit) {
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, form, 4) != 0 ||
        std::none_of(types.begin(), types.end(),
                     [&](const char* t) { return std::memcmp(header + 8, t, 4) == 0; }))
        throw CueError(what);
    uint64_t offset = sizeof header;
    for (int chunk = 0; chunk < kMaxAudioChunks && offset + 8 <= size; ++chunk) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head), sizeof head))
            return;
        const uint64_t chunkSize = bigEndian ? bigEndian32(head + 4) : littleEndian32(head + 4);
        const uint64_t body = offset + sizeof head;
        // `held` is cut to the bytes that remain in the file; size - body cannot wrap because the
        // loop requires room for the 8-byte chunk head. A read that failed inside `visit` also
        // ends the walk.
        if (!visit({head, chunkSize, std::min(chunkSize, size - body)}) || !in)
            return;
        // Chunk bodies are padded to an even length and the padding is not part of the size: a
        // body of 5 bytes at offset 20 puts the next head at 26. The 64-bit offset has room for a
        // claimed size near 4 GB.
        offset = body + chunkSize + (chunkSize & 1);
    }
}

// The audio of a WAVE file in frames: its data chunk (as far as the file
// holds it; a file written as a stream may claim more) at the rate its format
// chunk gives.
uint64_t waveFrames(const fs::path& path, uint64_t size) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    uint32_t byteRate = 0;
    std::optional<uint64_t> dataBytes;
    walkChunks(in, size, "RIFF", {"WAVE"}, false, name + " is not a WAVE file", [&](const AudioChunk& chunk) {
        unsigned char format[16];
        if (chunk.is("fmt ") && chunk.held >= sizeof format &&
            in.read(reinterpret_cast<char*>(format), sizeof format))
            byteRate = littleEndian32(format + 8);
        else if (chunk.is("data"))
            dataBytes = chunk.held;
        // The walk ends at the data chunk, so a format chunk counts only if it comes earlier;
        // otherwise byteRate is still 0 and the file is refused below.
        return !dataBytes;
    });
    if (!dataBytes || byteRate == 0)
        throw CueError(name + " has no audio data with its format before it");
    // At 176400 bytes a second, 1764000 bytes are 10 seconds, or 750 frames. Multiplying before
    // dividing keeps the fraction of a second; a partial last frame is dropped.
    return *dataBytes * kFramesPerSecond / byteRate;
}

// The sample rate of an AIFF file: an 80-bit extended float.
double extendedFloat(const unsigned char* bytes) {
    const int exponent = ((bytes[0] & 0x7F) << 8 | bytes[1]) - 16383;
    const uint64_t mantissa = uint64_t{bigEndian32(bytes + 2)} << 32 | bigEndian32(bytes + 6);
    // The mantissa holds its whole part in the top bit, hence the 63. For 44100 the exponent is 15
    // and the mantissa 44100 * 2^48, so scaling by 15 - 63 = -48 gives 44100. Clamped exponents
    // still give results outside the range aiffFrames accepts.
    return std::ldexp(static_cast<double>(mantissa), std::clamp(exponent, -1100, 1100) - 63);
}

// The audio of an AIFF file in frames: the sample frames its common chunk
// declares, as far as its sound chunk (after an offset and a block size) holds them.
uint64_t aiffFrames(const fs::path& path, uint64_t size) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    std::optional<uint64_t> sampleFrames;
    uint64_t frameBytes = 0;
    double rate = 0;
    std::optional<uint64_t> soundBytes;
    walkChunks(in, size, "FORM", {"AIFF", "AIFC"}, true, name + " is not an AIFF file",
               [&](const AudioChunk& chunk) {
                   unsigned char common[18];
                   if (chunk.is("COMM") && chunk.held >= sizeof common &&
                       in.read(reinterpret_cast<char*>(common), sizeof common)) {
                       const unsigned channels = common[0] << 8 | common[1];
                       const unsigned sampleBits = common[6] << 8 | common[7];
                       sampleFrames = bigEndian32(common + 2);
                       // Samples take up whole bytes, so 12 bits round up to 2 and a stereo frame
                       // is 4 bytes.
                       frameBytes = uint64_t{channels} * ((sampleBits + 7) / 8);
                       rate = extendedFloat(common + 8);
                   } else if (chunk.is("SSND") && chunk.held >= 8) {
                       soundBytes = chunk.held - 8;
                   }
                   // Goes on until both chunks are seen, as they may come in either order.
                   return !sampleFrames || !soundBytes;
               });
    // Rules out division by zero below. The rate test is written as a negated range so that a NaN
    // would fail it as well.
    if (!sampleFrames || !soundBytes || frameBytes == 0 || !(rate >= 1 && rate <= 1e6))
        throw CueError(name + " has no audio data");
    const uint64_t present = std::min(*sampleFrames, *soundBytes / frameBytes);
    return static_cast<uint64_t>(static_cast<double>(present) * kFramesPerSecond / rate);
}

// Gives a file's length in disc frames, from the audio headers for WAVE and AIFF and from the byte
// size for the rest. For BINARY the result depends on the tracks placed in it, so `fileIndex` must
// be the file's place in the sheet.
uint64_t fileFrames(const fs::path& path, const CueFile& file, size_t fileIndex,
                    const std::vector<CueTrack>& tracks) {
    std::error_code error;
    const uint64_t size = fs::file_size(path, error);
    if (error)
        throw CueError("cannot read " + file.name + " (" + error.message() + ")");
    if (file.kind == FileKind::wave)
        return waveFrames(path, size);
    if (file.kind == FileKind::aiff)
        return aiffFrames(path, size);
    if (file.kind == FileKind::motorola)
        return size / kAudioFrameBytes;
    // Sectors of different sizes may share one BINARY file: each track's run
    // of sectors ends where the next one's begins.
    uint64_t bytes = 0;
    const CueTrack* previous = nullptr;
    uint32_t previousStart = 0;
    for (const CueTrack& track : tracks) {
        const auto inFile = [&](const std::optional<CuePosition>& p) { return p && p->file == fileIndex; };
        if (!inFile(track.index0) && !inFile(track.index1))
            continue;
        const uint32_t start = inFile(track.index0) ? track.index0->frame : track.index1->frame;
        // Adds the bytes between the last start and this one, at the sector size of the track that
        // owns them; anything before the first track counts at that track's own size.
        bytes += uint64_t{start - previousStart} * (previous ? previous->sectorBytes : track.sectorBytes);
        previous = &track;
        previousStart = start;
    }
    // No INDEX 00 or 01 points into this file, for instance when it holds just a higher index, so
    // there is no track to take a sector size from.
    if (previous == nullptr)
        return size / kAudioFrameBytes;
    if (bytes > size)
        throw CueError("track " + std::to_string(previous->number) + " begins beyond the end of " +
                       file.name);
    // With a 2048-byte data track at frame 0, an audio track at frame 1000 and a file of 2283200
    // bytes, `bytes` is 2048000 and the remaining 235200 make 100 frames, 1100 in all. The check
    // above keeps size - bytes from wrapping.
    return previousStart + (size - bytes) / previous->sectorBytes;
}

CdRawToc layOut(const CueSheet& sheet, const fs::path& folder) {
    std::vector<uint64_t> fileStarts;  // lead-in and every earlier file
    uint64_t length = kLeadIn;
    for (size_t f = 0; f < sheet.files.size(); ++f) {
        const CueFile& file = sheet.files[f];
        const uint64_t frames = fileFrames(findFile(folder, file.name), file, f, sheet.tracks);
        // An index has to lie on a frame the file holds, so one equal to the frame count is
        // already too far.
        for (const CueTrack& track : sheet.tracks)
            for (const auto& index : {track.index0, track.index1})
                if (index && index->file == f && index->frame >= frames)
                    throw CueError("track " + std::to_string(track.number) + " reaches beyond the end of " +
                                   file.name);
        fileStarts.push_back(length);
        length += frames;
    }
    CdRawToc toc;
    toc.firstTrack = static_cast<uint8_t>(sheet.tracks.front().number);
    toc.lastTrack = static_cast<uint8_t>(sheet.tracks.back().number);
    uint64_t gaps = 0;  // silence the sheet adds outside its files
    for (const CueTrack& track : sheet.tracks) {
        gaps += track.pregap;
        // Pregaps add up over the tracks and count before the track's own address. If the first
        // file has 1000 frames, a track at frame 0 of the second with a pregap of 150 gets 150 +
        // 1000 + 150 = 1300. A postgap moves only what comes after it.
        const uint64_t address = fileStarts[track.index1->file] + gaps + track.index1->frame;
        if (address > kMaxAddress)
            throw CueError("longer than a disc");
        toc.entries.push_back(
            {static_cast<uint8_t>(track.number), !track.audio, static_cast<uint32_t>(address)});
        gaps += track.postgap;
    }
    // The lead-out follows all files and gaps, including the last track's postgap, so it can pass
    // the limit even when every track fits. The test is made in 64 bits, before the narrowing
    // cast.
    if (length + gaps > kMaxAddress)
        throw CueError("longer than a disc");
    toc.entries.push_back({kLeadOutTrack, false, static_cast<uint32_t>(length + gaps)});
    return toc;
}

std::string readSheet(const std::string& cueSheet) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(cueSheet, error);
    if (error)
        throw CueError(error.message());
    // Checked before the buffer is allocated, so a huge file named as a sheet costs no memory.
    if (size > kMaxSheetBytes)
        throw CueError("too large for a CUE sheet");
    std::ifstream in(cueSheet, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        throw CueError("cannot read the CUE sheet");
    return text;
}

}  // namespace

CdTocReading readCueImage(const std::string& cueSheet) {
    CdTocReading reading;
    try {
        // File names in the sheet are resolved against the sheet's own folder. A throw leaves
        // `toc` unassigned, so a failed reading carries no partial table.
        reading.toc = layOut(parseSheet(readSheet(cueSheet)), fs::path(cueSheet).parent_path());
        reading.status = CdTocStatus::read;
    } catch (const CueError& error) {
        reading.status = CdTocStatus::cannotOpen;
        reading.error = error.what();
    }
    return reading;
}

}  // namespace sv::platform
