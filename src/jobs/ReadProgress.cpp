/*
 * Turns a reader's running counts into bar positions and ends the reading with an exception on
 * Stop. A reader may report rows through Steps, while CountedSource reports bytes on its own;
 * PassSteps maps several passes onto one bar.
 */
#include "jobs/ReadProgress.h"

#include <algorithm>

namespace sv {

ReadProgress::ReadProgress(TimerJobView& view, Clock clock) : view_(view), clock_(std::move(clock)) {
    lastTurn_ = clock_();
}

void ReadProgress::Step(std::uint64_t done, std::uint64_t total) {
    // Capping done keeps the result at 100 or below; a total of 0 gives 0.
    const int percent = static_cast<int>(std::min(done, total) * 100 / std::max<std::uint64_t>(total, 1));
    // Asking the clock costs a small part of the shortest row.
    const auto now = clock_();
    if (percent == shown_ && now - lastTurn_ < TurnInterval)
        return;
    shown_ = percent;
    view_.Step(percent, 100);
    lastTurn_ = clock_();
    if (view_.Cancelled())
        throw ImportStopped{};
}

ReadStep ReadProgress::Steps() {
    // Captures this, so the ReadProgress must outlive the returned step.
    return [this](std::uint64_t done, std::uint64_t total) { Step(done, total); };
}

ReadStep PassSteps(const ReadStep& step, int index, int count) {
    if (!step)
        return {};
    return [step, index, count](std::uint64_t done, std::uint64_t total) {
        const auto passes = static_cast<std::uint64_t>(count);
        // Pass index 1 of 2 at 50 of 100 reports 150 of 200.
        step(static_cast<std::uint64_t>(index) * total + std::min(done, total), passes * total);
    };
}

std::size_t CountedSource::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
    const std::size_t got = source_.readAt(offset, buffer, count);
    read_ += got;
    step();
    return got;
}

void CountedSource::step() const {
    if (step_)
        step_(read_, passes_ * source_.size());
}

}  // namespace sv
