#include "EveryWindow.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <set>
#include <utility>

#include "MenuThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateForms.h"
#include "app/Main.h"
#include "platform/gui/Dialogs.h"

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

}  // namespace

void VisitEveryWindow(platform::ScriptedDialogs& script, const std::string& home,
                      const std::function<void(QWidget* window)>& visit) {
    for (const char* pane : {"mPlayer", "mPlaylistEditor", "mGroups", "mSearchFooter"}) {
        if (!frmMain->Item(pane)->isChecked()) {
            EXPECT_TRUE(ChooseFromMenu(frmMain->Item(pane))) << pane;
        }
    }
    visit(frmMain);
    std::set<QWidget*> visited = {frmMain};
    const auto visitShown = [&visit, &visited](QWidget* window) {
        EXPECT_TRUE(WaitForExposed(window));
        visit(window);
        window->hide();
        visited.insert(window);
    };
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
        visitShown(window);
    }
    for (QWidget* window : CreatedForms())
        if (!visited.contains(window) && window->objectName() != QLatin1StringView("frmSplashScr")) {
            SCOPED_TRACE(window->objectName().toStdString());
            // Add Items asks for its files as it opens, and closes when given none.
            if (window->objectName() == QLatin1StringView("frmAddItems"))
                script.reply({.paths = {QString::fromStdString(home)}});
            window->show();
            visitShown(window);
        }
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
    EXPECT_TRUE(ClickThroughWindow(exportWindow->findChild<QWidget*>(QStringLiteral("btnPath"))));
    exportWindow->hide();
    EXPECT_EQ(made, 3) << "the file properties, the print options and the file chooser are visited";
}

}  // namespace sv::test
