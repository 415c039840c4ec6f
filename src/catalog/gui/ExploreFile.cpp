/*
 * Shows a file in its folder, trying the desktop's file manager first and a plain folder window
 * second.
 */
#include "catalog/gui/ExploreFile.h"

#include <filesystem>

#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/TextFormat.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

void ReportNotFound(QWidget* owner, const std::string& path) {
    platform::ShowError(owner, platform::toQString(ProductTitle),
                        platform::toQString(FormatText(texts::FileNotFound, {path})));
}

}  // namespace

void ExploreFile(QWidget* owner, const std::string& path) {
    // With an error code the test does not throw; a path that cannot be examined counts as missing
    // and is reported.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        ReportNotFound(owner, path);
        return;
    }
    if (platform::AskFileManager(platform::FileManagerRequest::ShowItem, platform::toQString(path)))
        return;
    // If the browser fails to start, the same message names the browser in place of the file.
    platform::OpenFolder(
        owner, platform::toQString(platform::extractFilePath(path)),
        [owner](const QString& browser) { ReportNotFound(owner, platform::toStdString(browser)); });
}

}  // namespace sv
