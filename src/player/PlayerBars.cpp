#include "player/PlayerBars.h"

#include <cctype>
#include <climits>
#include <vector>

namespace sv {

namespace {

constexpr int PositionFrame = 6;
constexpr int VolumeKnobRange = VolumeBarWidth - 10;

int64_t Divided(int64_t value, int divisor) {
    return divisor > 0 ? value / divisor : 0;
}

// Reads "%d:%d[:%d]" as scanf does: each field an optional sign and digits,
// reading ending at the first field that is not a number.
std::vector<int64_t> TimeFields(std::string_view text) {
    std::vector<int64_t> fields;
    size_t at = 0;
    while (fields.size() < 3) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            negative = text[at++] == '-';
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            break;
        int64_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (value < INT32_MAX)
                value = value * 10 + (text[at] - '0');
            ++at;
        }
        fields.push_back(negative ? -value : value);
        if (at >= text.size() || text[at] != ':')
            break;
        ++at;
    }
    return fields;
}

}  // namespace

std::optional<BarKnob> PositionKnobAt(int x, int barWidth) {
    const int most = barWidth - PositionFrame;
    if (x <= 8)
        return EmptyBar;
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

int VolumePercent(const BarKnob& knob) {
    return knob.knobLeft * 100 / VolumeKnobRange;
}

int WinampVolumeByte(int percent) {
    return (255 * percent + 99) / 100;
}

int VolumeDownPixel(int filledWidth) {
    return filledWidth - 15;
}

int VolumeUpPixel(int filledWidth) {
    return (filledWidth < 6 ? 10 : filledWidth) + 9;
}

int64_t JumpToTimeSeconds(std::string_view text, int64_t length) {
    const std::vector<int64_t> fields = TimeFields(text);
    // Three fields are hours, minutes and seconds, the form the position label
    // shows with hours; otherwise minutes and seconds.
    const int64_t lead = fields.empty() ? 0 : fields[0] * (fields.size() == 3 ? 3600 : 60);
    int64_t rest = 0;
    if (fields.size() == 3)
        rest = fields[1] * 60 + fields[2];
    else if (fields.size() == 2)
        rest = fields[1];
    const bool fromStart = !text.empty() && text.front() != '-';
    return fromStart ? lead + rest : length + lead - rest;
}

}  // namespace sv
