#pragma once
// Pixels and values of the player panel's position and volume bars, and the
// times typed into Jump to time. The widgets only draw what these say.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sv {

// The filled part's width and the knob's left edge of a bar.
struct BarKnob {
    int filledWidth = 2;
    int knobLeft = 1;
    friend bool operator==(const BarKnob&, const BarKnob&) = default;
};
inline constexpr BarKnob EmptyBar{};

// The position knob for pixel offset x on a bar `barWidth` wide; nothing
// changes at exactly two pixels before the end.
std::optional<BarKnob> PositionKnobAt(int x, int barWidth);
// The pixel offset that shows `position` of `length` seconds (length > 0).
int PositionKnobPixel(int64_t position, int64_t length, int barWidth);
// Seconds under the knob while it is dragged, and the second a release seeks to;
// `grab` is the mouse x plus the knob's left at the press.
int64_t DragSeconds(int64_t length, int knobLeft, int grab, int barWidth);
int64_t SeekSeconds(int64_t length, int knobLeft, int grab, int barWidth);

// The volume bar's filled part is at most this wide.
inline constexpr int VolumeBarWidth = 130;
BarKnob VolumeKnobAt(int x);
// 0 to 100 from the knob's place.
int VolumePercent(const BarKnob& knob);
// The pixel offsets of a step down and a step up (10 percent each).
int VolumeDownPixel(int filledWidth);
int VolumeUpPixel(int filledWidth);

// The position Jump to time moves to, in seconds: "m:s" (a lone number is
// minutes), "h:m:s", from the end of a track `length` seconds long when the
// text starts with "-" or is empty. Not range-checked.
int64_t JumpToTimeSeconds(std::string_view text, int64_t length);

}  // namespace sv
