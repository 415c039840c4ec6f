#pragma once
// Stops a writer after a given number of bytes, as a kill would: a child
// process runs the write with the write gate of platform/SafeFile set, and the
// gate ends the process (no destructor runs, nothing is cleaned up) before the
// step that would pass the limit. The kernel copies a write a page at a time
// and a kill lands between pages, so the gated steps are pages too; no timing
// is involved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// In a child process: runs `write` with `gate` set and ends the process, with
// 0 when the write ran to its end and 1 when it threw.
[[noreturn]] inline void WriteInChildAndEnd(platform::WriteGate gate, const std::function<void()>& write) {
    platform::setWriteGateForTests(gate);
    try {
        write();
    } catch (...) {
        ::_exit(1);
    }
    ::_exit(0);
}

// Runs `write` in a child process with `gate` set, `gatedBytes` being
// `counter` there: true when the gate stopped it, false when the write ran to
// the end, nothing when the write threw.
inline std::optional<bool> RunGatedInChild(uint64_t counter, platform::WriteGate gate,
                                           const std::function<void()>& write) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        gatedBytes = counter;
        WriteInChildAndEnd(gate, write);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kStoppedExitCode)
        return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return false;
    return std::nullopt;
}

// True when the child was stopped, false when its write ran to the end;
// nothing when the write threw.
inline std::optional<bool> StopWriteAfter(uint64_t bytes, const std::function<void()>& write) {
    return RunGatedInChild(
        bytes,
        [](size_t step) {
            if (step > gatedBytes)
                ::_exit(kStoppedExitCode);
            gatedBytes -= step;
            return true;
        },
        write);
}

// A write in a child process paused after a given number of bytes, as a slow
// disk or a busy machine may pause it, until it is resumed: another process
// acts in the middle of it, at the same point on every run.
class PausedWrite {
  public:
    PausedWrite(uint64_t bytes, const std::function<void()>& write) {
        EXPECT_EQ(::pipe(paused_), 0);
        EXPECT_EQ(::pipe(goOn_), 0);
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(paused_[0]);
            ::close(goOn_[1]);
            gatedBytes = bytes;
            pausedSignal = paused_[1];
            goOnSignal = goOn_[0];
            WriteInChildAndEnd(
                [](size_t step) {
                    if (gatedBytes != kNoPause && step > gatedBytes) {
                        gatedBytes = kNoPause;
                        char signal = 'p';
                        (void)::write(pausedSignal, &signal, 1);
                        (void)::read(goOnSignal, &signal, 1);
                    } else if (gatedBytes != kNoPause) {
                        gatedBytes -= step;
                    }
                    return true;
                },
                write);
        }
        ::close(paused_[1]);
        ::close(goOn_[0]);
        char signal = 0;
        paused = ::read(paused_[0], &signal, 1) == 1;
    }
    ~PausedWrite() { resume(); }
    PausedWrite(const PausedWrite&) = delete;
    PausedWrite& operator=(const PausedWrite&) = delete;

    // Lets the write go on and waits for it to end; true when it ended without an error.
    bool resume() {
        if (child_ > 0) {
            ::close(goOn_[1]);
            ::waitpid(child_, &status_, 0);
            child_ = -1;
            ::close(paused_[0]);
        }
        return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

    bool paused = false;  // reached the point; false when the write ended sooner

  private:
    static constexpr uint64_t kNoPause = ~uint64_t{0};
    static inline int pausedSignal = -1;
    static inline int goOnSignal = -1;
    int paused_[2] = {-1, -1};
    int goOn_[2] = {-1, -1};
    pid_t child_ = -1;
    int status_ = -1;
};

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

// How many steps `write` takes: each page it writes into any file, and each
// other step the writers ask the gate about (a sync, naming or removing a
// file, recording on one).
inline size_t StepsOf(const std::function<void()>& write) {
    gatedBytes = 0;
    WithWriteGate(
        [](size_t) {
            ++gatedBytes;
            return true;
        },
        write);
    return static_cast<size_t>(gatedBytes);
}

// The last step of `write` that writes bytes into a file (a change in place's
// done mark, a rewrite's last page): the steps after it write none (a sync,
// naming or removing a file, recording on one).
inline size_t LastStepThatWritesOf(const std::function<void()>& write) {
    static size_t step = 0;
    static size_t last = 0;
    step = last = 0;
    WithWriteGate(
        [](size_t bytes) {
            if (bytes > 0)
                last = step;
            ++step;
            return true;
        },
        write);
    return last;
}

// Stops `write` in a child process before its step `index` (counted from 0),
// as a kill there would: true when it was stopped, false when it ran to its
// end, nothing when it threw.
inline std::optional<bool> StopBeforeStep(size_t index, const std::function<void()>& write) {
    return RunGatedInChild(
        index,
        [](size_t) {
            if (gatedBytes == 0)
                ::_exit(kStoppedExitCode);
            --gatedBytes;
            return true;
        },
        write);
}

// Where `write` may be stopped: 0 and the bytes written by the end of each of
// its steps (every page of every file it writes, in order); stopped after one
// of them, the write has made those steps and not the next.
inline std::vector<uint64_t> StopPointsOf(const std::function<void()>& write) {
    static std::vector<uint64_t> ends;
    ends.assign(1, 0);
    WithWriteGate(
        [](size_t step) {
            if (step > 0)  // a step that writes no bytes ends with the write before it
                ends.push_back(ends.back() + step);
            return true;
        },
        write);
    return ends;
}

// Leaves the file `path`, which has a second name, as a kill halfway through
// the copy of `fresh` into it leaves it: new up to a page and old after it,
// its sealed new version beside it. The write's steps are learned on `model`,
// a file with a second name that holds the same bytes. Returns the version's
// path.
inline std::string CutCopyShortHalfway(const std::string& path, const std::string& model,
                                       const std::string& fresh) {
    const std::vector<uint64_t> stops = StopPointsOf([&] { platform::writeFileAtomically(model, fresh); });
    const std::string old = platform::readWholeFile(path);
    EXPECT_EQ(StopWriteAfter(stops[stops.size() - 3], [&] { platform::writeFileAtomically(path, fresh); }),
              true);
    const std::string left = platform::readWholeFile(path);
    EXPECT_TRUE(left != old && left != fresh) << "left half copied";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        if (platform::IsNewFileOf(path, entry.path().string()))
            return entry.path().string();
    ADD_FAILURE() << "no new version beside the file";
    return {};
}

// Reads a file as every reader opens one: what a kill left of it is settled
// first (old bytes put back, a copy finished, a new file removed) where the
// state the read finds tells it may be there.
inline std::string ReadAsAReaderDoes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && platform::MayHoldInterruptedWrite(fd, st))
        platform::FinishInterruptedWrites(path);
    if (fd >= 0)
        ::close(fd);
    return platform::readWholeFile(path);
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
        const std::string now = ReadAsAReaderDoes(path);
        EXPECT_TRUE(now == original || now == model.bytes) << "a mix of the old file and the new one";
        EXPECT_EQ(now == model.bytes, stopped == false);
        const auto folder = std::filesystem::directory_iterator(std::filesystem::path(path).parent_path());
        EXPECT_EQ(std::distance(begin(folder), end(folder)), 1) << "nothing is left beside the file";
    }
    return model;
}

}  // namespace sv::test
