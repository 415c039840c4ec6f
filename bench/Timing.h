#pragma once
// How long one piece of a benchmark's work takes, on the steady clock.
#include <chrono>

template <typename Work>
double Millis(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <typename Work>
double Seconds(Work&& work) {
    return Millis(work) / 1000.0;
}
