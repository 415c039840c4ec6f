#pragma once
// The underlined letters a person sees in a window, read from what the
// window shows, and the letters shown twice.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/MnemonicChoice.h"
#include "platform/gui/Mnemonics.h"

namespace sv::test {

struct ShownLetter {
    QChar letter;         // null for a caption shown without one
    QString text;         // the caption as it reads
    QString marked;       // the caption as the control holds it, with its marker
    std::string caption;  // where it is: the component and its caption
};

inline void AddShownLetter(const QObject* holder, const QString& caption, std::vector<ShownLetter>& letters) {
    const QString text = platform::WithoutMnemonic(caption);
    letters.push_back({platform::MnemonicLetter(caption), text, caption,
                       holder->objectName().toStdString() + " '" + text.toStdString() + "'"});
}

// Whether a label's letter can move the focus to `box`, as Qt's label does.
inline bool TakesFocus(const QWidget* box) {
    return box->focusPolicy() != Qt::NoFocus;
}

// The captions of the window's menu titles, buttons, box labels, group boxes
// and tabs shown now, with their letters; a label names a box shown with it
// that can take the focus.
inline std::vector<ShownLetter> LettersShown(const QWidget* window) {
    std::vector<ShownLetter> letters;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible() || platform::ShowsData(widget))
            continue;
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* title : bar->actions())
                if (title->isVisible())
                    AddShownLetter(title, title->text(), letters);
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab))
                    AddShownLetter(tabs, tabs->tabText(tab), letters);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // A tool bar's button is its command, whose letter is in its menu.
            const auto* tool = qobject_cast<const QToolButton*>(button);
            if (!button->text().isEmpty() && !(tool && tool->defaultAction()))
                AddShownLetter(button, button->text(), letters);
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->buddy() && label->buddy()->isVisible() && TakesFocus(label->buddy()))
                AddShownLetter(label, label->text(), letters);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            AddShownLetter(group, group->title(), letters);
        }
    }
    return letters;
}

// Each label shown with a letter whose box is hidden or takes no focus: the
// letter goes nowhere.
inline std::vector<std::string> LettersGoingNowhere(const QWidget* window) {
    std::vector<std::string> nowhere;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window && label->isVisible() && label->buddy() &&
            !platform::MnemonicLetter(label->text()).isNull() &&
            !(label->buddy()->isVisible() && TakesFocus(label->buddy())))
            nowhere.push_back(label->objectName().toStdString() + " '" +
                              platform::WithoutMnemonic(label->text()).toStdString() +
                              "' underlines a letter for " + label->buddy()->objectName().toStdString() +
                              ", which takes no focus");
    return nowhere;
}

// The captions of a menu's items shown now, with their letters.
inline std::vector<ShownLetter> LettersShown(const QMenu* menu) {
    std::vector<ShownLetter> letters;
    for (const QAction* item : menu->actions())
        if (item->isVisible() && !item->isSeparator())
            AddShownLetter(item, item->text(), letters);
    return letters;
}

// Each letter shown more than once, with the captions that show it.
inline std::vector<std::string> LettersShownTwice(const std::vector<ShownLetter>& letters) {
    std::map<QChar, std::vector<std::string>> byLetter;
    for (const ShownLetter& shown : letters)
        if (!shown.letter.isNull())
            byLetter[shown.letter].push_back(shown.caption);
    std::vector<std::string> twice;
    for (const auto& [letter, captions] : byLetter) {
        if (captions.size() < 2)
            continue;
        std::string line = QString(letter).toStdString() + ":";
        for (const std::string& caption : captions) line += " " + caption;
        twice.push_back(line);
    }
    return twice;
}

// Each caption shown without a letter though one of its own is free: not
// shown by another caption and not in `taken`.
inline std::vector<std::string> LettersLeftFree(const std::vector<ShownLetter>& letters,
                                                const std::set<QChar>& taken) {
    std::set<QChar> used = taken;
    for (const ShownLetter& shown : letters) used.insert(shown.letter);
    std::vector<std::string> left;
    for (const ShownLetter& shown : letters) {
        if (!shown.letter.isNull())
            continue;
        const QString caption = shown.text.section(u'\t', 0, 0);  // a menu item's key is no part of it
        for (const QChar c : caption)
            if (c.isLetterOrNumber() && !used.contains(c.toUpper())) {
                left.push_back(shown.caption + " has no letter, though " + QString(c).toStdString() +
                               " is free");
                break;
            }
    }
    return left;
}

}  // namespace sv::test
