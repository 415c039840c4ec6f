#include "jobs/PacedScanView.h"

#include <utility>

namespace sv {

PacedScanView::PacedScanView(NewCatalogScanView& window, std::chrono::milliseconds interval, Clock clock)
    : window_(window), interval_(interval), clock_(std::move(clock)) {}

void PacedScanView::showPhase(const std::string& text) {
    phase_ = text;
}

void PacedScanView::showFolder(const std::string& folder) {
    folder_ = folder;
}

// The bar's mode changes twice a scan; the phase text shown with it goes first.
void PacedScanView::showListing(bool listing) {
    flush();
    window_.showListing(listing);
}

void PacedScanView::showPercent(int percent) {
    percent_ = percent;
}

void PacedScanView::processMessages() {
    const auto now = clock_();
    if (lastTurn_ && now - *lastTurn_ < interval_)
        return;
    lastTurn_ = now;
    flush();
    window_.processMessages();
}

// In the order the scan gives them after a percent change: the bar, the folder,
// then the counter text.
void PacedScanView::flush() {
    if (percent_)
        window_.showPercent(*std::exchange(percent_, std::nullopt));
    if (folder_)
        window_.showFolder(*std::exchange(folder_, std::nullopt));
    if (phase_)
        window_.showPhase(*std::exchange(phase_, std::nullopt));
}

}  // namespace sv
