#pragma once
// Kills a writer in the middle of its work: a child process writes `path`
// again and again; once its first write has changed the file, it is killed
// `delayMicroseconds` later, which lands inside one of the following writes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "EventWait.h"
#include "platform/SafeFile.h"

// True when the child was still writing when it was killed.
inline bool KillMidWrite(const std::string& path, const std::function<void(int round)>& write,
                         unsigned delayMicroseconds) {
    const auto before = sv::platform::identityOfFile(path);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        for (int round = 0;; ++round) write(round);
    }
    constexpr std::chrono::microseconds Poll{500};
    for (std::chrono::microseconds waited{0};
         sv::platform::identityOfFile(path) == before && waited < sv::test::EventWait; waited += Poll)
        ::usleep(static_cast<useconds_t>(Poll.count()));
    ::usleep(delayMicroseconds);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
