#pragma once
// How long a test waits for something it expects to happen (a window shown, a
// reply, a child process): long, since the wait ends as soon as the event
// comes, and on a busy machine running a sanitized build an event due within
// milliseconds may take many seconds. A test never bounds how fast anything
// runs; it counts the work instead.
#include <chrono>

namespace sv::test {

inline constexpr std::chrono::milliseconds EventWait{60'000};
inline constexpr int EventWaitMs = static_cast<int>(EventWait.count());

}  // namespace sv::test
