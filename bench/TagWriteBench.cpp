// Saving one field on many large files: MP3 files whose ID3v2 tag has padding
// (with a cover or without) and FLAC files with a padding block take the new
// tag in place, so a save after the first must cost a small fraction of
// copying the files (what a rewrite through a temporary file costs). Arguments: file count (200) and
// megabytes per file (30). Exits 1 when the in-place save is not at least 50 times faster than the copy.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TagBytes.h"
#include "Timing.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/records/FileTags.h"
#include "platform/SafeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRequiredSpeedUp = 50;

std::string id3v2Frame(const std::string& id, const std::string& body) {
    return id + be(body.size(), 4) + std::string(2, '\0') + body;
}

// A title, then a cover of `coverSize` bytes when one is asked for, as taggers
// that add the cover last lay the tag out.
std::string mp3Head(int i, size_t coverSize) {
    std::string frames = id3v2Frame("TIT2", std::string(1, '\0') + "Title " + std::to_string(i));
    if (coverSize > 0) {
        std::string cover("\0image/jpeg\0\x03\0", 14);
        for (size_t b = 0; b < coverSize; ++b) cover += char(b * 31 % 251);
        frames += id3v2Frame("APIC", cover);
    }
    const uint32_t padding = 4096;
    return std::string("ID3\x03\0\0", 6) + syncsafe(frames.size() + padding) + frames +
           std::string(padding, '\0');
}

std::string flacHead(int i) {
    // 44100 Hz, 2 channels, 16 bits, 2^24 samples
    std::string info(34, '\0');
    info.replace(10, 5, "\x0A\xC4\x42\xF0\x01");
    const std::string comment = "TITLE=Title " + std::to_string(i);
    const std::string vendor = "bench";
    std::string block = le32(vendor.size());
    block.append(vendor).append(le32(1)).append(le32(comment.size())).append(comment);
    const uint32_t padding = 4096;
    std::string head("fLaC\0", 5);
    head.append(be(34, 3)).append(info);
    head.append(1, '\x04').append(be(block.size(), 3)).append(block);
    head.append(1, '\x81').append(be(padding, 3)).append(padding, '\0');
    return head;
}

// The head, then audio up to `size` bytes: MPEG frames, which FLAC does not
// look at. The audio is written, not left as a hole, so that the copy reads
// real blocks.
void makeFile(const std::string& path, const std::string& head, uint64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string chunk;
    while (chunk.size() < (1 << 20)) chunk += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    ssize_t ignored = ::write(fd, head.data(), head.size());
    for (uint64_t done = head.size(); done < size; done += chunk.size())
        ignored = ::write(fd, chunk.data(), std::min<uint64_t>(chunk.size(), size - done));
    (void)ignored;
    ::close(fd);
}

// What a rewrite costs: every byte through a new file, synced and renamed.
void copyThrough(const std::string& path) {
    const sv::FileByteSource source(path);
    sv::platform::AtomicFileWriter writer(path);
    sv::CopyRange(source, 0, source.size(), writer, path);
    writer.commit();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const uint64_t size = (argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 30) << 20;
    const fs::path folder = fs::temp_directory_path() / ("sv-tagwrite-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool fastEnough = true;
    for (const std::string kind : {"mp3", "mp3 with cover", "flac"}) {
        const bool mp3 = kind.starts_with("mp3");
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) {
            files.push_back((folder / (std::to_string(i) + (mp3 ? ".mp3" : ".flac"))).string());
            makeFile(files.back(), mp3 ? mp3Head(i, kind == "mp3" ? 0 : 300 * 1024) : flacHead(i), size);
        }
        ::sync();  // the files are on disk before either side is timed
        // Titles of new lengths: the first save may lay a tag out anew once,
        // the next one is what every later save costs.
        const auto saveAll = [&](const std::string& title) {
            return Seconds([&] {
                for (const std::string& file : files) {
                    sv::StructTags tags;
                    sv::ReadFileTags(file, sv::LowerCaseExtension(file), sv::irmMerged, tags);
                    tags.Title = title;
                    tags.RatingText = "-1";
                    sv::WriteFileTags(file, mp3 ? sv::twkID3v2 : sv::twkNative, false, tags);
                }
            });
        };
        const double first = saveAll("A new title");
        const double save = saveAll("Another new title");
        const double copy = Seconds([&] {
            for (const std::string& file : files) copyThrough(file);
        });
        const double speedUp = copy / save;
        fastEnough = fastEnough && speedUp >= kRequiredSpeedUp;
        std::printf(
            "%-14s %d files of %llu MB: first save %.3f s, next save %.3f s, copy %.3f s: "
            "%.0f times faster\n",
            kind.c_str(), count, static_cast<unsigned long long>(size >> 20), first, save, copy, speedUp);
        for (const std::string& file : files) fs::remove(file);
    }
    fs::remove_all(folder);
    std::printf("in place at least %.0f times faster than a copy: %s\n", kRequiredSpeedUp,
                fastEnough ? "yes" : "NO");
    return fastEnough ? 0 : 1;
}
