#include "platform/gui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/gui/ApplicationFilter.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/MnemonicChoice.h"

namespace sv::platform {

namespace {

// Marks a name that this file gave, so that the next pass may replace it.
constexpr char NamedHereProperty[] = "sv_namedByCaption";
constexpr char CaptionLinkName[] = "sv_captionLink";

// Keeps where a control's caption comes from; goes with the control.
class CaptionLink : public QObject {
  public:
    CaptionLink(QWidget* control, std::function<QString()> caption)
        : QObject(control), caption_(std::move(caption)) {
        setObjectName(QString::fromLatin1(CaptionLinkName));
    }
    QString caption() const { return caption_(); }

  private:
    std::function<QString()> caption_;
};

// A drop-down list as Qt presents it, except for its name: that is its caption
// (the name the window gave it, its buddy label, or its group's title) instead
// of the entry it shows, which stays its value.
class ComboBoxByCaption : public QAccessibleWidget {
  public:
    explicit ComboBoxByCaption(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        if (kind == QAccessible::Accelerator)
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value && box()->isEditable())
            box()->lineEdit()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // The list of entries, then the text box of an editable list.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == box()->view())
            return 0;
        return box()->isEditable() && child->object() == box()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!box()->isEditable())
            return nullptr;
        const QRect edit(box()->lineEdit()->mapToGlobal(QPoint(0, 0)), box()->lineEdit()->size());
        return edit.contains(x, y) ? child(1) : nullptr;
    }
    // The list keeps the focus for its text box, which is still what is typed into.
    QAccessibleInterface* focusChild() const override { return box()->isEditable() ? child(1) : nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        return actionNames().contains(action) ? QComboBox::tr("Open the combo box selection popup")
                                              : QString();
    }
    void doAction(const QString& action) override {
        if (!actionNames().contains(action))
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1StringView("QComboBox"))
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new ComboBoxByCaption(box) : nullptr;
}

// A caption that reads as a word rather than a sign: "Add", not "+" or "...".
bool ReadsAsWord(const QString& caption) {
    return std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A control the user fills in or chooses from: it has a caption beside it, if any.
bool IsBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// The editable drop-down list whose text box `widget` is.
const QComboBox* ListOfTextBox(const QWidget* widget) {
    const auto* box = qobject_cast<const QComboBox*>(widget->parentWidget());
    return box && box->isEditable() && box->lineEdit() == widget ? box : nullptr;
}

// The caption labels of a window, by the box each names.
using BuddyLabels = std::map<const QWidget*, const QLabel*>;

// Qt's own name for a control is `caption` as it stands; one with blanks around it is named here.
QString UnlessQtReadsIt(const QString& caption) {
    return caption == caption.trimmed() ? QString() : caption;
}

// The name this file gives `widget`; empty where Qt's own name is its caption.
QString NameByCaption(QWidget* widget, const BuddyLabels& labels) {
    if (const auto* link =
            widget->findChild<CaptionLink*>(QString::fromLatin1(CaptionLinkName), Qt::FindDirectChildrenOnly))
        return link->caption();
    const auto label = labels.find(widget);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (const QString caption = WithoutMnemonic(button->text()); ReadsAsWord(caption))
            return UnlessQtReadsIt(caption);
        return label != labels.end() ? WithoutMnemonic(label->second->text()) : button->toolTip();
    }
    // A bar tells how far the window's work has come: it is called by the window.
    if (qobject_cast<const QProgressBar*>(widget) && label == labels.end() && widget->toolTip().isEmpty())
        return widget->window()->windowTitle();
    if (const QComboBox* list = ListOfTextBox(widget))
        return QAccessible::queryAccessibleInterface(const_cast<QComboBox*>(list))->text(QAccessible::Name);
    if (!IsBox(widget))
        return {};
    if (label == labels.end())
        return widget->toolTip();
    // Qt reads a caption label only among the box's siblings, and never for a list or grid.
    const bool qtReadsIt = label->second->parentWidget() == widget->parentWidget() &&
                           !qobject_cast<const QAbstractItemView*>(widget);
    const QString caption = WithoutMnemonic(label->second->text());
    return qtReadsIt ? UnlessQtReadsIt(caption) : caption;
}

// Every name is read without the blanks a caption may carry around it ("  Address: ").
void Name(QWidget* widget, const QString& caption) {
    const bool namedHere = widget->property(NamedHereProperty).toBool();
    if (!namedHere && !widget->accessibleName().isEmpty()) {
        // The window's own, kept as it reads.
        if (const QString own = widget->accessibleName().trimmed(); own != widget->accessibleName())
            widget->setAccessibleName(own);
        return;
    }
    const QString name = caption.trimmed();
    if (name.isEmpty()) {
        if (namedHere) {
            widget->setAccessibleName(QString());
            widget->setProperty(NamedHereProperty, QVariant());
        }
        return;
    }
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    widget->setProperty(NamedHereProperty, true);
}

void LinkCaption(QWidget* control, std::function<QString()> name) {
    delete control->findChild<CaptionLink*>(QString::fromLatin1(CaptionLinkName), Qt::FindDirectChildrenOnly);
    new CaptionLink(control, std::move(name));
}

// Names the controls of each window as it shows: a window made when it is
// asked for (the print options, the toolkit's file chooser) meets no language pass.
class NamingAtShow : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowType() != Qt::Popup &&
                window->windowType() != Qt::ToolTip)
                NameControlsByCaption(window);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallCaptionNaming() {
    QAccessible::installFactory(ComboBoxFactory);
    InstallApplicationFilterOnce<NamingAtShow>();
}

void NameAfter(QWidget* control, std::function<QString()> caption) {
    LinkCaption(control, [caption = std::move(caption)] { return WithoutMnemonic(caption()); });
}

void NameAfter(QWidget* control, QObject* holder) {
    LinkCaption(control,
                [holder = QPointer<QObject>(holder)] { return holder ? CaptionText(holder) : QString(); });
}

void NameAsBrowseButton(QAbstractButton* button, QWidget* box) {
    LinkCaption(button, [button, box = QPointer<QWidget>(box)] {
        QString caption;
        if (box)
            for (const QLabel* label : box->window()->findChildren<QLabel*>())
                if (label->buddy() == box)
                    caption = WithoutMnemonic(label->text()).trimmed();
        while (caption.endsWith(u':')) caption = caption.chopped(1).trimmed();
        const QString purpose = button->toolTip();
        if (caption.isEmpty() || purpose.isEmpty())
            return caption.isEmpty() ? purpose : caption;
        return caption + QStringLiteral(": ") + purpose;
    });
}

void NameControlsByCaption(QWidget* window) {
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    BuddyLabels labels;
    for (QWidget* widget : widgets)
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            labels.emplace(label->buddy(), label);
    // Parents come before their children, so a drop-down list is named before its text box.
    for (QWidget* widget : widgets)
        if (widget->window() == window) {
            // A widget that hands its focus on (a tab set to its row of tabs, a number
            // field's text box to the field) is no stop of its own: a screen reader
            // then finds only the named control the focus lands on.
            if (QWidget* proxy = widget->focusProxy(); proxy && widget->focusPolicy() != Qt::NoFocus) {
                // Set with a proxy, the policy would be the proxy's too.
                widget->setFocusProxy(nullptr);
                widget->setFocusPolicy(Qt::NoFocus);
                widget->setFocusProxy(proxy);
            }
            Name(widget, NameByCaption(widget, labels));
        }
}

void NameControlByCaption(QWidget* control) {
    BuddyLabels labels;
    for (QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            labels.emplace(control, label);
    Name(control, NameByCaption(control, labels));
}

}  // namespace sv::platform
