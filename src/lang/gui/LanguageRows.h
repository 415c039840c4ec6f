#pragma once
// The rows of the language pass: one row writes one text into one component
// of a window, either looked up in the current language or copied from a
// component that the pass has already titled. A window's step is its rows in
// order, plus what needs composing or measuring.
#include <QString>

#include <span>

#include "lang/TextKey.h"

class QLabel;
class QObject;
class QWidget;

namespace sv {

enum class TextProperty : unsigned char { Caption, Hint };
enum class CopyOrigin : unsigned char { ThisWindow, MainWindow };

struct LanguageRow {
    const char* target;  // object name; nullptr: the window itself
    TextProperty property;
    const TextKey* text;  // the lookup; nullptr for a copy
    const char* source;   // the copied component; nullptr: the window itself
    TextProperty sourceProperty;
    CopyOrigin origin;
};

constexpr LanguageRow Caption(const char* target, const TextKey& text) {
    return {target, TextProperty::Caption, &text, nullptr, TextProperty::Caption, CopyOrigin::ThisWindow};
}
constexpr LanguageRow Hint(const char* target, const TextKey& text) {
    return {target, TextProperty::Hint, &text, nullptr, TextProperty::Caption, CopyOrigin::ThisWindow};
}
constexpr LanguageRow WindowCaption(const TextKey& text) {
    return Caption(nullptr, text);
}
constexpr LanguageRow Copy(const char* target, TextProperty property, const char* source,
                           TextProperty sourceProperty = TextProperty::Caption,
                           CopyOrigin origin = CopyOrigin::ThisWindow) {
    return {target, property, nullptr, source, sourceProperty, origin};
}
// The caption of `target` := the caption of `source` of the same window.
constexpr LanguageRow CopyCaption(const char* target, const char* source) {
    return Copy(target, TextProperty::Caption, source);
}
// The headline of a small window takes the window's caption as it now reads.
constexpr LanguageRow Headline(const char* target = "lblCaption") {
    return CopyCaption(target, nullptr);
}
// The caption of `target` := the caption of the main window's `source`.
constexpr LanguageRow MainWindowCaption(const char* target, const char* source) {
    return Copy(target, TextProperty::Caption, source, TextProperty::Caption, CopyOrigin::MainWindow);
}

// The component `name` of `form` (the form itself for nullptr or its own name); the search bars
// inside grids and the windows that `form` owns are not searched, so their
// buttons never stand for the window's.
QObject* FindTextComponent(QWidget* form, const char* name);

// A component's caption or hint, by its kind: window title, menu or action
// text, button, label or group-box caption, tool tip.
QString ComponentText(const QObject* component, TextProperty property);
// Writes it. A label that shows rich text takes the text escaped, so that a
// translation never becomes markup.
void SetComponentText(QObject* component, TextProperty property, const QString& text);

// Runs `rows` on `form` in order; copies from the main window read `mainWindow`
// (the program's main window when none is given). A row whose component the
// window does not hold now (a pop-up item built when its menu opens, a command
// of later work) keeps its text on the window, where its builder takes it
// from (WindowText).
void ApplyLanguageRows(QWidget* form, std::span<const LanguageRow> rows, QWidget* mainWindow = nullptr);

// Keeps a text on the window for a part it builds when needed (a dialog's title).
void KeepWindowText(QWidget* window, const char* target, const QString& text);

// The caption a component shows, or the kept text of one built on demand;
// `fallback` when the pass has not run.
QString WindowText(const QWidget* window, const char* target, const QString& fallback = {});

// A text of the current language for a widget.
QString Translated(const TextKey& text);

// The width a label sizes itself to for its current text.
int CaptionWidth(const QLabel* label);

// A panel caption drawn centred: the text, escaped, in centred paragraph markup.
void SetCenteredPanelCaption(QLabel* panel, const QString& text);

}  // namespace sv
