/*
 * Decides from the command line and the start-up option which catalog to open, or whether to offer
 * a new one. Both functions only look at the first argument, and a catalog named there overrules
 * the option.
 */
#include "app/StartupCatalog.h"

#include "catalog/CatalogFile.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/Paths.h"

#include <filesystem>

namespace sv {

namespace {

bool HasCatalogExtension(const std::string& path) {
    return LowerCaseExtension(path) == CatalogFileExtension;
}

}  // namespace

std::optional<std::string> ChooseStartupCatalog(const StartupChoice& choice) {
    if (!choice.arguments.empty() && HasCatalogExtension(choice.arguments.front())) {
        const std::string& argument = choice.arguments.front();
        if (platform::isAbsolutePath(argument))
            return argument;
        // Resolved as text, without asking the disk: "../a.svl" in "/home/u" gives "/home/a.svl".
        return (std::filesystem::path(choice.currentFolder) / argument).lexically_normal().string();
    }
    // With an error argument, a recent path that cannot be checked counts as missing instead of
    // throwing.
    std::error_code error;
    if (choice.onStartup == OpenLastCatalogAtStartup && choice.recent != NoRecentCatalog &&
        std::filesystem::is_regular_file(choice.recent, error))
        return choice.recent;
    return std::nullopt;
}

bool ShowsNewCatalogAtStartup(const StartupChoice& choice) {
    return choice.onStartup == ShowNewCatalogAtStartup &&
           (choice.arguments.empty() || !HasCatalogExtension(choice.arguments.front()));
}

}  // namespace sv
