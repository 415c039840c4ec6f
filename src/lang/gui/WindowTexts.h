#pragma once
// A window's step of the language pass as a table: each row gives one component
// of the window its text, either looked up in the current language or copied
// from the caption another component shows at that moment of the pass.
#include <QString>

#include <span>

#include "lang/TextKey.h"

class QObject;
class QWidget;

namespace sv {

enum class TextPlace {
    Caption,  // window title, menu, item, label, button, check box, group box
    Hint,     // tool tip
};

struct TextRow {
    const char* target;  // object name; the window's own name titles the window
    const TextKey* text = nullptr;
    // With no text: the component whose caption is copied; "main:" names an
    // item of the main window.
    const char* source = nullptr;
    TextPlace place = TextPlace::Caption;
};

// Writes the rows in order. A component the window does not hold now (a pop-up
// item built when its menu opens, a command of later work) keeps its text on
// the window, where its builder takes it from (WindowText).
void ApplyTextRows(QWidget* window, std::span<const TextRow> rows);

// Keeps a text on the window for a part it builds when needed (a dialog's title).
void KeepWindowText(QWidget* window, const char* target, const QString& text);

// The caption a component shows, or the kept text of one built on demand;
// `fallback` when the pass has not run.
QString WindowText(const QWidget* window, const char* target, const QString& fallback = {});

// The caption or title of a menu, item, label, button, check box or group box.
QString CaptionOf(const QObject* component);
void SetCaption(QObject* component, const QString& text);

}  // namespace sv
