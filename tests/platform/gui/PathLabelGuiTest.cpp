// A status bar's path: a path longer than its panel keeps its start and its
// file name with its middle left out, its whole text the hint and what a
// screen reader reads; a long path never widens the window.
#include "platform/gui/PathLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "WaitFor.h"

namespace {

const QString LongPath = QStringLiteral(
    "/home/someone/Music/Orchestre de Chambre de Lyon/1998 - Concertos "
    "pour deux violons/04 Allegro ma non troppo.mp3");

TEST(PathLabel, ShowsTheStartAndTheFileNameOfALongPathAndHintsTheWhole) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* bar = new QStatusBar;
    auto* panel = new sv::platform::PathLabel;
    bar->addWidget(panel, 1);
    column->addWidget(bar);
    window.resize(300, 60);
    window.show();
    ASSERT_TRUE(sv::test::WaitForExposed(&window));
    panel->setText(LongPath);
    EXPECT_EQ(window.width(), 300) << "a long path does not widen its window";

    const QString shown = panel->shownText();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width());
    ASSERT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("troppo.mp3"))) << shown.toStdString();

    QHelpEvent hint(QEvent::ToolTip, panel->rect().center(), panel->mapToGlobal(panel->rect().center()));
    QApplication::sendEvent(panel, &hint);
    EXPECT_TRUE(sv::test::WaitFor([] { return QToolTip::isVisible() && QToolTip::text() == LongPath; }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name), LongPath);

    panel->setText(QStringLiteral("/home/a.mp3"));
    EXPECT_EQ(panel->shownText(), QStringLiteral("/home/a.mp3"));
}

}  // namespace
