// The registered parts of the language pass: the order they run in and their
// end with their window.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "lang/gui/LanguagePass.h"

namespace sv {
namespace {

// All parts write to one log, so a single comparison covers the order of all three registries.
// Within each, lower places come first whatever the order of registration: the binding at 10 runs
// before the one at 20 that was registered earlier.
TEST(LanguagePassGui, StepsBindingsAndSearchBarsRunByPlaceAndADeletedWindowDropsOut) {
    std::vector<std::string> ran;
    QWidget first;
    QWidget second;
    auto gone = std::make_unique<QWidget>();
    const auto note = [&ran](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    RegisterColumnHeaderBinding(&first, 20, [&ran](const ColumnHeaderTexts& names) {
        ran.push_back("first names " + names[chFoundAt]);
    });
    RegisterColumnHeaderBinding(&second, 10,
                                [&ran](const ColumnHeaderTexts&) { ran.push_back("second names"); });
    RegisterLanguageStep(&second, 30, note("second"));
    RegisterLanguageStep(gone.get(), 20, note("gone"));
    RegisterLanguageStep(&first, 10, note("first"));
    // Equal places run in the order registered.
    RegisterLanguageStep(&first, 30, note("first again"));
    RegisterSearchBarGrids(&first, 20, {"sg"});
    RegisterSearchBarGrids(gone.get(), 10, {"sgGone"});
    RegisterSearchBarGrids(&second, 10, {"sg1", "sg2"});

    ColumnHeaderTexts names;
    names[chFoundAt] = "Found";
    // The window dies after registering and before anything runs, so its step at 20 and its grid
    // at 10 must be missing from the log.
    gone.reset();
    RunLanguageSteps();
    HandOutColumnHeaders(names);
    // Any window other than first is logged as second, so a grid left over from the deleted window
    // would appear as "second sgGone" and fail the comparison.
    ForEachSearchBarGrid([&](QWidget* window, const char* grid) {
        ran.push_back((window == &first ? "first " : "second ") + std::string(grid));
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "first again", "second names",
                                             "first names Found", "second sg1", "second sg2", "first sg"}));
}

}  // namespace
}  // namespace sv
