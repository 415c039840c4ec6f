/*
 * Computes the freedb disc id from the track starts and the lead-out and formats the query command
 * around it. BuildQueryArguments takes the id first and gives nothing when ComputeDiscID refuses
 * the TOC.
 */
#include "cddb/DiscId.h"

#include <cstdio>

namespace sv {

int DigitSum(int n) {
    int sum = 0;
    for (; n > 0; n /= 10) sum += n % 10;
    return sum;
}

std::optional<uint32_t> ComputeDiscID(const TCdToc& toc) {
    const int count = toc.TrackCount;
    if (count == 0 || count > kMaxTracks)
        return std::nullopt;
    const int playingSeconds = WholeSeconds(toc.LeadOut) - WholeSeconds(toc.Tracks[0]);
    if (playingSeconds < 0)
        return std::nullopt;
    // Tracks starting at 2 and 100 seconds with the lead-out at 200 give digit sums 2 + 1 = 3, 198
    // playing seconds and 2 tracks, so the id is 0300c602.
    uint32_t sum = 0;
    for (int i = 0; i < count; ++i) sum += static_cast<uint32_t>(DigitSum(WholeSeconds(toc.Tracks[i])));
    // At most 255 minutes fit a position, so the seconds never reach the top byte.
    return (sum % 255) << 24 | static_cast<uint32_t>(playingSeconds) << 8 | static_cast<uint32_t>(count);
}

std::string DiscIdText(uint32_t id) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", id);
    return text;
}

std::optional<std::string> BuildQueryArguments(const TCdToc& toc) {
    const auto id = ComputeDiscID(toc);
    if (!id)
        return std::nullopt;
    std::string command = "cddb query " + DiscIdText(*id) + ' ' + std::to_string(toc.TrackCount);
    for (int i = 0; i < toc.TrackCount; ++i) command += ' ' + std::to_string(FrameOffset(toc.Tracks[i]));
    command += ' ' + std::to_string(WholeSeconds(toc.LeadOut));
    return command;
}

}  // namespace sv
