/*
 * Applies a window's table of text rows during a language switch. Each row takes its text from a
 * lookup or from what a component shows now, and writes it into the named component of the window.
 * When that component is absent, the text is kept in a dynamic property of the window, where later
 * copy rows and WindowText find it. Rows take effect one after another, so a copy must come after
 * the row that titles its source.
 */
#include "lang/gui/LanguageRows.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <optional>

#include "platform/gui/CaptionText.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr QLatin1StringView SearchBarName("SearchFooter");

// Components of a window's own: not inside a grid's search bar, and not in a
// dialog the window owns (every small window is owned by the main window).
bool OwnComponentOf(const QObject* object, const QObject* form) {
    // The walk begins at the parent, so a search bar or dialog can itself be found by name but
    // nothing inside it can. It stops at the form, which may be a dialog too.
    for (const QObject* parent = object->parent(); parent && parent != form; parent = parent->parent())
        if (parent->objectName() == SearchBarName || qobject_cast<const QDialog*>(parent))
            return false;
    return true;
}

QByteArray KeptTextProperty(const char* target) {
    return QByteArray("keptText:") + target;
}

// The caption or hint of `name` in `form`, or the text kept for it; nothing
// when the window has neither.
std::optional<QString> SourceText(QWidget* form, const char* name, TextProperty property) {
    // A null name always finds the window itself, so a kept text is asked for only with a real
    // name.
    if (const QObject* source = FindTextComponent(form, name))
        return ComponentText(source, property);
    const QVariant kept = form->property(KeptTextProperty(name));
    return kept.isValid() ? std::optional(kept.toString()) : std::nullopt;
}

}  // namespace

QString Translated(const TextKey& text) {
    return platform::toQString(Text(text));
}

int CaptionWidth(const QLabel* label) {
    return QFontMetrics(label->font()).horizontalAdvance(platform::CaptionText(label));
}

void SetCenteredPanelCaption(QLabel* panel, const QString& text) {
    // The label stays in rich-text format, so a later SetComponentText also escapes its text but
    // adds no paragraph.
    panel->setTextFormat(Qt::RichText);
    panel->setText(QStringLiteral("<P align=\"center\">") + text.toHtmlEscaped() + QStringLiteral("</P>"));
}

QObject* FindTextComponent(QWidget* form, const char* name) {
    if (!name || form->objectName() == QLatin1StringView(name))
        return form;
    // Several objects may share the name, for instance a button of a search bar, so they are gone
    // through until one belongs to the window.
    for (QObject* found : form->findChildren<QObject*>(QString::fromLatin1(name)))
        if (OwnComponentOf(found, form))
            return found;
    return nullptr;
}

QString ComponentText(const QObject* component, TextProperty property) {
    const auto* widget = qobject_cast<const QWidget*>(component);
    if (property == TextProperty::Hint) {
        // An action is no widget and needs its own case; an object that is neither has an empty
        // hint.
        if (const auto* action = qobject_cast<const QAction*>(component))
            return action->toolTip();
        return widget ? widget->toolTip() : QString();
    }
    // A caption reads without the underlined letter the window chose for it.
    return platform::CaptionText(component);
}

void SetComponentText(QObject* component, TextProperty property, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(component);
    if (property == TextProperty::Hint) {
        if (auto* action = qobject_cast<QAction*>(component))
            action->setToolTip(text);
        else if (widget)
            widget->setToolTip(text);
        return;
    }
    // Menus, buttons, labels and group boxes are widgets too, so the window title must be the last
    // choice. An object of no kind named here is left alone.
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(component)) {
        menu->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        if (label->textFormat() == Qt::RichText) {
            label->setText(text.toHtmlEscaped());
        } else {
            // Fixed to plain, since a label's default format guesses whether a text is markup.
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(component)) {
        box->setTitle(text);
    } else if (widget) {
        widget->setWindowTitle(text);
    }
}

void ApplyLanguageRows(QWidget* form, std::span<const LanguageRow> rows, QWidget* mainWindow) {
    // If there is still no main window after this, rows that copy from it find no text and are
    // skipped.
    if (!mainWindow && HasMainWindowServices())
        mainWindow = MainWindow().Window();
    for (const LanguageRow& row : rows) {
        QWidget* origin = row.origin == CopyOrigin::MainWindow ? mainWindow : form;
        std::optional<QString> text;
        if (row.text)
            text = Translated(*row.text);
        else if (origin)
            text = SourceText(origin, row.source, row.sourceProperty);
        if (!text)
            continue;
        if (QObject* target = FindTextComponent(form, row.target))
            SetComponentText(target, row.property, *text);
        else
            KeepWindowText(form, row.target, *text);
    }
}

void KeepWindowText(QWidget* window, const char* target, const QString& text) {
    window->setProperty(KeptTextProperty(target), text);
}

QString WindowText(const QWidget* window, const char* target, const QString& fallback) {
    // Looking a component up changes nothing.
    if (const QObject* component = FindTextComponent(const_cast<QWidget*>(window), target))
        return ComponentText(component, TextProperty::Caption);
    // Validity, not emptiness, decides: a text kept as empty is returned, and the fallback serves
    // only when nothing was kept.
    const QVariant kept = window->property(KeptTextProperty(target));
    return kept.isValid() ? kept.toString() : fallback;
}

}  // namespace sv
