// A new catalog made by keyboard alone, a screen reader listening: Enter in
// Create New Catalog scans, the result is told as the scan ends, and the focus
// stays in the window on its buttons throughout.
#include <gtest/gtest.h>

#include <QProcess>

#include <string>

#include "EventWait.h"
#include "ScreenReader.h"
#include "TempTree.h"
#include "XServer.h"

using namespace sv;
using sv::test::EventWaitMs;
using sv::test::Poll;
using sv::test::XServer;
using sv::test::XToolsInstalled;

TEST(ScanResultProcess, TheScanTellsItsResultAndKeepsTheFocusInItsWindow) {
    ASSERT_TRUE(XToolsInstalled());
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    const TempTree home("scanresult");
    const std::string music = home.folder("music");
    home.file("music/one.mp3");
    home.file("music/two.mp3");
    // The window opens at start-up with the folder listed, as an earlier run left it.
    const QPoint mainAt(100, 100);
    home.file("config/Sonvela/Sonvela.ini",
              "[General]\nOnStartup=2\n[NewCatalog]\nPathsCount=1\n0=" + music +
                  "\n[Positions]\nCatalogMaximized=0\nCatalogLeft=100\nCatalogTop=100\n");

    test::ScreenReader reader;
    ASSERT_TRUE(reader.fault().isEmpty()) << reader.fault().toStdString();
    QProcess program;
    QProcessEnvironment environment = x.ProgramEnvironment(home.root());
    reader.AddTo(environment);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(EventWaitMs));
    const QString main = x.WaitForWindowAt(program, mainAt);
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    QString newCatalog;
    ASSERT_TRUE(Poll([&] {
        for (const QString& window : x.Windows(program.processId()))
            if (window != main)
                newCatalog = window;
        return !newCatalog.isEmpty();
    })) << "Create New Catalog never showed";
    x.Focus(newCatalog);

    const QString window = QStringLiteral("Create New Catalog");
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(window), {"Return"}));
    EXPECT_TRUE(reader.WaitForAnnouncement(QStringLiteral("Got Tags from 2 Files")));
    EXPECT_TRUE(reader.WaitForFocusIn(window, {QStringLiteral("push button")}));

    program.kill();
    program.waitForFinished(EventWaitMs);
}
