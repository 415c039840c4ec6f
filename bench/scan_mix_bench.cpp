// The new-catalog scan on a generated library of 20,000 files of the usual mix
// (70 % MP3 with ID3v2.3 and ID3v1, 15 % FLAC, 10 % Ogg Vorbis, 2.5 % WMA and
// 2.5 % Musepack with an APE tag), beside TagLib's reader (FileRef with audio
// properties, one thread, the same files) and the floor every scanner has to
// pay: stat, open, the first 64 KiB, the last 128 bytes, close.
//
// Warm cache: the floor, TagLib, ReadFileInfo file after file, and the whole
// scan as the window runs it (folder walk and file listing, reading with its
// read-ahead, catalog rows), in turns, the best of three each; with the system
// calls per file that the file layer counts. Cold cache: the files' pages are
// dropped (posix_fadvise, so no root is needed; inodes and folders stay cached)
// before each of the floor on one, four and eight threads, TagLib, ReadFileInfo
// on one thread and the whole scan.
//
// The figures asked of the whole scan: warm, at least 2.5 times TagLib, 0.6 of
// the floor and at most 5 system calls per file; cold, at least 2.5 times
// TagLib and 1.25 times the one-thread floor. A missed figure is named and the
// program ends with 1.
//
// The library is kept for later runs: the folder given as the first argument,
// else "sonvela-mix-bench" in the temporary folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MixLibrary.h"
#include "ProcessIo.h"
#include "TagLibYardstick.h"
#include "Timing.h"
#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/io/FileReadAhead.h"
#include "formats/io/OpenedFile.h"
#include "jobs/NewCatalogScan.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"

namespace fs = std::filesystem;

namespace {

// stat + open + 64 KiB head + 128 B tail + close: five calls.
size_t floorRead(const std::string& path, std::vector<char>& buffer) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    size_t n = static_cast<size_t>(std::max<ssize_t>(::pread(fd, buffer.data(), 65536, 0), 0));
    if (st.st_size > 128)
        n += static_cast<size_t>(std::max<ssize_t>(::pread(fd, buffer.data(), 128, st.st_size - 128), 0));
    ::close(fd);
    return n;
}

double floorLoop(const std::vector<std::string>& files, unsigned threads) {
    std::atomic<size_t> next{0};
    return Seconds([&] {
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                std::vector<char> buffer(65536);
                for (size_t i = next++; i < files.size(); i = next++) floorRead(files[i], buffer);
            });
        for (std::thread& thread : pool) thread.join();
    });
}

double readerLoop(const std::vector<std::string>& files) {
    sv::StructTags tags;
    sv::StructHeaderInfo info;
    return Seconds([&] {
        for (const std::string& file : files) sv::ReadFileInfo(file, tags, info);
    });
}

// The new-catalog scan of the library with its sub-folders, as the window runs it.
double wholeScan(const fs::path& root, size_t expectedRows) {
    sv::SilentScanView view;
    const sv::NewCatalogScanOptions options{
        .folders = {sv::platform::includeTrailingPathDelimiter(root.string())}, .includeSubfolders = true};
    sv::platform::StringGrid sg(sv::CatalogFileColumnCount, 2);
    int rows = 0;
    const double seconds =
        Seconds([&] { rows = sv::ScanNewCatalog(sg, options, view, sv::CellFormat{}).rowCount; });
    if (static_cast<size_t>(rows - 1) != expectedRows) {
        std::printf("FAILED: the scan gave %d rows, not %zu\n", rows - 1, expectedRows);
        std::exit(1);
    }
    return seconds;
}

// The file layer's system calls on this thread and on the read-ahead threads.
sv::FileReadCounts allFileReads() {
    sv::FileReadCounts counts = sv::ThisThreadFileReads();
    counts += sv::FileReadAhead::EndedThreadsReads();
    return counts;
}

void dropPageCache(const std::vector<std::string>& files) {
    ::sync();  // written pages must be clean to be dropped
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void report(const char* what, size_t files, double s) {
    std::printf("%-48s %8.0f files/s\n", what, files / s);
}

void reportRatio(const char* what, double ratio) {
    std::printf("%-48s %8.2f\n", what, ratio);
}

void reportCalls(const char* what, const sv::FileReadCounts& calls, double files) {
    std::printf("%-48s %8.2f (open %.2f, fstat %.2f, read %.2f, advice %.2f, close %.2f), %.1f KiB read\n",
                what, calls.total() / files, calls.opens / files, calls.stats / files, calls.reads / files,
                calls.advice / files, calls.closes / files, calls.bytes / files / 1024);
}

sv::FileReadCounts difference(const sv::FileReadCounts& after, const sv::FileReadCounts& before) {
    sv::FileReadCounts d;
    d.opens = after.opens - before.opens;
    d.stats = after.stats - before.stats;
    d.reads = after.reads - before.reads;
    d.advice = after.advice - before.advice;
    d.closes = after.closes - before.closes;
    d.bytes = after.bytes - before.bytes;
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "sonvela-mix-bench";
    sv::bench::makeMixLibrary(root);
    sv::EnableAllFileTypes();
    std::vector<std::string> folders{sv::platform::includeTrailingPathDelimiter(root.string())};
    sv::ListSubFolders(root.string(), folders);
    std::vector<std::string> files;
    sv::FindAudioFiles(folders, files);
    const double count = static_cast<double>(files.size());
    std::printf("%zu files\n", files.size());
    if (!sv::bench::TagLibPresent)
        sv::bench::SayTagLibIsMissing();

    // Warm: each once to fill the cache, then three turns of all, the best of each.
    floorLoop(files, 1);
    readerLoop(files);
    wholeScan(root, files.size());
    double floorWarm = 1e9, tagLibWarm = 1e9, readerWarm = 1e9, scanWarm = 1e9;
    sv::FileReadCounts readerCalls, scanCalls;
    long kernelReads = 0;
    for (int turn = 0; turn < 3; ++turn) {
        floorWarm = std::min(floorWarm, floorLoop(files, 1));
        if (sv::bench::TagLibPresent)
            tagLibWarm = std::min(tagLibWarm, sv::bench::TagLibSeconds(files));
        sv::FileReadCounts before = allFileReads();
        readerWarm = std::min(readerWarm, readerLoop(files));
        readerCalls = difference(allFileReads(), before);
        before = allFileReads();
        const long kernelBefore = KernelReadCalls();
        scanWarm = std::min(scanWarm, wholeScan(root, files.size()));
        kernelReads = KernelReadCalls() - kernelBefore;
        scanCalls = difference(allFileReads(), before);
    }
    std::printf("\nwarm cache\n");
    report("floor (stat, open, 64 KiB, 128 B, close)", files.size(), floorWarm);
    if (sv::bench::TagLibPresent)
        report("TagLib FileRef with audio properties", files.size(), tagLibWarm);
    report("ReadFileInfo", files.size(), readerWarm);
    report("whole scan (listing, reading, catalog rows)", files.size(), scanWarm);
    reportCalls("ReadFileInfo: system calls per file", readerCalls, count);
    reportCalls("whole scan: system calls per file", scanCalls, count);
    reportRatio("whole scan: read calls per file, kernel's count", kernelReads / count);
    const double scanPerFloorWarm = floorWarm / scanWarm;
    const double scanPerTagLibWarm = tagLibWarm / scanWarm;
    reportRatio("whole scan / floor", scanPerFloorWarm);
    if (sv::bench::TagLibPresent)
        reportRatio("whole scan / TagLib", scanPerTagLibWarm);

    std::printf("\ncold page cache (inodes and folders stay cached)\n");
    double floorCold = 0;
    for (const unsigned threads : {1u, 4u, 8u}) {
        dropPageCache(files);
        const std::string what = "floor, " + std::to_string(threads) + " thread(s)";
        const double took = floorLoop(files, threads);
        if (threads == 1)
            floorCold = took;
        report(what.c_str(), files.size(), took);
    }
    double tagLibCold = 0;
    if (sv::bench::TagLibPresent) {
        dropPageCache(files);
        tagLibCold = sv::bench::TagLibSeconds(files);
        report("TagLib FileRef with audio properties", files.size(), tagLibCold);
    }
    dropPageCache(files);
    report("ReadFileInfo, one thread", files.size(), readerLoop(files));
    dropPageCache(files);
    const std::string ahead =
        "whole scan, read-ahead on " + std::to_string(sv::FileReadAhead::DefaultThreads()) + " threads";
    const double scanCold = wholeScan(root, files.size());
    report(ahead.c_str(), files.size(), scanCold);
    const double scanPerFloorCold = floorCold / scanCold;
    const double scanPerTagLibCold = tagLibCold / scanCold;
    reportRatio("whole scan / one-thread floor", scanPerFloorCold);
    if (sv::bench::TagLibPresent)
        reportRatio("whole scan / TagLib", scanPerTagLibCold);

    bool met = true;
    const auto check = [&met](bool ok, const char* figure) {
        if (!ok)
            std::printf("FAILED: %s\n", figure);
        met = met && ok;
    };
    check(scanCalls.total() / count <= 5, "warm, at most 5 system calls per file");
    check(scanPerFloorWarm >= 0.6, "warm, 0.6 of the floor");
    check(scanPerFloorCold >= 1.25, "cold, 1.25 times the one-thread floor");
    if (sv::bench::TagLibPresent) {
        check(scanPerTagLibWarm >= 2.5, "warm, 2.5 times TagLib");
        check(scanPerTagLibCold >= 2.5, "cold, 2.5 times TagLib");
    }
    return met ? 0 : 1;
}
