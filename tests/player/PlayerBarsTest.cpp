#include <gtest/gtest.h>

#include "player/PlayerBars.h"

namespace sv {
namespace {

TEST(PlayerBars, PositionKnob) {
    // A bar 200 pixels wide: the filled part is at most 194.
    EXPECT_EQ(PositionKnobAt(5, 200), EmptyBar);
    EXPECT_EQ(PositionKnobAt(8, 200), EmptyBar);
    EXPECT_EQ(PositionKnobAt(9, 200), (BarKnob{13, 1}));
    EXPECT_EQ(PositionKnobAt(100, 200), (BarKnob{104, 92}));
    EXPECT_EQ(PositionKnobAt(192, 200), std::nullopt);
    EXPECT_EQ(PositionKnobAt(193, 200), (BarKnob{194, 183}));
    EXPECT_EQ(PositionKnobPixel(0, 200, 200), 8);
    EXPECT_EQ(PositionKnobPixel(100, 200, 200), 101);
    EXPECT_EQ(PositionKnobPixel(200, 200, 200), 194);
    // Released in the middle of the bar, the knob seeks to about half the track.
    const BarKnob middle = *PositionKnobAt(100, 200);
    EXPECT_NEAR(SeekSeconds(200, middle.knobLeft, 0, 200), 100, 2);
    EXPECT_EQ(DragSeconds(200, 91, 0, 200), 100);
}

TEST(PlayerBars, VolumeKnobAndSteps) {
    EXPECT_EQ(VolumeKnobAt(0), EmptyBar);
    EXPECT_EQ(VolumePercent(VolumeKnobAt(0)), 0);
    EXPECT_EQ(VolumePercent(VolumeKnobAt(500)), 100);
    EXPECT_EQ(VolumeKnobAt(66), (BarKnob{69, 60}));
    EXPECT_EQ(VolumePercent(VolumeKnobAt(66)), 50);
    // Ten steps up from nothing reach 100 percent; each moves the knob 12 pixels.
    BarKnob knob = VolumeKnobAt(0);
    std::vector<int> percents;
    for (int step = 0; step < 10; ++step) {
        knob = VolumeKnobAt(VolumeUpPixel(knob.filledWidth));
        percents.push_back(VolumePercent(knob));
    }
    EXPECT_EQ(percents, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    knob = VolumeKnobAt(VolumeDownPixel(knob.filledWidth));
    EXPECT_EQ(VolumePercent(knob), 90);
}

TEST(PlayerBars, JumpToTime) {
    struct Case {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"1:30", 90}, {"1:75", 135}, {"90", 5400}, {"0:00", 0},       {"-1:30", 110},    {"-0:30", 170},
        {"", 200},    {"abc", 0},    {"-", 200},   {"1:02:05", 3725}, {"-0:01:00", 140}, {" 2:5", 125},
    };
    for (const Case& c : cases) EXPECT_EQ(JumpToTimeSeconds(c.text, 200), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace sv
