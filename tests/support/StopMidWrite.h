#pragma once
// Stops a writer after a given number of bytes, as a kill would: a child
// process runs the write with the write gate of platform/SafeFile set, and the
// gate ends the process (no destructor runs, nothing is cleaned up) before the
// step that would pass the limit. The kernel copies a write a page at a time
// and a kill lands between pages, so the gated steps are pages too; no timing
// is involved.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TempTree.h"
#include "platform/SafeFile.h"

namespace sv::test {

inline uint64_t gatedBytes = 0;
constexpr int kStoppedExitCode = 77;

// True when the child was stopped, false when its write ran to the end;
// nothing when the write threw.
inline std::optional<bool> StopWriteAfter(uint64_t bytes, const std::function<void()>& write) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        gatedBytes = bytes;
        platform::setWriteGateForTests([](size_t step) {
            if (step > gatedBytes)
                ::_exit(kStoppedExitCode);
            gatedBytes -= step;
            return true;
        });
        try {
            write();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kStoppedExitCode)
        return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return false;
    return std::nullopt;
}

// Runs `write` with `gate` set, and without it again however it ends.
inline void WithWriteGate(platform::WriteGate gate, const std::function<void()>& write) {
    platform::setWriteGateForTests(gate);
    try {
        write();
    } catch (...) {
        platform::setWriteGateForTests(nullptr);
        throw;
    }
    platform::setWriteGateForTests(nullptr);
}

// The bytes `write` writes into files (the file itself or a new one beside it).
inline uint64_t BytesWrittenBy(const std::function<void()>& write) {
    gatedBytes = 0;
    WithWriteGate(
        [](size_t step) {
            gatedBytes += step;
            return true;
        },
        write);
    return gatedBytes;
}

// Where `write` may be stopped: 0 and the bytes written by the end of each of
// its steps (every page of every file it writes, in order); stopped after one
// of them, the write has made those steps and not the next.
inline std::vector<uint64_t> StopPointsOf(const std::function<void()>& write) {
    static std::vector<uint64_t> ends;
    ends.assign(1, 0);
    WithWriteGate(
        [](size_t step) {
            ends.push_back(ends.back() + step);
            return true;
        },
        write);
    return ends;
}

// A write run to its end on a model copy of the file.
struct CompletedWrite {
    std::string path;      // the model copy, written
    std::string bytes;     // what it holds now
    uint64_t written = 0;  // the bytes the write wrote
    bool inPlace = false;  // the file kept its inode
};

// Saves a model copy of `original` (as `name` in `tree`) to learn the new file
// and the bytes its write takes, then saves fresh copies stopped after 0, 1,
// 65,536, half and all but one of those bytes: each leaves the old file or the
// new one, whole, and nothing else in its folder.
inline CompletedWrite ExpectEveryStopLeavesOldOrNew(
    const TempTree& tree, const std::string& name, const std::string& original,
    const std::function<void(const std::string& path)>& save) {
    CompletedWrite model;
    model.path = tree.file("model/" + name, original);
    const uint64_t inode = platform::identityOfFile(model.path)->inode;
    model.written = BytesWrittenBy([&] { save(model.path); });
    model.bytes = platform::readWholeFile(model.path);
    model.inPlace = platform::identityOfFile(model.path)->inode == inode;
    EXPECT_NE(model.bytes, original) << "the write changed the file";
    if (model.written == 0)
        return model;

    for (const uint64_t stopAfter :
         {uint64_t{0}, uint64_t{1}, uint64_t{65536}, model.written / 2, model.written - 1}) {
        SCOPED_TRACE(stopAfter);
        const std::string path = tree.file("stopped/" + name, original);
        const std::optional<bool> stopped = StopWriteAfter(stopAfter, [&] { save(path); });
        EXPECT_TRUE(stopped.has_value()) << "the write failed";
        const std::string now = platform::readWholeFile(path);
        EXPECT_TRUE(now == original || now == model.bytes) << "a mix of the old file and the new one";
        EXPECT_EQ(now == model.bytes, stopped == false);
        const auto folder = std::filesystem::directory_iterator(std::filesystem::path(path).parent_path());
        EXPECT_EQ(std::distance(begin(folder), end(folder)), 1) << "nothing is left beside the file";
    }
    return model;
}

}  // namespace sv::test
