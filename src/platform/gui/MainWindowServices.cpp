/*
 * Keeps one pointer, not owned, to the main window's services. It must be set before MainWindow()
 * is called; HasMainWindowServices() tells whether it is, and setting null withdraws it.
 */
#include "platform/gui/MainWindowServices.h"

#include <QLineEdit>

#include <cassert>

namespace sv {
namespace {
MainWindowServices* services = nullptr;
}

MainWindowServices& MainWindow() {
    assert(services != nullptr);
    return *services;
}

bool HasMainWindowServices() {
    return services != nullptr;
}

void SetMainWindowServices(MainWindowServices* window) {
    services = window;
}

void UseSharedEditMenu(QLineEdit* edit) {
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The services are looked up at each request, not when connecting.
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                     [edit](const QPoint& pos) { MainWindow().PopupEditMenu(edit, edit->mapToGlobal(pos)); });
}

}  // namespace sv
