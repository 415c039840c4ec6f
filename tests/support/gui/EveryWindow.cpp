#include "EveryWindow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStackedWidget>

#include <set>
#include <utility>

#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"

namespace sv::test {

namespace {

// The windows that a main-menu command opens; the others open from these.
const std::pair<const char*, const char*> MenuWindows[] = {
    {"mCreate", "frmNewCatalog"},   {"mImpM3U", "frmImportPlaylist"},   {"mExpM3U", "frmExport"},
    {"mFind", "frmFind"},           {"mAutorepList", "frmSymbReplace"}, {"mCopyMove", "frmCopyMove"},
    {"mCols", "frmColumns"},        {"mFilter", "frmFilter"},           {"mTagFName", "frmTagFName"},
    {"mFNameTag", "frmFNameTag"},   {"mID3Edit", "frmTagEdit"},         {"mJumptotime", "frmJumpToTime"},
    {"mDupFinder", "frmDupFinder"}, {"mOptions", "frmOptions"},         {"mAbout", "frmAbout"},
    {"mRefreshDisk", "frmRefresh"},
};

void VisitShown(QWidget* window, const std::function<void(QWidget*)>& visit, std::set<QWidget*>& visited) {
    EXPECT_TRUE(WaitForExposed(window)) << Named(window);
    visit(window);
    window->hide();
    visited.insert(window);
}

}  // namespace

void VisitEveryWindow(platform::ScriptedDialogs& script, const std::string& folder,
                      const std::function<void(QWidget*)>& visit) {
    for (const char* pane : {"mPlayer", "mPlaylistEditor", "mGroups", "mSearchFooter"}) {
        if (!frmMain->Item(pane)->isChecked()) {
            EXPECT_TRUE(ChooseFromMenu(frmMain->Item(pane))) << pane;
        }
    }
    visit(frmMain);
    std::set<QWidget*> visited = {frmMain};
    for (const auto& [item, name] : MenuWindows) {
        SCOPED_TRACE(item);
        QWidget* window = frmMain->findChild<QWidget*>(QString::fromLatin1(name));
        const size_t asked = script.asked().size();
        EXPECT_TRUE(ChooseFromMenu(frmMain->Item(item)));
        if (!window->isVisible()) {
            // A modal window is only asked for in a test: it is shown apart.
            EXPECT_GT(script.asked().size(), asked);
            window->show();
        }
        VisitShown(window, visit, visited);
    }
    for (QWidget* window : CreatedWindows())
        if (!visited.contains(window) && window->objectName() != QLatin1StringView("frmSplashScr")) {
            SCOPED_TRACE(window->objectName().toStdString());
            // Add Items asks for its files as it opens, and closes when given none.
            if (window->objectName() == QLatin1StringView("frmAddItems"))
                script.reply({.paths = {QString::fromStdString(folder)}});
            window->show();
            VisitShown(window, visit, visited);
        }
    // Windows made when they are asked for: the file's properties, the print
    // options, and the toolkit's file chooser behind a browse button.
    int made = 0;
    const auto visitMade = [&script, &visit, &made] {
        script.reply({.whileShown = [&visit, &made](QDialog& dialog) {
            ++made;
            dialog.show();
            EXPECT_TRUE(WaitForExposed(&dialog));
            visit(&dialog);
            dialog.hide();
        }});
    };
    // The file's properties, in the program's window when no file manager shows them.
    script.reply({.answer = platform::DialogAnswer::Cancel});
    visitMade();
    EXPECT_TRUE(ChooseFromMenu(frmMain->Item("mElProp")));
    visitMade();
    EXPECT_TRUE(ChooseFromMenu(frmMain->Item("mPrintProp")));
    QWidget* exportWindow = OpenThroughMenu(frmMain->Item("mExpM3U"), frmMain, "frmExport");
    visitMade();
    EXPECT_TRUE(ClickThroughWindow(Child<QWidget>(exportWindow, "btnPath")));
    exportWindow->hide();
    EXPECT_EQ(made, 3) << "the file properties, the print options and the file chooser are visited";
}

void VisitEveryPage(QWidget* window, const std::function<void()>& visit) {
    visit();
    for (QStackedWidget* pages : window->findChildren<QStackedWidget*>()) {
        if (pages->window() != window)
            continue;
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page)
            if (page != shown) {
                pages->setCurrentIndex(page);
                visit();
            }
        pages->setCurrentIndex(shown);
    }
}

}  // namespace sv::test
