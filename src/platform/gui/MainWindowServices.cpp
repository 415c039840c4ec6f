#include "platform/gui/MainWindowServices.h"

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

void SetMainWindowServices(MainWindowServices* window) { services = window; }

}  // namespace sv
