/*
 * Fills a window's texts from a table of rows, by lookup or by copying a caption. CaptionOf and
 * SetCaption pick the Qt call by the component's kind and throw for a kind without a caption. A
 * target the window does not hold has its text kept in a dynamic property, which later copy rows
 * and WindowText read. A throw ends the table midway, with the earlier rows already written.
 */
#include "lang/gui/WindowTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <stdexcept>
#include <string_view>

#include "catalog/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr std::string_view MainPrefix = "main:";

QByteArray KeptTextProperty(const char* target) {
    return QByteArray("keptText:") + target;
}

QObject* Component(const QWidget* window, const char* target) {
    // The window is tried first, so its own name stands for its title; otherwise a descendant of
    // that name at any depth is taken.
    if (window->objectName() == QLatin1StringView(target))
        return const_cast<QWidget*>(window);
    return window->findChild<QObject*>(QString::fromLatin1(target));
}

QString SourceCaption(const QWidget* window, const char* source) {
    // A row without a text must name a source, as a string view cannot be made from a null
    // pointer.
    const std::string_view name(source);
    if (name.starts_with(MainPrefix)) {
        // Skips the prefix: "main:Open" asks for the item "Open".
        QAction* item = HasMainWindowServices() ? MainWindow().Item(source + MainPrefix.size()) : nullptr;
        if (!item)
            throw std::logic_error("a main window item of the language pass does not exist");
        return item->text();
    }
    const QObject* component = Component(window, source);
    // With no component and no kept text the property is invalid and reads as an empty string.
    return component ? CaptionOf(component) : window->property(KeptTextProperty(source)).toString();
}

}  // namespace

QString CaptionOf(const QObject* component) {
    if (const auto* menu = qobject_cast<const QMenu*>(component))
        return menu->title();
    if (const auto* item = qobject_cast<const QAction*>(component))
        return item->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(component))
        return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(component))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(component))
        return button->text();
    // Menus, labels and the other kinds above are widgets too, so this test comes last. A widget
    // embedded in a window has no title on show and falls through to the exception.
    if (const auto* widget = qobject_cast<const QWidget*>(component); widget && widget->isWindow())
        return widget->windowTitle();
    throw std::logic_error("a component of the language pass shows no caption");
}

void SetCaption(QObject* component, const QString& text) {
    if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(text);
    else if (auto* item = qobject_cast<QAction*>(component))
        item->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(component))
        box->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(component); widget && widget->isWindow())
        widget->setWindowTitle(text);
    else
        throw std::logic_error("a component of the language pass shows no caption");
}

void ApplyTextRows(QWidget* window, std::span<const TextRow> rows) {
    for (const TextRow& row : rows) {
        const QString text =
            row.text ? platform::toQString(Text(*row.text)) : SourceCaption(window, row.source);
        QObject* component = Component(window, row.target);
        // Caption and hint rows share this one property, which is named by the target alone.
        if (!component) {
            KeepWindowText(window, row.target, text);
        } else if (row.place == TextPlace::Hint) {
            // Actions are not widgets, so their tool tip needs a call of its own.
            if (auto* item = qobject_cast<QAction*>(component))
                item->setToolTip(text);
            else if (auto* widget = qobject_cast<QWidget*>(component))
                widget->setToolTip(text);
        } else {
            SetCaption(component, text);
        }
    }
}

void KeepWindowText(QWidget* window, const char* target, const QString& text) {
    window->setProperty(KeptTextProperty(target), text);
}

QString WindowText(const QWidget* window, const char* target, const QString& fallback) {
    if (const QObject* component = Component(window, target))
        return CaptionOf(component);
    // A text kept as empty still counts; only an unset property gives the fallback.
    const QVariant kept = window->property(KeptTextProperty(target));
    return kept.isValid() ? kept.toString() : fallback;
}

}  // namespace sv
