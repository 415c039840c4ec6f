/*
 * Names the download folder and splits a version file into its first line, which decides the
 * verdict, and the notes after it.
 */
#include "catalog/UpdateCheck.h"

#include "platform/Paths.h"

namespace sv {

std::string UpdateDownloadFolder() {
    return platform::xdgDataHome() + "/Korvane/";
}

UpdateEvaluation EvaluateVersionFile(const std::string& text, const std::string& currentVersion) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // "4.6\r\nFaster\n" gives "4.6" and "Faster": the final line break adds no empty line, but
        // blank lines in between are kept.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    UpdateEvaluation evaluation;
    // The verdict is still EmptyFile here, its default.
    if (lines.empty())
        return evaluation;
    evaluation.newVersion = lines.front();
    evaluation.verdict =
        lines.front() == currentVersion ? UpdateVerdict::SameVersion : UpdateVerdict::NewVersion;
    evaluation.whatsNew.assign(lines.begin() + 1, lines.end());
    return evaluation;
}

}  // namespace sv
