/*
 * Starts and stops the program inside the test process. The member initialisers set up the folder
 * tree and the environment first; then the caller's files are put in place, the globals set up,
 * the dialog script made and the windows created. The destructor takes the last three down in
 * reverse order, before the members go. ProgramTest makes such a home for each test and lets the
 * test body run only if the main window came up ready.
 */
#include "ProgramHome.h"

#include <QAccessible>
#include <QTimer>

#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/gui/SplashScreen.h"

namespace sv::test {

ProgramHome::ProgramHome(Windows windows, const std::function<void(const TempTree&)>& prepare)
    : tree_("program"),
      configHome_("XDG_CONFIG_HOME", tree_.path("config")),
      dataHome_("XDG_DATA_HOME", tree_.path("data")),
      windows_(windows == Windows::Created) {
    tree_.folder("app/Languages");
    if (prepare)
        prepare(tree_);
    InitMainUnit(tree_.path("app"), settingsFile());
    // Made before the windows and dropped after them, so the script exists while they are created
    // and destroyed.
    script_ = std::make_unique<platform::ScriptedDialogs>();
    if (windows_)
        CreateWindows();
}

ProgramHome::~ProgramHome() {
    if (windows_)
        DestroyWindows();
    script_.reset();
    FinalizeMainUnit();
}

std::string ProgramHome::settingsFile() const {
    return tree_.path("config/Sonvela/Sonvela.ini");
}

::testing::AssertionResult ShowMainWindow() {
    frmMain->show();
    const QTimer* afterShow = Child<QTimer>(frmMain, "TimerAfterShowProcess");
    if (!afterShow || !WaitFor([afterShow] { return !afterShow->isActive(); }))
        return ::testing::AssertionFailure() << "the main window's after-show step never ran";
    // While the splash fades out above the window it still holds the keyboard.
    if (!WaitFor([] { return !frmSplashScr->isVisible(); }))
        return ::testing::AssertionFailure() << "the splash never went";
    return ActivateWindow(frmMain);
}

void ProgramTest::SetUp() {
    // PrepareHome runs inside the constructor, before home_ is assigned, so an override must use
    // the tree it is given and not home() or script().
    home_ = std::make_unique<ProgramHome>(ProgramHome::Windows::Created,
                                          [this](const TempTree& tree) { PrepareHome(tree); });
    ASSERT_TRUE(ShowMainWindow());
}

void AccessibleProgramTest::SetUp() {
    ProgramTest::SetUp();
    QAccessible::setActive(true);
}

void AccessibleProgramTest::TearDown() {
    QAccessible::setActive(false);
    ProgramTest::TearDown();
}

}  // namespace sv::test
