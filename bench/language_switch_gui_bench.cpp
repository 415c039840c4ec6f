// Applying a language to every window: each switch between two complete
// language files must stay under 100 ms.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramHome.h"
#include "app/CreateForms.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "lang/EnglishTemplate.h"

namespace fs = std::filesystem;

namespace {

constexpr int Switches = 20;
constexpr double AllowedMilliseconds = 100.0;

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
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

    QApplication app(argc, argv);
    sv::InitMainUnit((root / "app").string(), (root / "config" / "Sonvela.ini").string());
    sv::CreateForms();

    double worst = 0;
    double total = 0;
    for (int i = 0; i < Switches; ++i) {
        const fs::path file = languages / (i % 2 ? "English.lng" : "Other.lng");
        const auto start = std::chrono::steady_clock::now();
        sv::frmMain->LoadLanguage(file.string());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, ms);
        total += ms;
    }
    delete sv::frmMain;
    sv::FinalizeMainUnit();
    fs::remove_all(root);

    std::printf("language pass over every window: %.2f ms on average, %.2f ms at worst (%d switches)\n",
                total / Switches, worst, Switches);
    if (worst > AllowedMilliseconds) {
        std::printf("FAILED: a pass took more than %.0f ms\n", AllowedMilliseconds);
        return 1;
    }
    return 0;
}
