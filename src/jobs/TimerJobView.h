#pragma once
// What a job body that runs on the user-interface thread needs of the progress
// dialog. The bodies see the dialog only through this view, so they are tested
// without a window.
#include <string>

namespace sv {

class TimerJobView {
  public:
    virtual ~TimerJobView() = default;
    // After each item: the bar, then pending events (Cancel gets through here).
    virtual void Step(int done, int total) = 0;
    // The item at hand, under the caption.
    virtual void ShowItem(const std::string& text) = 0;
    // The caption followed by the count of items done.
    virtual void ShowCounter(int done, int total) = 0;
    virtual bool Cancelled() const = 0;
};

// Caption counters are rewritten only this often, so large jobs do not spend
// their time painting the caption.
inline constexpr int CaptionCounterEvery = 79;

// "Scanning Tags... [158/250]"
std::string CaptionCounterText(const std::string& caption, int done, int total);

}  // namespace sv
