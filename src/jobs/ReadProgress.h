#pragma once
// The progress of an import that reads a file into rows, as every long job
// shows it: the bar follows the reading through the file, and the dialog gets
// its turn (Stop among what it hears) a few dozen times a second rather than
// after every row, since a list of short lines is millions of rows and a turn
// costs more than a row. Stop ends the reading at once; the rows it read are
// the starter's to drop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "formats/io/ByteSource.h"
#include "jobs/TimerJobView.h"

namespace sv {

// Thrown by a reading step once Stop was chosen.
struct ImportStopped {};

// Told by a reader after each row (and each piece of file) it read: `done` of
// the `total` it reads, in units of its own.
using ReadStep = std::function<void(std::uint64_t done, std::uint64_t total)>;

class ReadProgress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds TurnInterval{25};

    explicit ReadProgress(TimerJobView& view, Clock clock = std::chrono::steady_clock::now);

    // The bar at `done` of `total`; the dialog's turn when the bar moved or
    // the interval has passed. Throws ImportStopped once Stop was chosen.
    void Step(std::uint64_t done, std::uint64_t total);
    // Step as a reader takes it.
    ReadStep Steps();

  private:
    TimerJobView& view_;
    Clock clock_;
    std::chrono::steady_clock::time_point lastTurn_;
    int shown_ = -1;
};

// The steps of pass `index` of `count` passes over the same file: each pass
// fills its share of the bar. Nothing for no `step`.
ReadStep PassSteps(const ReadStep& step, int index, int count);

// A source that counts the bytes read from it and tells `step` after each
// read, so that a reader's progress shows without the reader telling it, even
// through a stretch that gives no row. `passes`: how often the reader goes
// through the source.
class CountedSource : public ByteSource {
  public:
    // `source` must outlive this object.
    CountedSource(const ByteSource& source, ReadStep step, int passes = 1)
        : source_(source), step_(std::move(step)), passes_(static_cast<std::uint64_t>(passes)) {}
    std::uint64_t size() const override { return source_.size(); }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override;
    // Tells `step` how much of its passes was read.
    void step() const;

  private:
    const ByteSource& source_;
    ReadStep step_;
    std::uint64_t passes_;
    mutable std::uint64_t read_ = 0;
};

}  // namespace sv
