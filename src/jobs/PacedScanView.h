#pragma once
// Passes a scan's reports on to a window at a rate a person can read: a scan of
// many small files reports far more often than a screen is worth repainting,
// and each repaint costs more than reading a file. The texts, the percentage and
// their order stay as the scan gives them; only the latest values are shown, at
// most once per interval, and always at the end (flush). Pending messages get
// their turn at least as often, so that Stop still reaches the scan at once.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "jobs/NewCatalogScan.h"

namespace sv {

class PacedScanView : public NewCatalogScanView {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // About thirty pictures a second.
    static constexpr std::chrono::milliseconds DefaultInterval{33};

    explicit PacedScanView(NewCatalogScanView& window, std::chrono::milliseconds interval = DefaultInterval,
                           Clock clock = std::chrono::steady_clock::now);

    void showPhase(const std::string& text) override;
    void showFolder(const std::string& folder) override;
    void showListing(bool listing) override;
    void showPercent(int percent) override;
    // Shows what is pending and lets messages run once the interval has passed.
    void processMessages() override;
    // Shows the latest values now.
    void flush();

  private:
    NewCatalogScanView& window_;
    std::chrono::milliseconds interval_;
    Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> lastTurn_;
    std::optional<std::string> phase_;
    std::optional<std::string> folder_;
    std::optional<int> percent_;
};

}  // namespace sv
