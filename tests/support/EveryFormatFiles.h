#pragma once
// Small files of every type the program writes, each carrying its tags as
// real files carry them (MP3 and True Audio: an ID3v2.4 tag in front and
// ID3v1 at the end; AAC: ID3v2 alone; WAVE: ID3v1; Musepack: the encoder's APE
// tag; WavPack: APE and ID3v1; Monkey's Audio and AC-3: APE; Ogg, FLAC, WMA:
// their own), and a Speex file, which the program reads but never writes.
// Fields hold several values where the format keeps them (two artists, a user
// text of three values), tracks read "1/10" or "3/12", a genre is a bare
// number, and the MP3 file's ID3v1 comment is longer than its ID3v2 one, so
// that the merged row shows the ID3v1 comment. Each file knows its audio
// bytes, so a test checks them after a write with code other than the writer's.
#include <filesystem>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "IndependentTags.h"
#include "TagFrames.h"
#include "VorbisFixtures.h"
#include "formats/asf/AsfObjects.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/flac/FlacFile.h"
#include "formats/io/ByteSource.h"

namespace sv::test {

struct FormatFile {
    std::string extension;
    std::string path;
    std::string audio;  // what AudioOf gives for the file as made
    bool id3v1 = false, id3v2 = false, ape = false;
};

// The audio of a file as its format lays it out: Ogg packets after the three
// header packets, FLAC frames, the WMA data and index objects; for the other
// types `expected` when the file holds those bytes, else nothing.
inline std::string AudioOf(const std::string& extension, const std::string& bytes,
                           const std::string& expected) {
    if (extension == ".ogg") {
        const std::vector<std::string> packets = packetsOf(splitPages(bytes));
        std::string audio;
        for (size_t i = 3; i < packets.size(); ++i) audio += packets[i];
        return audio;
    }
    if (extension == ".flac" || extension == ".fla") {
        TFLACfile flac;
        flac.ReadFromStream(MemoryByteSource(bytes));
        return bytes.substr(static_cast<size_t>(flac.AudioOffset));
    }
    if (extension == ".wma")
        return bytes.substr(static_cast<size_t>(asf::locateHeader(bytes.substr(0, 30), bytes.size()).size));
    return bytes.find(expected) == std::string::npos ? std::string() : expected;
}

// The last 128 bytes when they are an ID3v1 tag.
inline std::string RawID3v1(const std::string& bytes) {
    return bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0
               ? bytes.substr(bytes.size() - 128)
               : std::string();
}

// A file of the list as bytes, before it is written anywhere.
struct FormatFileBytes {
    std::string extension;
    std::string bytes;
    std::string audio;  // what AudioOf gives for the bytes
    bool id3v1 = false, id3v2 = false, ape = false;
};

// The one list of files of every type: a suite that runs over every type takes
// its files from here, so a type without one fails it.
inline const std::vector<FormatFileBytes>& EveryFormatFileBytes() {
    static const std::vector<FormatFileBytes> all = [] {
        using namespace std::string_literals;
        const auto fixture = [](const std::string& relative) {
            return readFile(std::string(SV_TEST_FIXTURES) + "/" + relative);
        };
        const std::string v2 = id3v2Tag(4,
                                        {{"TIT2", "\0Old Title"s},
                                         {"TPE1", "\0Old Artist\0Second Artist"s},
                                         {"TALB", "\0Old Album"s},
                                         {"TRCK",
                                          "\0"
                                          "1/10"s},
                                         {"TCON",
                                          "\0"
                                          "13"s},
                                         {"COMM", "\0eng\0Note"s},
                                         {"TXXX", "\0REPLAYGAIN_TRACK_GAIN\0-3.50 dB"s},
                                         {"TXXX", "\0ARTISTS\0A\0B\0C"s}},
                                        1024);
        const std::string v1 = id3v1Tag("Old Title", "Old Artist", "Old note", 3, 17);
        const std::string ape = apeTag({{"Title", "Old Title"},
                                        {"Artist", "Old Artist\0Second Artist"s},
                                        {"Album", "Old Album"},
                                        {"Track", "1/10"},
                                        {"Genre", "13"},
                                        {"REPLAYGAIN_TRACK_GAIN", "-3.50 dB"}});
        const std::string mpeg = mpegFrames(20);
        const std::string tta = fixture("ffmpeg-mpcenc/mono.tta");
        const std::string aac = fixture("ffmpeg-mpcenc/adts-lc.aac");
        const std::string wav = fixture("ffmpeg-mpcenc/list-chunk.wav");
        const std::string mpc = fixture("ffmpeg-mpcenc/sv8-44k-stereo-ape.mpc");
        const std::string wv = fixture("ffmpeg-mpcenc/mono.wv");
        const std::string monkey = "MAC " + std::string(3000, '\x11');
        const std::string ac3 = fixture("ffmpeg-mpcenc/stereo-64k.ac3");
        // The Musepack file's own APE tag (105 bytes, from the encoder) gives way to a fuller one.
        const std::string mpcAudio = mpc.substr(0, mpc.size() - 105);
        std::vector<FormatFileBytes> files{
            {".mp3", v2 + mpeg + v1, mpeg, true, true, false},
            {".tta", v2 + tta + v1, tta, true, true, false},
            {".aac", v2 + aac, aac, false, true, false},
            {".wav", wav + v1, wav, true, false, false},
            {".mpc", mpcAudio + ape, mpcAudio, false, false, true},
            {".wv", wv + ape + v1, wv, true, false, true},
            {".ape", monkey + ape, monkey, false, false, true},
            {".ac3", ac3 + ape, ac3, false, false, true},
        };
        for (const auto& [extension, source] : {std::pair{".ogg", "vorbis/tags.ogg"},
                                                {".flac", "vorbis/tags.flac"},
                                                {".fla", "vorbis/tags.flac"},
                                                {".wma", "wma/tagged.wma"},
                                                {".spx", "vorbis/tags.spx"}}) {
            const std::string bytes = fixture(source);
            files.push_back({extension, bytes, AudioOf(extension, bytes, "")});
        }
        return files;
    }();
    return all;
}

// Where a type's file may be opened from the tag windows (the tag editor and
// File Name to Tag): an entry of its own, only under "All Known Formats", or not at all.
enum class TagWindowsFilter { Entry, KnownOnly, Absent };

// What users and other programs see of each type, written down apart from the
// file-type rows, so that the suites over every type check each row against
// it: a type's entry here goes with its file above.
struct TypeFacts {
    AudioFileType type;
    std::vector<std::string> extensions;  // with their dots, in search order
    // Its value in section "ColorHG", its check boxes ("cbFla") and swatch
    // ("shFla"); in lower case its value in "NewCatalog" and "AddItems".
    std::string key;
    std::string caption;     // its check boxes' and swatch's caption
    std::string filterName;  // "FLAC" in "FLAC [*.fla,*.flac]|*.fla;*.flac"
    TagWindowsFilter tagWindows;
    bool id3v1, id3v2, ape, native;  // the tags a write of its files takes
    bool playable, carriesRating;    // the player plays it and writes its rating into the file
    int addFilesPlace;               // its place in the player's Add Files filter; 0: not offered
    std::string addFilesLabel;
};

// Every type, in type order.
inline const std::vector<TypeFacts>& EveryTypeFacts() {
    using enum TagWindowsFilter;
    // clang-format off
    static const std::vector<TypeFacts> facts{
        {aftMp3, {".mp3"}, "Mp3", "MP3 - MP3 Audio Files", "MP3", Entry,
         true, true, false, false, true, true, 1, "MP3"},
        {aftOgg, {".ogg"}, "Ogg", "OGG - OGG Vorbis Files", "OGG Vorbis", Entry,
         false, false, false, true, false, true, 0, ""},
        {aftWma, {".wma"}, "Wma", "WMA - Windows Media Audio", "Windows Media", KnownOnly,
         false, false, false, true, true, false, 3, "Windows Media Audio"},
        {aftApe, {".ape"}, "Ape", "APE - Monkey Audio Files", "Monkey Audio", Entry,
         false, false, true, false, true, false, 0, ""},
        {aftFlac, {".fla", ".flac"}, "Fla", "FLAC - FLAC Files", "FLAC", Entry,
         false, false, false, true, false, false, 0, ""},
        {aftWav, {".wav"}, "Wav", "WAV - Wave Files", "Wave", Entry,
         true, false, false, false, true, false, 2, "Wave"},
        {aftCda, {".cda"}, "Cda", "CDA - CD Audio Tracks", "CD Audio", Absent,
         false, false, false, false, false, false, 0, ""},
        {aftVqf, {".vqf"}, "Vqf", "VQF - TwinVQ Files", "TwinVQ", Absent,
         false, false, false, false, false, false, 0, ""},
        // Speex comments are read, never written.
        {aftSpx, {".spx"}, "Spx", "SPX - Speex Files", "Speex", Entry,
         false, false, false, false, false, false, 0, ""},
        {aftTta, {".tta"}, "Tta", "TTA - True Audio Files", "True Audio", Entry,
         true, true, true, false, false, false, 0, ""},
        {aftAac, {".aac"}, "Aac", "AAC - Advanced Audio Coding", "Advanced Audio Coding", Entry,
         true, true, true, false, false, false, 0, ""},
        {aftMpc, {".mpc"}, "Mpc", "MPC - Musepack (MPEG Plus)", "Musepack (MPEG Plus)", Entry,
         true, false, true, false, true, false, 4, "Musepack (MPEG Plus)"},
        {aftAc3, {".ac3"}, "Ac3", "AC3 - AC3 Files", "AC3", Entry,
         false, false, true, false, true, false, 5, "AC3"},
        {aftWv, {".wv"}, "Wv", "WV - WavPack Files", "WavPack", Entry,
         true, false, true, false, false, false, 0, ""},
    };
    // clang-format on
    return facts;
}

// The type's search masks joined: "*.fla;*.flac" with ";".
inline std::string MasksOf(const TypeFacts& facts, const char* separator) {
    std::string masks;
    for (const std::string& extension : facts.extensions)
        masks += (masks.empty() ? "" : separator) + ("*" + extension);
    return masks;
}

// Its entry in an open-file filter under `label`: "FLAC [*.fla,*.flac]|*.fla;*.flac|".
inline std::string FilterEntryOf(const std::string& label, const TypeFacts& facts) {
    return label + " [" + MasksOf(facts, ",") + "]|" + MasksOf(facts, ";") + "|";
}

// The list's files written to a folder of their own.
class EveryFormatFiles {
  public:
    // The files are named `stem` plus each extension.
    explicit EveryFormatFiles(const std::string& stem = "song", bool withOtherTaggersValues = false) {
        for (const FormatFileBytes& file : EveryFormatFileBytes())
            files_.push_back({file.extension, dir_.write(stem + file.extension, file.bytes), file.audio,
                              file.id3v1, file.id3v2, file.ape});
        // Other taggers give the own tags of Ogg and WMA files several values
        // too (FLAC's fixture has two artists); only where that tagger runs.
        if (withOtherTaggersValues) {
            for (FormatFile& file : files_) {
                if (file.extension == ".ogg")
                    WriteIndependently(file.path, "ARTIST", {"Artist One", "Artist Two", "Artist Three"});
                else if (file.extension == ".wma")
                    WriteIndependently(file.path, "WM/Composer", {"Composer One", "Composer Two"}) &&
                        WriteIndependently(file.path, "WM/TrackNumber", {"1/10"});
                else
                    continue;
                file.audio = AudioOf(file.extension, readFile(file.path), "");
            }
        }
    }

    const std::vector<FormatFile>& files() const { return files_; }
    std::vector<std::string> paths() const {
        std::vector<std::string> paths;
        for (const FormatFile& file : files_) paths.push_back(file.path);
        return paths;
    }
    std::string folder() const { return dir_.path().string() + "/"; }

  private:
    TempDir dir_;
    std::vector<FormatFile> files_;
};

}  // namespace sv::test
