/*
 * Creates and names the widgets first, storing each through the references in PathWindowParts so
 * that the caller's own members point at them, and then nests the layouts. The widgets start
 * without a parent; adding them to layouts installed on the window or the group box hands them
 * over, and Qt then deletes them with the window.
 */
#include "exchange/gui/PathWindowParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Form.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"

namespace sv {

namespace {

// Hands the pointer back, so that a widget can be made, named and stored in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

void BuildPathWindow(TForm& window, const PathWindowTexts& texts, std::initializer_list<QWidget*> options,
                     const PathWindowParts& parts) {
    parts.pathCaption = Named(new QLabel(texts.pathCaption), "lblPathCaption");
    QLineEdit* path = Named(new QLineEdit, "edPath");
    parts.path = path;
    parts.pathCaption->setBuddy(path);
    path->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda copies the pointer because it runs long after `parts` has gone out of scope; the
    // window as context object ends the connection when it is destroyed.
    QObject::connect(path, &QWidget::customContextMenuRequested, &window,
                     [path](const QPoint& pos) { MainWindow().PopupEditMenu(path, path->mapToGlobal(pos)); });
    parts.browse = Named(new QPushButton(QStringLiteral("...")), "btnPath");
    parts.browse->setFixedWidth(32);
    platform::NameAsBrowseButton(parts.browse, path);
    parts.options = Named(new QGroupBox(texts.optionsCaption), "gbOptions");
    parts.action = Named(new QPushButton(texts.actionCaption), texts.actionName);
    parts.close = Named(new QPushButton(QStringLiteral("Close")), "btnClose");
    for (QPushButton* button : {parts.browse, parts.action, parts.close}) button->setAutoDefault(false);

    auto* pathRow = new QHBoxLayout;
    // The stretch gives all spare width to the path box.
    pathRow->addWidget(path, 1);
    pathRow->addWidget(parts.browse);
    auto* optionRows = new QVBoxLayout(parts.options);
    for (QWidget* option : options) optionRows->addWidget(option);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(parts.action);
    buttons->addWidget(parts.close);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(platform::MakeHeaderBand(&window, texts.headline, texts.subHeadline));
    layout->addWidget(parts.pathCaption);
    layout->addLayout(pathRow);
    layout->addWidget(parts.options);
    // Takes the spare height, which keeps the buttons at the bottom edge.
    layout->addStretch(1);
    layout->addLayout(buttons);
}

}  // namespace sv
