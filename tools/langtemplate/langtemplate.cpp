// Developer tool: writes the English language file from the program's text
// tables, the starting point of every translation.
//   langtemplate FILE     writes FILE (Languages/English.lng of the source tree)
//   langtemplate          prints it
#include <cstdio>
#include <exception>

#include "lang/EnglishTemplate.h"
#include "platform/SafeFile.h"

int main(int argc, char** argv) {
    const std::string file = sv::EnglishLanguageFile();
    if (argc < 2) {
        std::fwrite(file.data(), 1, file.size(), stdout);
        return 0;
    }
    try {
        sv::platform::writeFileAtomically(argv[1], file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "langtemplate: %s\n", error.what());
        return 1;
    }
    return 0;
}
