// The local CD database with 50,000 entries (10 categories of 5,000 discs with
// 8 to 20 tracks each), in both layouts: how long indexing the whole tree
// takes, and an exact and a near match against it. Matching reads one line of
// one track index file and then only the candidate entries.
//
// The tree is made in the temporary folder and removed afterwards.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cddb/DiscId.h"
#include "cddb/LocalDiscDatabase.h"

namespace fs = std::filesystem;

namespace {

constexpr int Categories = 10;
// Changing either count also means changing the "50,000 entries" text that runLayout prints.
constexpr int DiscsPerCategory = 5000;

sv::TCDInfo randomDisc(std::mt19937& random, int number) {
    sv::TCDInfo info;
    const int tracks = 8 + static_cast<int>(random() % 13);
    int frame = 150;
    info.Toc.TrackCount = static_cast<uint8_t>(tracks);
    // One turn more than there are tracks: the extra one fills the lead-out. Positions are split
    // at 75 frames a second and 4500 a minute, so frame 10000 becomes 2:13:25. Even 20 tracks of
    // the greatest length end near minute 120, which fits uint8_t.
    for (int t = 0; t <= tracks; ++t) {
        sv::TCdTocTrack& at = t < tracks ? info.Toc.Tracks[t] : info.Toc.LeadOut;
        at = {static_cast<uint8_t>(frame / 4500), static_cast<uint8_t>(frame / 75 % 60),
              static_cast<uint8_t>(frame % 75), t < tracks};
        frame += 9000 + static_cast<int>(random() % 18000);
    }
    // Needs the finished table of contents, lead-out included, and dereferences the result
    // unchecked.
    info.DiscID = sv::DiscIdText(*sv::ComputeDiscID(info.Toc));
    info.DiscArtist = "Artist " + std::to_string(number);
    info.DiscTitle = "Album " + std::to_string(number);
    for (int t = 0; t < tracks; ++t) info.TrackTitles[t] = "Track " + std::to_string(t + 1);
    return info;
}

std::string entryText(const sv::TCDInfo& info) {
    sv::TEntryArray lines;
    sv::CreateCDDBString(info, lines, "bench");
    std::string text;
    // The first empty line ends the entry; whatever follows it in the array is dropped.
    for (const auto& line : lines) {
        if (line.empty())
            break;
        text += line + "\n";
    }
    return text;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void runLayout(bool windows, const fs::path& root) {
    // The fixed seed gives both layouts the same discs, so their figures can be compared.
    std::mt19937 random(7);
    std::vector<sv::TCDInfo> probes;
    for (int c = 0; c < Categories; ++c) {
        const fs::path folder = root / ("cat" + std::to_string(c));
        fs::create_directories(folder);
        std::vector<std::string> ranges(16);
        for (int d = 0; d < DiscsPerCategory; ++d) {
            sv::TCDInfo info = randomDisc(random, c * DiscsPerCategory + d);
            const std::string text = entryText(info);
            // The Windows layout gathers entries by the first hex digit of the disc id, each under
            // its own #FILENAME line; an id starting with "a" goes to ranges[10]. The other layout
            // writes one file per disc, named by its id.
            if (windows)
                ranges[std::stoi(info.DiscID.substr(0, 1), nullptr, 16)] +=
                    "#FILENAME=" + info.DiscID + "\n" + text;
            else
                std::ofstream(folder / info.DiscID, std::ios::binary) << text;
            // The middle disc of each category, number 2500, becomes a probe, which makes ten. Its
            // category is set only after the entry text was built.
            if (d == DiscsPerCategory / 2) {
                info.Category = "cat" + std::to_string(c);
                probes.push_back(info);
            }
        }
        if (windows)
            for (int r = 0; r < 16; ++r) {
                // Digit 10 gives "a0toaf": six characters and the terminator fit the buffer.
                char name[8];
                std::snprintf(name, sizeof name, "%x0to%xf", r, r);
                std::ofstream(folder / name, std::ios::binary) << ranges[r];
            }
    }

    sv::TLocalCDDB database(root.string());
    database.SetTolerance(0.65, 2.05, 0.85);
    database.WindowsFormat = windows;
    auto start = std::chrono::steady_clock::now();
    database.IndexDatabase();
    std::printf("%-8s index 50,000 entries: %.2f s\n", windows ? "windows" : "unix", secondsSince(start));

    sv::TLocalMatchArray matches;
    start = std::chrono::steady_clock::now();
    int result = 0;
    // Only a return of 0 counts here, while the near match below accepts any result that is not
    // negative.
    for (const auto& probe : probes) result += database.FindMatches(probe, matches) == 0;
    std::printf("%-8s exact match: %.2f ms each (%d of %zu found)\n", windows ? "windows" : "unix",
                secondsSince(start) * 1000 / probes.size(), result, probes.size());

    // The last track a few frames longer: another disc id, found by tolerance.
    start = std::chrono::steady_clock::now();
    result = 0;
    // Taken by value, so the changes stay out of probes.
    for (auto probe : probes) {
        sv::TCdTocTrack& last = probe.Toc.Tracks[probe.Toc.TrackCount - 1];
        // Moves the start of the last track by five frames without leaving 0 to 74, so seconds
        // need no carry: 69 becomes 74, 70 becomes 65.
        last.Frame = static_cast<uint8_t>(last.Frame < 70 ? last.Frame + 5 : last.Frame - 5);
        probe.DiscID = sv::DiscIdText(*sv::ComputeDiscID(probe.Toc));
        probe.Category.clear();
        result += database.FindMatches(probe, matches) >= 0;
    }
    std::printf("%-8s near match: %.2f ms each (%d of %zu found)\n", windows ? "windows" : "unix",
                secondsSince(start) * 1000 / probes.size(), result, probes.size());
}

}  // namespace

int main() {
    for (const bool windows : {false, true}) {
        std::string pattern = (fs::temp_directory_path() / "sonvela-localcddb-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on pattern names the new folder.
        if (!::mkdtemp(pattern.data()))
            return 1;
        runLayout(windows, pattern);
        fs::remove_all(pattern);
    }
    // The exit code does not depend on the times or the matches found; those are only printed.
    return 0;
}
