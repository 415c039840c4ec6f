#pragma once
// The program's windows for the job tests, made once for the whole run in a
// home of their own, with every message box scripted.
#include <gtest/gtest.h>

#include <QProgressBar>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "jobs/gui/Progress.h"
#include "platform/gui/Dialogs.h"

namespace sv::test {

// Set up by the environment in JobsGuiHome.cpp.
platform::ScriptedDialogs& Script();

// Runs `action` once, the first time the dialog's bar shows `percent`.
class AtPercent {
  public:
    AtPercent(int percent, std::function<void()> action);
    ~AtPercent();
    AtPercent(const AtPercent&) = delete;
    AtPercent& operator=(const AtPercent&) = delete;
    bool fired() const { return fired_; }

  private:
    QMetaObject::Connection connection_;
    bool fired_ = false;
};

// Presses Cancel from the event queue, as a user's click arrives.
void QueueCancelClick();

// A catalog of `rows` data rows in the view only, file name "f<row>", with
// every column a filtered view uses.
void SetCatalogRows(int rows);

}  // namespace sv::test
