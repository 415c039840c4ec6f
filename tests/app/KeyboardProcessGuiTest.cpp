// The real program on an X server of its own, a screen reader listening, used
// with the keyboard alone: Tab leaves the catalog grid and Shift+Tab comes
// back to it, and Shift+F10 and the Menu key open its pop-up menu, which X11
// asks for in its own way.
#include <gtest/gtest.h>

#include <QProcess>

#include <string>
#include <vector>

#include "EventWait.h"
#include "ProgramWithCatalog.h"

using namespace sv;
using sv::test::CatalogOfArtists;
using sv::test::EventWaitMs;
using sv::test::Poll;
using sv::test::SettingsOfAnEarlierRun;
using sv::test::StartOnCatalog;
using sv::test::XServer;
using sv::test::XToolsInstalled;

namespace {

// The window of `pid` that shows once `keys` are pressed and did not show
// before them: the menu they open. Empty when none opened.
QString WindowOpenedBy(const XServer& x, qint64 pid, const ::testing::AssertionResult& seen,
                       const QStringList& keys) {
    const QStringList before = x.Windows(pid);
    QString opened;
    if (x.Keys(seen, keys))
        Poll([&] {
            for (const QString& window : x.Windows(pid))
                if (!before.contains(window))
                    opened = window;
            return !opened.isEmpty();
        });
    return opened;
}

TEST(KeyboardProcess, TabLeavesTheCatalogAndThePopupKeysOpenItsMenu) {
    ASSERT_TRUE(XToolsInstalled());
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    const TempTree home("keys");
    home.file("config/Sonvela/Sonvela.ini", SettingsOfAnEarlierRun({100, 100}));
    const std::string catalog = CatalogOfArtists(home, {"Artist 1", "Artist 2"});

    test::ScreenReader reader;
    ASSERT_TRUE(reader.fault().isEmpty()) << reader.fault().toStdString();
    QProcess program;
    ASSERT_TRUE(StartOnCatalog(program, x, home, reader, catalog));
    const qint64 pid = program.processId();
    const QString main = x.WaitForWindowAt(program, QPoint(100, 100));
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    const QString sonvela = QStringLiteral("Sonvela");
    const QStringList catalogGrid{QStringLiteral("cell"), QStringLiteral("table")};
    const QStringList otherControls{QStringLiteral("page tab list"), QStringLiteral("push button"),
                                    QStringLiteral("slider"),        QStringLiteral("list"),
                                    QStringLiteral("text"),          QStringLiteral("combo box")};
    x.Focus(main);

    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"Tab"}));
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, otherControls), {"shift+Tab"}));
    // X11 asks for the Menu key's menu where the pointer is: it opens at the
    // current cell as Shift+F10's does.
    std::vector<QPoint> menusAt;
    for (const char* key : {"shift+F10", "Menu"}) {
        const ::testing::AssertionResult onTheGrid = reader.WaitForFocusIn(sonvela, catalogGrid);
        ASSERT_TRUE(onTheGrid);
        const QString menu = WindowOpenedBy(x, pid, onTheGrid, {key});
        ASSERT_FALSE(menu.isEmpty()) << key << " opened no menu";
        // The menu opens on its first item, which the reader hears at once.
        EXPECT_TRUE(reader.WaitForFocusIn(QString(), {QStringLiteral("menu item")})) << key;
        menusAt.push_back(x.Position(menu));
        // The menu is closed again once it shows.
        x.Tool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(Poll([&] { return !x.Windows(pid).contains(menu); })) << "Escape left the menu open";
    }
    EXPECT_EQ(menusAt.front(), menusAt.back());

    program.kill();
    program.waitForFinished(EventWaitMs);
}

}  // namespace
