#pragma once
// Stops a writer after a given number of bytes, as a kill would: a child
// process runs the write with the write gate of platform/SafeFile set, and the
// gate ends the process (no destructor runs, nothing is cleaned up) before the
// step that would pass the limit. The kernel copies a write a page at a time
// and a kill lands between pages, so the gated steps are pages too; no timing
// is involved.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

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

// The bytes `write` writes into files (the file itself or a new one beside it).
inline uint64_t BytesWrittenBy(const std::function<void()>& write) {
    gatedBytes = 0;
    platform::setWriteGateForTests([](size_t step) {
        gatedBytes += step;
        return true;
    });
    try {
        write();
    } catch (...) {
        platform::setWriteGateForTests(nullptr);
        throw;
    }
    platform::setWriteGateForTests(nullptr);
    return gatedBytes;
}

}  // namespace sv::test
