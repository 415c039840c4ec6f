#include "jobs/PacedScanView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sv;
using namespace std::chrono_literals;

namespace {

// Everything the window is asked to do, in order.
struct EventLog : NewCatalogScanView {
    void showPhase(const std::string& text) override { events.push_back("phase " + text); }
    void showFolder(const std::string& folder) override { events.push_back("folder " + folder); }
    void showListing(bool listing) override { events.push_back(listing ? "listing" : "bar"); }
    void showPercent(int percent) override { events.push_back("percent " + std::to_string(percent)); }
    void processMessages() override { events.push_back("messages"); }
    std::vector<std::string> events;
};

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    PacedScanView::Clock clock() {
        return [this] { return now; };
    }
};

TEST(PacedScanView, ShowsTheLatestValuesOncePerIntervalAndAllAtTheEnd) {
    EventLog window;
    FakeClock time;
    PacedScanView paced(window, 33ms, time.clock());
    paced.showPhase("Making List of Files...");
    paced.showListing(false);
    // A burst of reports within one interval: the first turn shows at once, the
    // rest wait for the next.
    paced.showFolder("/a/");
    paced.showPhase("Tags [0/300]");
    paced.processMessages();
    for (int t = 1; t < 300; ++t) {
        time.now += 100us;
        paced.showPercent(t / 3);
        paced.showPhase("Tags [" + std::to_string(t) + "/300]");
        paced.processMessages();
    }
    time.now += 33ms;
    paced.showFolder("/b/");
    paced.processMessages();
    paced.showPhase("2 Folders Scanned");
    paced.flush();

    const std::vector<std::string> expected{
        "phase Making List of Files...",
        "bar",
        "folder /a/",
        "phase Tags [0/300]",
        "messages",
        "percent 99",
        "folder /b/",
        "phase Tags [299/300]",
        "messages",
        "phase 2 Folders Scanned",
    };
    EXPECT_EQ(window.events, expected);
}

// Stop reaches the scan through the message turns: with reports coming every
// millisecond the window gets a turn every interval, never fewer.
TEST(PacedScanView, MessagesRunAtLeastOncePerInterval) {
    EventLog window;
    FakeClock time;
    PacedScanView paced(window, 33ms, time.clock());
    int turns = 0;
    for (int ms = 0; ms < 1000; ++ms) {
        time.now += 1ms;
        paced.processMessages();
    }
    for (const std::string& event : window.events) turns += event == "messages";
    EXPECT_GE(turns, 1000 / 34);
    EXPECT_LE(turns, 1000 / 33 + 1);
}

}  // namespace
