/*
 * Scans one folder, without descending into subfolders, and turns its matching file names into a
 * sorted list.
 */
#include "app/LanguageFiles.h"

#include "formats/dispatch/FileDispatch.h"

#include <strings.h>
#include <algorithm>
#include <filesystem>

namespace sv {

std::vector<std::string> ListLanguageNames(const std::string& languagesFolder) {
    constexpr std::string_view extension = ".lng";
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep a failed open or step from throwing; the loop ends and names
    // already found are kept.
    for (std::filesystem::directory_iterator it(languagesFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (!it->is_regular_file(error) || file.size() <= extension.size() ||
            LowerCaseExtension(file) != extension)
            continue;
        // "German.lng" has 10 characters, less 4 leaves "German".
        names.push_back(file.substr(0, file.size() - extension.size()));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

}  // namespace sv
