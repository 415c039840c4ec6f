// The View menu, the tool bar's caption layouts, the tray menu, printing and
// the grid picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <sstream>

#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "platform/gui/GridView.h"
#include "player/gui/NowPlayingAlert.h"
#include "player/gui/PlayerPanel.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

using namespace sv;
using platform::DialogReply;
using sv::test::Child;

namespace {

class ViewMenuGui : public test::ProgramTest {
  protected:
    // Row 0 holds the headers, so the grid gets one row more than asked for and the songs run from
    // 1 to rows.
    void SetRows(int rows) {
        platform::StringGrid& sg = frmMain->CatalogView();
        sg.setRowCount(rows + 1);
        for (int row = 1; row <= rows; ++row) {
            sg.setCell(ccArtist, row, "Artist " + std::to_string(row));
            sg.setCell(ccFileName, row, "song" + std::to_string(row) + ".mp3");
        }
    }
    std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(ViewMenuGui, TheGridPictureOfThreeRowsIsAnImageOfTheGridsSize) {
    SetRows(3);
    const QSize gridSize = frmMain->CatalogGridView().size();
    const std::string chosen = home().tree().path("shot.png");
    // The reply is queued before the trigger, since the save dialog takes it while trigger() runs.
    // The extension is added behind the one typed, so shot.png becomes shot.png.jpg.
    script().reply({.paths = {QString::fromStdString(chosen)}, .filterIndex = 3});
    frmMain->Item("mExpJpeg")->trigger();

    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(chosen + ".jpg"), "JPG"));
    EXPECT_EQ(saved.size(), gridSize);
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::SaveFile);

    // A name typed without an extension is completed too: here shot becomes shot.bmp.
    script().reply({.paths = {QString::fromStdString(home().tree().path("shot"))}, .filterIndex = 2});
    frmMain->Item("mExpBitmap")->trigger();
    ASSERT_TRUE(saved.load(QString::fromStdString(home().tree().path("shot.bmp")), "BMP"));
    EXPECT_EQ(saved.size(), gridSize);
}

TEST_F(ViewMenuGui, PrintingToAPdfFileGivesARealFileOfSeveralPages) {
    SetRows(200);
    const std::string pdf = home().tree().path("catalog.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    frmMain->PrintCatalog(printer);

    const std::string bytes = Bytes(pdf);
    // With position 0, rfind can match at the very start alone, so this asks whether the file
    // begins with the PDF signature.
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
    // A page object carries /Type /Page, while the page tree carries /Type /Pages. Matching the
    // character after the word as well keeps the tree out of the count.
    const size_t pages =
        Count(bytes, "/Type /Page\n") + Count(bytes, "/Type /Page\r") + Count(bytes, "/Type /Page>");
    EXPECT_GE(pages, 3u);
}

TEST_F(ViewMenuGui, PrintOptionsLeavesTheCatalogAsItWas) {
    SetRows(200);
    // Starting from an unsaved catalog shows whether the dialog marks it saved; the 201 rows below
    // are the 200 songs and the header row.
    CatalogSaved = false;
    frmMain->Item("mPrintProp")->trigger();
    EXPECT_EQ(script().asked().back().caption, "AdvGridPrintSettingsDialog");
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 201);
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(ViewMenuGui, PrintAsksForThePrinterFirst) {
    frmMain->Item("mPrint")->trigger();
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Printer);
}

TEST_F(ViewMenuGui, TheCaptionLayoutsShowTheCaptionsTheyName) {
    QToolBar* bar = Child<QToolBar>(frmMain, "AdvToolBar");
    // Finds the button through its action, as the tool bar makes the button itself. The style is
    // read anew at each call, after the layout has changed.
    const auto style = [&](const char* button) {
        return qobject_cast<QToolButton*>(bar->widgetForAction(frmMain->Item(button)))->toolButtonStyle();
    };
    frmMain->Item("pToolBarNoText")->trigger();
    EXPECT_EQ(frmMain->ToolBarButtonsText(), 2);
    EXPECT_EQ(style("tbNew"), Qt::ToolButtonIconOnly);
    frmMain->Item("pToolBarShowText")->trigger();
    EXPECT_EQ(frmMain->ToolBarButtonsText(), 0);
    EXPECT_EQ(style("tbOpen"), Qt::ToolButtonTextBesideIcon);
    // The selective layout treats buttons differently: Open shows its icon alone while Find has
    // its text beside it, so one button could not tell this layout from the other two.
    frmMain->Item("pToolBarSelTextRight")->trigger();
    EXPECT_EQ(frmMain->ToolBarButtonsText(), 1);
    EXPECT_EQ(style("tbOpen"), Qt::ToolButtonIconOnly);
    EXPECT_EQ(style("tbFind"), Qt::ToolButtonTextBesideIcon);
}

// The Open button's arrow drops the recent catalogs down; without any the
// button is a plain button, as wide as Save beside it.
TEST_F(ViewMenuGui, TheOpenButtonHasItsArrowOnlyWhileThereAreRecentCatalogs) {
    QToolBar* bar = Child<QToolBar>(frmMain, "AdvToolBar");
    const auto width = [&](const char* button) {
        return bar->widgetForAction(frmMain->Item(button))->sizeHint().width();
    };
    // The equal widths below depend on an empty list, so the test stops here if earlier state left
    // an entry behind.
    ASSERT_TRUE(RecentCatalogs.empty());
    EXPECT_EQ(width("tbOpen"), width("tbSave"));

    frmMain->UpdateRecentList(home().tree().path("a.svl"));
    // With an entry in the list, the argument decides: true makes Open wider than Save, false
    // brings it back to the same width.
    frmMain->ShowRecentMenus(true);
    EXPECT_GT(width("tbOpen"), width("tbSave"));
    frmMain->ShowRecentMenus(false);
    EXPECT_EQ(width("tbOpen"), width("tbSave"));
}

TEST_F(ViewMenuGui, BarsFollowTheirItemsAndCtrlTabLeadsToTheOtherPage) {
    frmMain->Item("mToolbar")->trigger();
    EXPECT_FALSE(Child<QToolBar>(frmMain, "AdvToolBar")->isVisible());
    frmMain->Item("mStatusBar")->trigger();
    EXPECT_FALSE(frmMain->statusBar()->isVisible());

    // Ctrl+Tab belongs to the item of the page that is not in front. It has to move with the page,
    // because Qt treats one sequence on two enabled actions as ambiguous and triggers neither.
    const QKeySequence ctrlTab(Qt::CTRL | Qt::Key_Tab);
    EXPECT_EQ(frmMain->Item("mCatExplorer")->shortcut(), ctrlTab);
    EXPECT_FALSE(frmMain->Item("mGridBrowser")->isEnabled());
    frmMain->Item("mCatExplorer")->trigger();
    EXPECT_EQ(Child<QTabWidget>(frmMain, "AdvOfficePager")->currentIndex(), 1);
    EXPECT_EQ(frmMain->Item("mGridBrowser")->shortcut(), ctrlTab);
    EXPECT_TRUE(frmMain->Item("mCatExplorer")->shortcut().isEmpty());
    frmMain->Item("mGridBrowser")->trigger();
    EXPECT_EQ(Child<QTabWidget>(frmMain, "AdvOfficePager")->currentIndex(), 0);
}

TEST_F(ViewMenuGui, TheTrayMenuNamesWhatItsFirstItemDoes) {
    QMenu* tray = Child<QMenu>(frmMain, "AdvPopupMenuTray");
    // Runs the tray menu's popup handler directly, without opening the menu, to bring the item's
    // text up to date with the window.
    frmMain->AdvPopupMenuTrayPopup();
    EXPECT_EQ(frmMain->Item("pTrayShow")->text(), "Hide Sonvela");
    EXPECT_EQ(tray->defaultAction(), frmMain->Item("pTrayShow"));
}

// A click on the now-playing alert brings the program back from the tray, as
// the tray's Show does; a shown window is left as it is.
TEST_F(ViewMenuGui, TheAlertBringsBackAProgramInTheTray) {
    auto* tray = frmMain->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon"));
    ASSERT_NE(tray, nullptr);
    tray->show();
    // With this setting off, minimizing hides the window altogether, which is the state the alert
    // must undo. The hiding may come after showMinimized() returns, hence the wait.
    writeSettingBool(*RegIni, Setting::GeneralShowTaskBar, false);
    frmMain->showMinimized();
    ASSERT_TRUE(test::WaitFor([] { return frmMain->isHidden(); }));
    frmMain->AdvPopupMenuTrayPopup();
    ASSERT_EQ(frmMain->Item("pTrayShow")->text().toStdString(), "Show Sonvela");

    TNowPlayingAlert* alert = test::BuiltInPlayerPanel().AdvAlertWindow;
    alert->ShowMessage(QStringLiteral("Band - Song"));
    QTest::mouseClick(alert, Qt::LeftButton);
    EXPECT_TRUE(frmMain->isVisible());
    EXPECT_FALSE(frmMain->isMinimized());
    frmMain->AdvPopupMenuTrayPopup();
    EXPECT_EQ(frmMain->Item("pTrayShow")->text().toStdString(), "Hide Sonvela");

    // The second click finds the window already shown. If a click toggled the window, this one
    // would hide it again.
    QTest::mouseClick(alert, Qt::LeftButton);
    EXPECT_TRUE(frmMain->isVisible());
    frmMain->AdvPopupMenuTrayPopup();
    EXPECT_EQ(frmMain->Item("pTrayShow")->text().toStdString(), "Hide Sonvela");
}
