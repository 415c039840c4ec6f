#pragma once
// An event filter that watches every object of the application, installed
// once however often windows are made anew (a test makes them for each case).
#include <QApplication>
#include <QPointer>

namespace sv::platform {

template <class Filter>
void InstallApplicationFilterOnce() {
    static QPointer<Filter> filter;
    if (!filter) {
        filter = new Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace sv::platform
