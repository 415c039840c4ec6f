// The reading of a new-catalog scan on a generated library of 20,000 files of
// the usual mix (70 % MP3 with ID3v2.3 and ID3v1, 15 % FLAC, 10 % Ogg Vorbis,
// 5 % WMA and Musepack with an APE tag), beside the floor every scanner has to
// pay: stat, open, the first 64 KiB, the last 128 bytes, close.
//
// Warm cache: the floor loop and ReadFileInfo file after file on one thread,
// with the system calls per file that the file layer counts. Cold cache: the
// files' pages are dropped (posix_fadvise, so no root is needed; the inodes stay
// cached) before the floor on one and four threads, the scan on one thread and
// the scan with its read-ahead. No other tag library is installed here, so the
// floor is the only comparison; the figures asked of the scan are put in terms
// of it (a scanner on a well-known tag library reads about 0.18 of the warm
// floor and 0.5 of the cold one-thread floor, and the scan is to reach 2.5 times
// that): warm, at most 8 system calls per file and 0.46 of the floor; cold, with
// its read-ahead, 1.25 times the one-thread floor.
//
// The library is kept for later runs: the folder given as the first argument,
// else "sonvela-mix-bench" in the temporary folder; a second argument sets the
// read-ahead's threads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KernelReadCalls.h"
#include "MixLibrary.h"
#include "Timing.h"
#include "catalog/AudioFileDiscovery.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/io/FileReadAhead.h"
#include "formats/io/OpenedFile.h"
#include "platform/Paths.h"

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

unsigned aheadThreads = sv::FileReadAhead::DefaultThreads();

double scanLoop(const std::vector<std::string>& files, bool readAhead) {
    sv::ResetTags(sv::Tags);
    sv::HeaderInfo = sv::StructHeaderInfo{};
    return Seconds([&] {
        if (!readAhead) {
            for (const std::string& file : files) sv::ReadFileInfo(file);
            return;
        }
        sv::FileReadAhead ahead(files, aheadThreads);
        for (size_t i = 0; i < files.size(); ++i) {
            const sv::SharedFileRead opened(ahead.take(i));
            sv::ReadFileInfo(files[i]);
        }
    });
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
    std::printf("%-44s %8.0f files/s\n", what, files / s);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "sonvela-mix-bench";
    sv::bench::makeMixLibrary(root);
    if (argc > 2)
        aheadThreads = static_cast<unsigned>(std::stoi(argv[2]));
    sv::EnableAllFileTypes();
    std::vector<std::string> folders{sv::platform::includeTrailingPathDelimiter(root.string())};
    sv::ListSubFolders(root.string(), folders);
    std::vector<std::string> files;
    sv::FindAudioFiles(folders, files);
    std::printf("%zu files\n", files.size());

    // Warm: each loop once to fill the cache, then the best of three.
    floorLoop(files, 1);
    scanLoop(files, false);
    double floorWarm = 1e9, scanWarm = 1e9;
    for (int run = 0; run < 3; ++run) floorWarm = std::min(floorWarm, floorLoop(files, 1));
    const sv::FileReadCounts before = sv::ThisThreadFileReads();
    const long kernelBefore = KernelReadCalls();
    for (int run = 0; run < 3; ++run) scanWarm = std::min(scanWarm, scanLoop(files, false));
    const long kernelReads = KernelReadCalls() - kernelBefore;
    const sv::FileReadCounts after = sv::ThisThreadFileReads();
    const double perFile = double(after.total() - before.total()) / 3 / files.size();
    std::printf("\nwarm cache, one thread\n");
    report("floor (stat, open, 64 KiB, 128 B, close)", files.size(), floorWarm);
    report("ReadFileInfo", files.size(), scanWarm);
    std::printf("%-44s %8.2f (open %.2f, fstat %.2f, pread %.2f, close %.2f)\n", "system calls per file",
                perFile, double(after.opens - before.opens) / 3 / files.size(),
                double(after.stats - before.stats) / 3 / files.size(),
                double(after.reads - before.reads) / 3 / files.size(),
                double(after.closes - before.closes) / 3 / files.size());
    std::printf("%-44s %8.2f\n", "read calls per file, as the kernel counts",
                double(kernelReads) / 3 / files.size());
    std::printf("%-44s %8.2f\n", "scan / floor", floorWarm / scanWarm);
    double aheadWarm = 1e9;
    for (int run = 0; run < 3; ++run) aheadWarm = std::min(aheadWarm, scanLoop(files, true));
    report("ReadFileInfo with read-ahead (as svtags scan)", files.size(), aheadWarm);

    std::printf("\ncold page cache (inodes stay cached)\n");
    double floorCold = 0;
    for (const unsigned threads : {1u, 4u, 8u}) {
        dropPageCache(files);
        const std::string what = "floor, " + std::to_string(threads) + " thread(s)";
        const double took = floorLoop(files, threads);
        if (threads == 1)
            floorCold = took;
        report(what.c_str(), files.size(), took);
    }
    dropPageCache(files);
    report("ReadFileInfo, one thread", files.size(), scanLoop(files, false));
    dropPageCache(files);
    const std::string ahead = "ReadFileInfo, read-ahead on " + std::to_string(aheadThreads) + " threads";
    const double aheadCold = scanLoop(files, true);
    report(ahead.c_str(), files.size(), aheadCold);

    bool met = true;
    const auto check = [&met](bool ok, const char* figure) {
        if (!ok)
            std::printf("FAILED: %s\n", figure);
        met = met && ok;
    };
    check(perFile <= 8, "at most 8 system calls per file");
    check(floorWarm / scanWarm >= 0.46, "warm, 0.46 of the floor");
    check(floorCold / aheadCold >= 1.25, "cold with read-ahead, 1.25 times the one-thread floor");
    return met ? 0 : 1;
}
