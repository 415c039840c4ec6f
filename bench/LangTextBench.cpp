// A language switch looks up about 750 texts; this times such passes on a
// language file of realistic size, the first one including the file's parse.
#include "lang/Lang.h"
#include "platform/SafeFile.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The generated file holds 35 x 200 = 7,000 texts, of which one pass asks for 750.
constexpr int Sections = 35;
constexpr int KeysPerSection = 200;
constexpr int LookupsPerPass = 750;
constexpr int Passes = 200;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Neither 35 nor 200 divides the other's cycle early: the pair (section, key) repeats only after
// 1,400 steps, so the 750 lookups of a pass are all different. Step 749 asks for Section14, key
// 150. Each pair exists in the file main() writes, as keys there also run from 1 to 200.
void lookUpOnePass() {
    for (int i = 0; i < LookupsPerPass; ++i)
        sv::LangText("Section" + std::to_string(i % Sections), std::to_string(i % KeysPerSection + 1),
                     "English default text");
}

}  // namespace

int main() {
    // The process id in the name keeps two runs at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("sv-bench-" + std::to_string(::getpid()) + ".lng");
    std::string text;
    for (int s = 0; s < Sections; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 1; k <= KeysPerSection; ++k)
            text +=
                std::to_string(k) + "=Übersetzter Text Nummer " + std::to_string(k) + " mit etwas Länge\r\n";
    }
    sv::platform::writeFileAtomically(path.string(), text);
    // Named before the clock starts; the parse itself falls into the first timed pass.
    sv::setLangIni(path.string());

    auto start = std::chrono::steady_clock::now();
    lookUpOnePass();
    std::printf("first pass (%d lookups, parse of %zu KB): %.2f ms\n", LookupsPerPass, text.size() / 1024,
                millisecondsSince(start));
    start = std::chrono::steady_clock::now();
    for (int p = 0; p < Passes; ++p) lookUpOnePass();
    // Milliseconds over 200 passes and microseconds over 150,000 lookups: 150 ms in total would
    // print as 0.750 ms per pass and 1.00 us per lookup.
    std::printf("later passes: %.3f ms per pass, %.2f us per lookup\n", millisecondsSince(start) / Passes,
                millisecondsSince(start) * 1000 / (Passes * LookupsPerPass));
    std::filesystem::remove(path);
    return 0;
}
