// The options window's language list: filled at start-up, where the stored
// language is applied first, and the switch from the list or the menu.
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <strings.h>
#include <algorithm>
#include <filesystem>

#include "lang/Lang.h"
#include "lang/LocalizedMessage.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/Options.h"

namespace sv {

namespace {

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

int IndexIgnoringCase(const QComboBox& list, const std::string& name) {
    for (int i = 0; i < list.count(); ++i)
        if (strcasecmp(platform::toStdString(list.itemText(i)).c_str(), name.c_str()) == 0)
            return i;
    return -1;
}

}  // namespace

void TfrmOptions::FillLanguageList() {
    std::vector<std::string> names = std::move(LanguageNames);
    LanguageNames.clear();
    languageFilesFound_ = !names.empty();
    QSignalBlocker quiet(cbLanguages);
    cbLanguages->clear();
    if (names.empty()) {
        cbLanguages->addItem(QStringLiteral("English"));
        cbLanguages->setCurrentIndex(0);
        MainWindow().LoadLanguage(std::string(NoLanguageFile));
        return;
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    for (const std::string& name : names) cbLanguages->addItem(platform::toQString(name));
    const std::string stored = readChosenLanguage(*RegIni);
    const int index = IndexIgnoringCase(*cbLanguages, stored);
    cbLanguages->setCurrentIndex(index);
    // Only a name found in the folder becomes a path: a stored "../x" names no language.
    if (index < 0) {
        MainWindow().LoadLanguage(std::string(NoLanguageFile));
        return;
    }
    appliedLanguage_ = names[static_cast<size_t>(index)];
    MainWindow().LoadLanguage(languageFilePath(AppFolder, appliedLanguage_));
    MainWindow().CheckLanguageItem(appliedLanguage_);
}

void TfrmOptions::SelectLanguage(const std::string& name) {
    QSignalBlocker quiet(cbLanguages);
    cbLanguages->setCurrentIndex(IndexIgnoringCase(*cbLanguages, name));
}

std::string TfrmOptions::LanguageChoice() const {
    return cbLanguages->currentIndex() < 0 ? std::string()
                                           : platform::toStdString(cbLanguages->currentText());
}

void TfrmOptions::cbLanguagesChange() {
    if (languageFilesFound_) {
        const std::string name = LanguageChoice();
        const std::string path = languageFilePath(AppFolder, name);
        if (!name.empty() && IsRegularFile(path)) {
            MainWindow().LoadLanguage(path);
            appliedLanguage_ = name;
            ListView->setCurrentRow(0);
        } else {
            const LocalizedMessage message =
                localizeMessage(MessageKind::Error, texts::LanguageFileNotFound, {}, path);
            platform::ShowError(this, platform::toQString(message.caption),
                                platform::toQString(message.text));
            // The list and the menu stay on the language the windows show.
            SelectLanguage(appliedLanguage_);
        }
        MainWindow().CheckLanguageItem(appliedLanguage_);
    }
    MainWindow().RestoreAfterLanguageSwitch();
    // The drop-down lists of the options pages keep their choices: the
    // language pass replaces their entries' texts in place.
}

}  // namespace sv
