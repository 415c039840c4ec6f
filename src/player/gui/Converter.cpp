/*
 * Hands a list of files to the external converter by way of two files: the list itself and an INI
 * file that tells the converter where the list is and how to convert. SendToConverter first makes
 * sure there is a settings file or a program on PATH, then drops missing files, finds the program,
 * places the list, saves the settings and launches. The launch comes last because the converter
 * depends on both files being complete. Failures inside that sequence end in an error box, not in
 * an exception to the caller.
 */
#include "player/gui/Converter.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>

#include "catalog/WebLinks.h"
#include "catalog/gui/About.h"
#include "lang/TextKeys.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "player/ConvertList.h"
#include "player/HandOff.h"
#include "player/gui/SendToPlayer.h"

namespace sv {

namespace {

using platform::toQString;
using platform::toStdString;

constexpr char ConverterProgramName[] = "ravelune";

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error code overload makes an unreadable path count as absent instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

QString Caption() {
    return toQString(ProductTitle);
}

// Writes the list; true when the file is there afterwards.
bool SaveListAt(const std::string& path, const std::string& text) {
    try {
        platform::writeFileAtomically(path, text);
    } catch (const std::exception&) {
        // A failed write is an ordinary result here: PlaceList goes on to its next folder.
        return false;
    }
    return FileExists(path);
}

void OfferDownload(QWidget* owner) {
    const QString question = toQString(Text(texts::ConverterMissing));
    if (!platform::AskYesNo(owner, Caption(), question, platform::MessageIcon::Question))
        return;
    // The About window may not exist yet; the built-in version then stands in for the one it
    // shows.
    const std::string version = frmAbout ? toStdString(frmAbout->Version()) : std::string(ProductVersion);
    platform::OpenUrl(toQString(WebSitePage(ProductWebSite, "DownloadConverter", version)));
}

// The list's place: the data home, the program's folder, the temporary
// folder, else where the user says. Empty when it could be placed nowhere.
std::string PlaceList(const std::string& text, const std::string& program, QWidget* owner) {
    const std::string places[] = {
        platform::includeTrailingPathDelimiter(platform::xdgDataHome()) + ConvertListName,
        platform::extractFilePath(program) + ConvertListName,
        platform::includeTrailingPathDelimiter(toStdString(QDir::tempPath())) + ConvertListName,
    };
    // The first folder that accepts the list wins, so the later ones are tried only after a failed
    // write.
    for (const std::string& place : places)
        if (!program.empty() && SaveListAt(place, text))
            return place;
    platform::ShowInformation(owner, toQString(Text(texts::ConvertingFilesCaption)),
                              toQString(Text(texts::ConverterListFile)));
    const auto choice = platform::ChooseSaveFile(
        owner, {.title = {}, .filter = QStringLiteral("All Files [*.*]|*.*"), .startPath = {}});
    // A cancelled choice ends the hand-off: the converter must not start on an old list.
    if (!choice || choice->paths.isEmpty())
        return {};
    const std::string chosen = toStdString(choice->paths.first());
    try {
        // The user picked this place, so a failure is shown and ends the attempt, where the
        // folders above are passed over silently.
        platform::writeFileAtomically(chosen, text);
    } catch (const std::exception& error) {
        platform::ShowError(owner, Caption(), toQString(error.what()));
        return {};
    }
    return chosen;
}

}  // namespace

std::string ConverterSettingsFile() {
    return platform::includeTrailingPathDelimiter(platform::xdgConfigHome()) + ConverterSection + "/" +
           ConverterSection + ".ini";
}

void SendToConverter(const std::string& list, int formatIndex, QWidget* owner) {
    const std::string settingsPath = ConverterSettingsFile();
    const bool hasSettings = FileExists(settingsPath);
    const std::string onPath =
        toStdString(QStandardPaths::findExecutable(QString::fromLatin1(ConverterProgramName)));
    // Either sign is enough to go on: a settings file may name a program that is not on PATH, and
    // a program on PATH may not have written settings yet.
    if (!hasSettings && onPath.empty()) {
        OfferDownload(owner);
        return;
    }
    const ConvertList converted = BuildConvertList(SplitFileList(list), FileExists);
    // Missing files bring a warning but do not stop the rest; the hand-off ends below if none of
    // the files exists.
    if (!converted.missing.empty()) {
        std::string text = Text(texts::FilesDoNotExist) + "\n";
        for (const std::string& path : converted.missing) text += "\n" + path;
        platform::ShowWarning(owner, Caption(), toQString(text));
    }
    if (converted.existing == 0)
        return;

    const ConverterOptions options = CurrentConverterOptions ? CurrentConverterOptions() : ConverterOptions{};
    try {
        // Loading the existing file first keeps the converter's other settings when it is saved
        // again; without one, an empty set is the start.
        platform::IniFile settings =
            hasSettings ? platform::IniFile::load(settingsPath) : platform::IniFile{};
        settings.writeString(ConverterSection, "SVConvertHidden", options.hiddenMode ? "1" : "0");
        settings.writeString(ConverterSection, "SVConvertFromCatalog", "1");
        // A program named in the settings takes precedence over the one found on PATH.
        std::string program = settings.readString(ConverterSection, "ProgramPath", "");
        if (program.empty())
            program = onPath;
        // This is reached only with a settings file present, since without one the check at the
        // top requires a program on PATH. Its folder therefore exists already, and the save below
        // need not create it.
        if (program.empty()) {
            // The settings name no program and none is on PATH: the user shows its folder.
            const auto folder =
                platform::ChooseFolder(owner, toQString(Text(texts::ConverterFolder)), QDir::homePath());
            // Cancelling leaves the settings file as it was, because the values set so far are
            // only in memory.
            if (!folder)
                return;
            const std::string dir = platform::includeTrailingPathDelimiter(toStdString(*folder));
            platform::writeFileAtomically(dir + ConverterRecentList, converted.text);
            settings.save(settingsPath);
            LaunchDetached(dir + ConverterProgramName, {});
            return;
        }
        // An empty folder stands for writing each result beside its source; a path left over from
        // an earlier run must be overwritten with it.
        settings.writeString(ConverterSection, "SVConvertOutputDir",
                             options.outputSameAsSource ? std::string() : options.outputPath);
        settings.writeString(ConverterSection, "SVConvertOutputFormat", ConvertFormatText(formatIndex));
        const std::string listPath = PlaceList(converted.text, program, owner);
        // With no list in place the settings are not saved and the converter is not started.
        if (listPath.empty())
            return;
        settings.writeString(ConverterSection, "SVConvertListFileName", listPath);
        // On a first run the settings folder may not exist, and saving into it would fail.
        std::filesystem::create_directories(platform::extractFilePath(settingsPath));
        settings.save(settingsPath);
        // Started after the save, so that it finds the new list path and format.
        LaunchDetached(program, {});
    } catch (const std::exception& error) {
        platform::ShowError(owner, Caption(), toQString(error.what()));
    }
}

}  // namespace sv
