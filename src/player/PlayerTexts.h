#pragma once
// Texts of the player panel and of the now-playing notification.
#include <cstdint>
#include <string>

namespace sv {

// What the notification says about a file.
struct NowPlayingInfo {
    std::string title{};
    std::string album{};
    std::string year{};
    std::string duration{};
};

// From the file's ID3v2 tag, else its ID3v1 tag, else its name without
// extension; the duration from its MPEG stream.
NowPlayingInfo ReadNowPlaying(const std::string& path);

// The notification's four lines in the alert's markup; empty parts read
// "N/A" and ampersands of the title and album are doubled.
std::string NowPlayingMarkup(const NowPlayingInfo& info);

// The position label's text when an item starts: "00:00/" and the length
// cell, with a leading 0 for lengths below ten minutes ("00:00/03:25").
std::string StartPositionText(const std::string& lengthCell);

// The position label "position/length" in seconds: "h:mm:ss" with hours only
// when there are any (`withHours`), else "mm:ss" with minutes not wrapped;
// with `remaining` the position counts down from the length, led by "-".
std::string PlayerPositionText(int64_t position, int64_t length, bool remaining, bool withHours);

}  // namespace sv
