/*
 * Pushes lyrics state into borrowed widgets whose pointers stay null until Attach runs, so the
 * Show methods must come after it, while TakeChange reads only the origin noted before the memo's
 * text changes.
 */
#include "tagedit/gui/TagEditorLyrics.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// A line break counts as two characters, as the lyrics are stored with CR LF.
int LyricsLength(const QString& text) {
    // "a\nb" gives 3 + 1 - 0 = 4, and "a\r\nb" gives 4 + 1 - 1 = 4.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')) - text.count(QStringLiteral("\r\n")));
}

}  // namespace

void TagEditorLyrics::ShowLength(const std::string& text) {
    const std::string word = Text(texts::TagEdit_lblSongText);
    const QString qtext = platform::toQString(text);
    controls_.caption->setText(qtext.isEmpty() ? platform::toQString(word)
                                               : platform::toQString(word) +
                                                     QStringLiteral(" [%1]").arg(LyricsLength(qtext)));
}

void TagEditorLyrics::ShowBareCaption() {
    controls_.caption->setText(platform::toQString(Text(texts::TagEdit_lblSongText)));
}

void TagEditorLyrics::ShowCommands() {
    controls_.openCommand->setEnabled(commandsAvailable_);
    controls_.saveCommand->setEnabled(commandsAvailable_);
    controls_.openButton->setVisible(commandsAvailable_);
    controls_.saveButton->setVisible(commandsAvailable_);
}

bool TagEditorLyrics::TakeChange(bool suppressed) {
    // A refused change leaves the origin as it was. Under suppression only the first change after
    // StartFill gets through, because taking it resets the origin.
    if (suppressed && origin_ != Origin::Fill)
        return false;
    origin_ = Origin::User;
    return true;
}

}  // namespace sv
