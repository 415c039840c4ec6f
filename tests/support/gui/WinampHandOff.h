#pragma once
// Files handed to Winamp, read back instead of played: its program is a file
// of the test's home that is never started, and the hand-off list the program
// wrote names what went.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TempTree.h"
#include "platform/SafeFile.h"
#include "player/gui/SendToPlayer.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv::test {

class WinampHandOff {
  public:
    explicit WinampHandOff(const TempTree& tree) {
        const std::string program = tree.file("bin/winamp", "#!/bin/sh\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        writeSettingText(*RegIni, Setting::GeneralWinAmp, program);
        LaunchProgram = [this](const std::string&, const std::vector<std::string>&) {
            ++starts;
            return true;
        };
    }
    ~WinampHandOff() { LaunchProgram = nullptr; }
    WinampHandOff(const WinampHandOff&) = delete;
    WinampHandOff& operator=(const WinampHandOff&) = delete;

    // The files of the list last handed over, in its order; none before the first.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        if (starts == 0)
            return files;
        std::istringstream lines(platform::readWholeFile(DataFolder + "winamppls.m3u"));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line.front() != '#')
                files.push_back(line);
        }
        return files;
    }

    int starts = 0;
};

}  // namespace sv::test
