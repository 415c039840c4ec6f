/*
 * Converts between mouse pixels, knob places and values for two bars, and turns a typed time into
 * a position. The functions keep no state: a pixel gives a BarKnob, and the knob's left edge in
 * turn gives a percentage or a second.
 */
#include "player/PlayerBars.h"

#include "platform/Duration.h"

namespace sv {

namespace {

constexpr int PositionFrame = 6;
constexpr int VolumeKnobRange = VolumeBarWidth - 10;

// A bar of 18 pixels or less gives DragSeconds a divisor of zero or below; the answer is then 0
// instead of a division by zero.
int64_t Divided(int64_t value, int divisor) {
    return divisor > 0 ? value / divisor : 0;
}

}  // namespace

std::optional<BarKnob> PositionKnobAt(int x, int barWidth) {
    const int most = barWidth - PositionFrame;
    if (x <= 8)
        return EmptyBar;
    // On a bar 200 wide `most` is 194: x = 100 gives filled 104 and knob 92, x = 192 gives
    // nothing, and x = 193 gives 194 and 183.
    if (x < most - 2)
        return BarKnob{x + 4, x - 8};
    if (x > most - 2)
        return BarKnob{most, most - 11};
    return std::nullopt;
}

int PositionKnobPixel(int64_t position, int64_t length, int barWidth) {
    return length == 0 ? 0 : static_cast<int>(position * (barWidth - 14) / length + 8);
}

int64_t DragSeconds(int64_t length, int knobLeft, int grab, int barWidth) {
    return Divided(length * knobLeft - grab, barWidth - 18);
}

int64_t SeekSeconds(int64_t length, int knobLeft, int grab, int barWidth) {
    return DragSeconds(length, knobLeft, grab, barWidth) + 1;
}

BarKnob VolumeKnobAt(int x) {
    if (x <= 6)
        return EmptyBar;
    if (x < VolumeBarWidth - 4)
        return {x + 3, x - 6};
    return {VolumeBarWidth, VolumeBarWidth - 10};
}

// The knob's left edge runs from 1 on an empty bar, which integer division makes 0, to 120 on a
// full one, which makes 100.
int VolumePercent(const BarKnob& knob) {
    return knob.knobLeft * 100 / VolumeKnobRange;
}

int VolumeDownPixel(int filledWidth) {
    return filledWidth - 15;
}

// Fed back into VolumeKnobAt, a filled width of 100 becomes 109 + 3 = 112 going up and 85 + 3 = 88
// going down: 12 of the 120 pixels each way. An empty bar counts as 10 wide, so its first step
// puts the knob at 13, which is 10 percent.
int VolumeUpPixel(int filledWidth) {
    return (filledWidth < 6 ? 10 : filledWidth) + 9;
}

int64_t JumpToTimeSeconds(std::string_view text, int64_t length) {
    // A leading "-" counts the rest of the text back from the end.
    if (!text.empty() && text.front() != '-')
        return platform::readLenientDuration(text);
    // Empty text is passed on whole because substr(1) would throw on it.
    return length - platform::readLenientDuration(text.substr(text.empty() ? 0 : 1));
}

}  // namespace sv
