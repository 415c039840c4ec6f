// One field saved in large files, the bytes each save writes beside its time,
// for Sonvela and, where python3-mutagen is installed, for mutagen doing the
// same edit on a copy of the same file: MP3 files whose tags fit where they
// are (an ID3v2 tag alone, with an ID3v1 tag, with a second name), an MP3 file
// laid out as mutagen-based taggers lay it out (the cover last) saved for the
// first time, a FLAC file, a title edited to one of the same length in a tag
// whose 300 KB cover follows the title, and Ogg Vorbis files whose comment header carries
// padding or keeps its pages (a title of the same length). Bytes written are
// write_bytes of /proc/<pid>/io (what the process sent towards the disk,
// counted in pages as it dirties them), of this process and of mutagen's.
// Arguments: the MP3 size in MB (300), the FLAC size in MB (234) and the Ogg
// Vorbis size in MB (13). Exits 1 when a save does not read back with its new
// title or writes more than about twice what mutagen writes (twice its bytes
// and four pages more, as write_bytes counts whole pages).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessIo.h"
#include "TagBytes.h"
#include "Timing.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/ogg/OggPages.h"
#include "formats/records/FileTags.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kPageSlack = 4 * 4096;
// The interpreter Debian's python3-mutagen belongs to, whatever python3 the PATH finds first.
constexpr const char* kPython = "/usr/bin/python3";

std::string textFrame(const std::string& id, const std::string& text) {
    const std::string body = std::string(1, '\0') + text;
    return id + be(static_cast<uint32_t>(body.size()), 4) + std::string(2, '\0') + body;
}

std::string frame(const std::string& id, const std::string& body) {
    return id + be(static_cast<uint32_t>(body.size()), 4) + std::string(2, '\0') + body;
}

std::string id3v2(const std::string& frames, uint32_t padding) {
    return std::string("ID3\x03\0\0", 6) + syncsafe(static_cast<uint32_t>(frames.size() + padding)) + frames +
           std::string(padding, '\0');
}

std::string id3v1() {
    std::string tag = "TAG";
    for (const char* field : {"Old title", "Artist", "Album"})
        tag += (field + std::string(30, '\0')).substr(0, 30);
    return tag + "2001" + std::string(30, '\0') + std::string(1, '\x0C');
}

// Title, artist and album with the padding a tagger leaves.
std::string plainTag() {
    return id3v2(textFrame("TIT2", "Old title") + textFrame("TPE1", "Artist") + textFrame("TALB", "Album"),
                 4096);
}

// As mutagen-based taggers write it: the texts, a comment, then a cover of 200 KB, and padding.
std::string pictureLastTag() {
    std::string cover("\0image/jpeg\0\x03\0", 14);
    for (size_t b = 0; b < 200 * 1024; ++b) cover += char(b * 31 % 251);
    const std::string comment = std::string("\0eng\0", 5) + "A comment";
    return id3v2(textFrame("TIT2", "Old title") + textFrame("TPE1", "Artist") + textFrame("TRCK", "3") +
                     textFrame("TALB", "Album") + frame("COMM", comment) + frame("APIC", cover),
                 1024);
}

std::string flacHead() {
    std::string info(34, '\0');
    info.replace(10, 5, "\x0A\xC4\x42\xF0\x01");
    const std::string vendor = "bench";
    std::string block = le32(static_cast<uint32_t>(vendor.size()));
    block.append(vendor).append(le32(1));
    const std::string comment = "TITLE=Old title";
    block.append(le32(static_cast<uint32_t>(comment.size()))).append(comment);
    std::string head("fLaC\0", 5);
    head.append(be(34, 3)).append(info);
    head.append(1, '\x04').append(be(static_cast<uint32_t>(block.size()), 3)).append(block);
    head.append(1, '\x81').append(be(8192, 3)).append(8192, '\0');
    return head;
}

// The head, audio up to `size` bytes, then the tail; written, not left as a
// hole, so that a copy reads real blocks.
void makeFile(const std::string& path, const std::string& head, uint64_t size, const std::string& tail) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string chunk;
    while (chunk.size() < (1 << 20)) chunk += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    ssize_t ignored = ::write(fd, head.data(), head.size());
    for (uint64_t done = head.size(); done + tail.size() < size; done += chunk.size())
        ignored = ::write(fd, chunk.data(), std::min<uint64_t>(chunk.size(), size - tail.size() - done));
    ignored = ::write(fd, tail.data(), tail.size());
    (void)ignored;
    ::close(fd);
}

struct Measured {
    uint64_t bytes = 0;
    double seconds = 0;
    bool saved = true;  // the file reads back with the new title
};

Measured saveWithSonvela(const std::string& path, sv::TagWriteKind kind,
                         const std::string& title = "A new title") {
    ::sync();
    Measured m;
    const uint64_t before = BytesWrittenByThisProcess();
    m.seconds = Seconds([&] {
        sv::StructTags tags;
        sv::ReadFileTags(path, sv::LowerCaseExtension(path), sv::irmMerged, tags);
        tags.Fields.reset();
        tags.Title = title;
        tags.Fields.set(sv::tfTitle);
        tags.RatingText = "-1";
        sv::WriteFileTags(path, kind, false, tags);
    });
    m.bytes = BytesWrittenByThisProcess() - before;
    sv::StructTags back;
    sv::ReadFileTags(path, sv::LowerCaseExtension(path), sv::irmMerged, back);
    m.saved = back.Title == title;
    return m;
}

// The edit of `edit` (python that opens `p` and defines `save`) by mutagen in
// a python3 process of its own, which reports its own write_bytes around the
// save; nothing where mutagen is missing.
std::optional<Measured> runMutagen(const std::string& path, const std::string& edit) {
    const std::string script = "import sys, time\np = sys.argv[1]\n" + edit +
                               "def written():\n"
                               "    for line in open('/proc/self/io'):\n"
                               "        if line.startswith('write_bytes:'): return int(line.split()[1])\n"
                               "before = written(); start = time.monotonic(); save()\n"
                               "print(written() - before, time.monotonic() - start)\n";
    const std::string scriptPath = path + ".py";
    std::ofstream(scriptPath) << script;
    ::sync();
    const std::string command = std::string(kPython) + " -B " + scriptPath + " '" + path + "' 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    Measured m;
    const bool read =
        out && std::fscanf(out, "%llu %lf", reinterpret_cast<unsigned long long*>(&m.bytes), &m.seconds) == 2;
    const bool ok = out && ::pclose(out) == 0 && read;
    fs::remove(scriptPath);
    if (!ok)
        return std::nullopt;
    return m;
}

// The same edit by mutagen.
std::optional<Measured> saveWithMutagen(const std::string& path, bool flac,
                                        const std::string& title = "A new title") {
    return runMutagen(path, flac ? "from mutagen.flac import FLAC\nf = FLAC(p)\nf['title'] = '" + title +
                                       "'\nsave = lambda: f.save()\n"
                                 : "from mutagen.id3 import ID3, TIT2\nf = ID3(p)\nf.setall('TIT2', "
                                   "[TIT2(encoding=0, text='" +
                                       title + "')])\nsave = lambda: f.save(p, v1=1, v2_version=3)\n");
}

struct Row {
    const char* name;
    std::string head;
    std::string tail;
    uint64_t size;
    sv::TagWriteKind kind;
    bool secondName;
    bool flac;
};

std::string amount(uint64_t bytes) {
    char text[32];
    if (bytes >= (1 << 20))
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1048576.0);
    else
        std::snprintf(text, sizeof text, "%.0f KB", bytes / 1024.0);
    return text;
}

// Prints one row; false when the save missed its figure.
bool report(const char* name, uint64_t size, const Measured& sonvela,
            const std::optional<Measured>& mutagen) {
    char ourText[40];
    std::snprintf(ourText, sizeof ourText, "%s, %.2f s%s", amount(sonvela.bytes).c_str(), sonvela.seconds,
                  sonvela.saved ? "" : " NOT SAVED");
    bool within = sonvela.saved;
    char theirText[40] = "not installed";
    char ratio[40] = "";
    if (mutagen) {
        std::snprintf(theirText, sizeof theirText, "%s, %.2f s", amount(mutagen->bytes).c_str(),
                      mutagen->seconds);
        const bool fewBytes = sonvela.bytes <= 2 * mutagen->bytes + kPageSlack;
        within = within && fewBytes;
        std::snprintf(ratio, sizeof ratio, "%.2f%s",
                      mutagen->bytes ? double(sonvela.bytes) / mutagen->bytes : 0.0,
                      fewBytes ? "" : "  OVER");
    }
    std::printf("%-42s %-10s %-22s %-22s %s\n", name, amount(size).c_str(), ourText, theirText, ratio);
    std::fflush(stdout);
    return within;
}

// ---- Ogg Vorbis ----

constexpr uint32_t kOggSerial = 0x0B0E;

// An Ogg Vorbis stream as encoders lay it out, `size` bytes long: the
// identification header on a page of its own, the comment header (a title,
// an artist, then `padding` zero bytes after its framing bit) and a 4 KB setup
// header on the pages after it, then audio pages of 4000 bytes.
void makeOggFile(const std::string& path, const std::string& title, size_t padding, uint64_t size) {
    const std::string identification = std::string("\x01vorbis", 7) + le32(0) + '\x02' + le32(44100) +
                                       le32(0) + le32(128000) + le32(0) + '\xB8' + '\x01';
    sv::OggPage page;
    page.HeaderType = sv::OggFirstPage;
    page.Serial = kOggSerial;
    page.Lacing = std::string(1, static_cast<char>(identification.size()));
    std::string head = sv::BuildOggPage(page, identification);
    const std::string vendor = "bench";
    std::string comments =
        std::string("\x03vorbis", 7) + le32(static_cast<uint32_t>(vendor.size())) + vendor + le32(2);
    for (const std::string& comment : {"TITLE=" + title, std::string("ARTIST=Artist")})
        comments += le32(static_cast<uint32_t>(comment.size())) + comment;
    comments += '\x01' + std::string(padding, '\0');
    std::string setup("\x05vorbis", 7);
    for (size_t b = 0; b < 4096; ++b) setup += char(b * 31 % 251);
    const std::vector<std::string> headers = sv::PaginateHeaderPackets({comments, setup}, kOggSerial, 1);
    for (const std::string& headerPage : headers) head += headerPage;

    std::string audio;
    page.Lacing = std::string(16, static_cast<char>(250));
    std::string body(4000, '\0');
    for (size_t b = 0; b < body.size(); ++b) body[b] = char(b * 13 % 251);
    const uint64_t pages = (size - head.size()) / (27 + 16 + body.size());
    for (uint64_t i = 0; i < pages; ++i) {
        page.HeaderType = i + 1 == pages ? sv::OggLastPage : 0;
        page.Sequence = static_cast<uint32_t>(1 + headers.size() + i);
        page.Granule = (i + 1) * 1024;
        audio += sv::BuildOggPage(page, body);
    }
    std::ofstream(path, std::ios::binary) << head << audio;
}

// A title edit of Ogg Vorbis files, by Sonvela and by mutagen; false when one
// missed its figure.
bool oggRows(const fs::path& folder, uint64_t size) {
    const struct {
        const char* name;
        std::string title;
        size_t padding;
    } rows[] = {
        {"Ogg Vorbis, 14 KB of padding", "Old title", 14 * 1024},
        {"Ogg Vorbis, no padding, pages keep count", "The old one", 0},  // as long as the new title
    };
    bool within = true;
    for (const auto& row : rows) {
        const std::string ours = (folder / "sonvela.ogg").string();
        const std::string theirs = (folder / "mutagen.ogg").string();
        makeOggFile(ours, row.title, row.padding, size);
        fs::copy_file(ours, theirs, fs::copy_options::overwrite_existing);
        const Measured sonvela = saveWithSonvela(ours, sv::twkNative);
        const std::optional<Measured> mutagen = runMutagen(
            theirs,
            "from mutagen.oggvorbis import OggVorbis\nf = OggVorbis(p)\nf['title'] = 'A new title'\n"
            "save = lambda: f.save()\n");
        within = report(row.name, fs::file_size(ours), sonvela, mutagen) && within;
        fs::remove(ours);
        fs::remove(theirs);
    }
    return within;
}

}  // namespace

// A title edited to one of the same length, a 300 KB cover after it: the
// edited frame keeps its form, so only the title's bytes change. False when
// the save does not read back or writes more than about twice what mutagen
// writes.
bool sameLengthTitleBeforeCover(const fs::path& folder) {
    std::string cover("\0image/jpeg\0\x03\0", 14);
    for (size_t b = 0; b < 300 * 1024; ++b) cover += char(b * 31 % 251);
    const std::string tag = id3v2(
        frame("TIT2", std::string("\0Old title\0", 11)) + textFrame("TPE1", "Artist") + frame("APIC", cover),
        1024);
    const std::string ours = (folder / "cover-sonvela.mp3").string();
    const std::string theirs = (folder / "cover-mutagen.mp3").string();
    makeFile(ours, tag, 8 << 20, {});
    fs::copy_file(ours, theirs, fs::copy_options::overwrite_existing);
    const Measured sonvela = saveWithSonvela(ours, sv::twkID3v2, "New title");
    const std::optional<Measured> mutagen = saveWithMutagen(theirs, false, "New title");
    const bool within =
        report("same-length title, 300 KB cover after it", fs::file_size(ours), sonvela, mutagen);
    fs::remove(ours);
    fs::remove(theirs);
    return within;
}

int main(int argc, char** argv) {
    const uint64_t mp3Size = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 300) << 20;
    const uint64_t flacSize = (argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 234) << 20;
    const uint64_t oggSize = (argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 13) << 20;
    const fs::path folder = fs::temp_directory_path() / ("sv-one-field-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const Row rows[] = {
        {"ID3v2 only, fits its padding (kind 2)", plainTag(), {}, mp3Size, sv::twkID3v2, false, false},
        {"ID3v2 and ID3v1, both fit (kind 3)", plainTag(), id3v1(), mp3Size, sv::twkID3v1v2, false, false},
        {"the same with a second name (kind 3)", plainTag(), id3v1(), mp3Size, sv::twkID3v1v2, true, false},
        {"cover last, first save (kind 2)", pictureLastTag(), {}, mp3Size, sv::twkID3v2, false, false},
        {"FLAC", flacHead(), {}, flacSize, sv::twkNative, false, true},
    };
    bool withinFigure = true;
    std::printf("one-field save, bytes written (write_bytes of /proc/<pid>/io) and time\n");
    std::printf("%-42s %-10s %-22s %-22s %s\n", "file", "size", "Sonvela", "mutagen", "Sonvela / mutagen");
    for (const Row& row : rows) {
        const std::string ext = row.flac ? ".flac" : ".mp3";
        const std::string ours = (folder / ("sonvela" + ext)).string();
        const std::string theirs = (folder / ("mutagen" + ext)).string();
        makeFile(ours, row.head, row.size, row.tail);
        fs::copy_file(ours, theirs, fs::copy_options::overwrite_existing);
        const std::string second = (folder / ("second name" + ext)).string();
        if (row.secondName)
            fs::create_hard_link(ours, second);
        const Measured sonvela = saveWithSonvela(ours, row.kind);
        const std::optional<Measured> mutagen = saveWithMutagen(theirs, row.flac);
        withinFigure = report(row.name, row.size, sonvela, mutagen) && withinFigure;
        fs::remove(ours);
        fs::remove(theirs);
        fs::remove(second);
    }
    withinFigure = oggRows(folder, oggSize) && withinFigure;
    withinFigure = sameLengthTitleBeforeCover(folder) && withinFigure;
    fs::remove_all(folder);
    std::printf("each save writes at most about twice what mutagen writes: %s\n",
                withinFigure ? "yes" : "NO");
    return withinFigure ? 0 : 1;
}
