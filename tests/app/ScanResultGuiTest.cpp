// A new catalog made by keyboard alone: the focus stays in Create New Catalog
// on its buttons through the scan, and as the scan ends its result is a
// notification of the window for a screen reader.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <filesystem>
#include <string>

#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ScreenReaderView.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "jobs/gui/NewCatalog.h"

using namespace sv;

namespace {

// The notifications a screen reader finds in `window`: the names of those shown.
QStringList NotificationsIn(QWidget* window) {
    QStringList told;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; top && i < top->childCount(); ++i)
        if (QAccessibleInterface* child = top->child(i);
            child && child->role() == QAccessible::Notification && !child->state().invisible)
            told.append(child->text(QAccessible::Name));
    return told;
}

class ScanResultGui : public test::ProgramTest {};

}  // namespace

TEST_F(ScanResultGui, TheScanKeepsTheFocusOnItsButtonsAndTellsItsResult) {
    const TempTree music("scanresult");
    for (const char* fixture : {"mp3/mpeg1-cbr128.mp3", "mp3/id3v2-padded-id3v1.mp3"})
        std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/" + fixture,
                                   music.path(std::filesystem::path(fixture).filename().string()));
    // The folder is listed as an earlier run left it.
    frmNewCatalog->AddFolderToList(music.root());

    QWidget* window = test::OpenThroughMenu(frmMain->Item("mCreate"), frmMain, "frmNewCatalog");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window, frmNewCatalog);
    ASSERT_TRUE(test::TabTo(frmNewCatalog->btnScan));
    ASSERT_TRUE(test::KeyThroughWindow(frmNewCatalog->btnScan, Qt::Key_Return));

    // The scan is over when the window says so and offers Scan again.
    const QString result = QStringLiteral("Got Tags from 2 Files");
    ASSERT_TRUE(test::WaitFor([&] {
        return frmNewCatalog->lblStatus2->text() == result && frmNewCatalog->btnScan->isEnabled();
    })) << "the window shows: "
        << frmNewCatalog->lblStatus2->text().toStdString();

    EXPECT_EQ(test::Named(QApplication::activeWindow()), test::Named(window));
    EXPECT_EQ(test::Named(QApplication::focusWidget()), test::Named(frmNewCatalog->btnScan));
    // One notification, of the words the window shows.
    EXPECT_EQ(NotificationsIn(window).join(QStringLiteral(" | ")).toStdString(), result.toStdString());
}
