// Applying a language to every window: each switch between two complete
// language files must stay under 100 ms, under Xvfb without the desktop's
// accessibility and with an assistive client connected as a screen reader is,
// which hears of every caption that changes.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "AssistiveClient.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "lang/EnglishTemplate.h"

namespace fs = std::filesystem;

namespace {

constexpr int Switches = 20;
constexpr double AllowedMilliseconds = 100.0;
constexpr char SwitchArgument[] = "--switch";

// In a process of its own: the main window shown, then the switches.
int SwitchInWindow(int argc, char** argv, bench::Reader reader) {
    const fs::path root = bench::MakeProgramHome("language");
    const fs::path languages = root / "app" / "Languages";
    const std::string english = sv::EnglishLanguageFile();
    std::ofstream(languages / "English.lng", std::ios::binary) << english;
    // Another language of the same size: every value differs.
    std::string other;
    for (size_t start = 0, end; start < english.size(); start = end + 1) {
        end = english.find('\n', start);
        const std::string line = english.substr(start, end - start);
        other += line + (line.find('=') != std::string::npos ? " *" : "") + "\n";
    }
    std::ofstream(languages / "Other.lng", std::ios::binary) << other;

    // A screen reader runs before the programs it reads.
    std::optional<bench::AssistiveClient> client;
    if (reader == bench::Reader::Client && !client.emplace().listening())
        return 1;
    {
        QApplication app(argc, argv);
        sv::InitMainUnit((root / "app").string(), (root / "config" / "Sonvela.ini").string());
        sv::CreateWindows();
        sv::frmMain->show();
        QApplication::processEvents();
        if (client)
            std::printf("active=%d\n", bench::WaitForAccessibility() ? 1 : 0);

        double worst = 0;
        double total = 0;
        for (int i = 0; i < Switches; ++i) {
            const fs::path file = languages / (i % 2 ? "English.lng" : "Other.lng");
            const double ms = Millis([&] { sv::frmMain->LoadLanguage(file.string()); });
            worst = std::max(worst, ms);
            total += ms;
        }
        std::printf("average=%.6f\nworst=%.6f\n", total / Switches, worst);
        delete sv::frmMain;
        sv::FinalizeMainUnit();
    }
    client.reset();
    fs::remove_all(root);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], SwitchArgument) == 0 && bench::ReaderNamed(argv[2]))
        return SwitchInWindow(argc, argv, *bench::ReaderNamed(argv[2]));
    if (!bench::CanRunWindows())
        return 1;
    bool met = true;
    for (const bench::Reader reader : {bench::Reader::None, bench::Reader::Client}) {
        const char* title = bench::ReaderTitles[static_cast<int>(reader)];
        const auto values = bench::RunWindow(SwitchArgument, reader);
        if (!values || !values->contains("worst") ||
            (reader == bench::Reader::Client && !(values->contains("active") && values->at("active") == 1))) {
            std::printf("FAILED: the language switches %s did not run to their end\n", title);
            met = false;
            continue;
        }
        const bool ok = values->at("worst") <= AllowedMilliseconds;
        std::printf(
            "language pass over every window %s: %.2f ms on average, %.2f ms at worst (%d switches; at most "
            "%.0f ms) %s\n",
            title, values->at("average"), values->at("worst"), Switches, AllowedMilliseconds,
            ok ? "ok" : "MISSED");
        met = met && ok;
    }
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}
