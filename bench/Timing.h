#pragma once
// How long one piece of a benchmark's work takes, on the steady clock.
#include <algorithm>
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

// The shortest of `turns` runs of the work: a busy machine slows some turns,
// and the best one is the steadiest figure of the work itself. `before` runs
// ahead of each turn, untimed, to set the work's starting state again.
template <typename Before, typename Work>
double BestSeconds(int turns, Before&& before, Work&& work) {
    double best = 0;
    for (int turn = 0; turn < turns; ++turn) {
        before();
        const double took = Seconds(work);
        best = turn == 0 ? took : std::min(best, took);
    }
    return best;
}
