/*
 * Walks the program's text tables and joins one entry per section and key into a single string.
 */
#include "MarkerLanguage.h"

#include <set>
#include <utility>

#include "platform/gui/QtText.h"

namespace sv::test {

QString Marked(const TextKey& text) {
    // One arg() call takes all three values in a single pass, so a %1 inside the English text
    // survives; chained calls would fill it.
    return QStringLiteral("[[%1/%2]] %3")
        .arg(platform::toQString(std::string(text.section)), platform::toQString(std::string(text.key)),
             platform::toQString(std::string(text.english)))
        .trimmed();  // as the lookup reads it back
}

std::string MarkerLanguageFile() {
    std::string file;
    std::set<std::pair<std::string_view, std::string_view>> written;
    for (const TextKey& text : AllTextKeys()) {
        // A text without English is skipped before its key is recorded, so a later entry of the
        // same key can still supply one.
        if (text.english.empty() || !written.insert({text.section, text.key}).second)
            continue;
        file += "[" + std::string(text.section) + "]\n" + std::string(text.key) + "=" +
                platform::toStdString(Marked(text)) + "\n";
    }
    return file;
}

}  // namespace sv::test
