/*
 * Holds the current language file behind one atomic shared pointer and sends each text lookup to
 * it. A language change swaps in a new object and leaves the old one as it was, so lookups on
 * other threads go on undisturbed.
 */
#include "lang/Lang.h"

#include "platform/Paths.h"

#include <atomic>

namespace sv {
namespace {

constexpr std::string_view LanguagesFolderName = "Languages/";
constexpr std::string_view LanguageFileExtension = ".lng";

std::atomic<std::shared_ptr<const LanguageFile>>& currentLanguageFile() {
    static std::atomic<std::shared_ptr<const LanguageFile>> current{
        std::make_shared<const LanguageFile>(std::string(NoLanguageFile))};
    return current;
}

}  // namespace

std::shared_ptr<const LanguageFile> LangIni() {
    return currentLanguageFile().load();
}

void setLangIni(std::string path) {
    // This only stores the path. The file is opened at the first lookup, so a missing one shows as
    // default texts and not as an error here.
    currentLanguageFile().store(std::make_shared<const LanguageFile>(std::move(path)));
}

std::string LangText(std::string_view section, std::string_view key, std::string_view defaultText) {
    // The temporary pointer keeps the file object alive until the text is copied out, even if the
    // language is switched meanwhile.
    return LangIni()->text(section, key, defaultText);
}

std::string languagesFolder(std::string_view appFolder) {
    return platform::includeTrailingPathDelimiter(appFolder) + std::string(LanguagesFolderName);
}

std::string languageFilePath(std::string_view appFolder, std::string_view languageName) {
    // With "/opt/app/" and "English" this gives "/opt/app/Languages/English.lng".
    return languagesFolder(appFolder) + std::string(languageName) + std::string(LanguageFileExtension);
}

}  // namespace sv
