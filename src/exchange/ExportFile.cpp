/*
 * Puts export bytes on disk by an atomic write, reached only once the target has passed the check
 * for an existing file, and words grid row numbers for messages.
 */
#include "exchange/ExportFile.h"

#include <unistd.h>

#include <algorithm>

#include "formats/io/FileRewrite.h"
#include "platform/SafeFile.h"

namespace sv {

void RefuseReadOnlyExport(const std::string& path) {
    // A path that names nothing yet skips the check, so a new file can be exported.
    if (::access(path.c_str(), F_OK) == 0)
        RequireWritable(path);
}

void WriteExportFile(const std::string& path, std::string_view bytes) {
    RefuseReadOnlyExport(path);
    platform::writeFileAtomically(path, bytes);
}

std::string NamedRows(const std::vector<int>& rows) {
    constexpr std::size_t Shown = 10;
    std::string text = rows.size() == 1 ? "row " : "rows ";
    const std::size_t named = std::min(rows.size(), Shown);
    for (std::size_t i = 0; i < named; ++i) {
        // Ten rows end in " and " before the tenth; twelve are joined by commas alone and close
        // with " and 2 more".
        if (i > 0)
            text += i + 1 == named && rows.size() <= Shown ? " and " : ", ";
        text += std::to_string(rows[i]);
    }
    if (rows.size() > Shown)
        text += " and " + std::to_string(rows.size() - Shown) + " more";
    return text;
}

}  // namespace sv
