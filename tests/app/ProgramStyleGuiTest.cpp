/*
 * Checks the style made by MakeProgramStyle on its own, without showing a window: its standard
 * icons against those of the application's style, and the tooltip time that polish() gives a
 * widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QStyle>

#include <memory>

#include "app/Application.h"

namespace sv {
namespace {

TEST(ProgramStyle, AStandardIconIsMadeOnceAndDrawsAsThePlatformDrawsIt) {
    std::unique_ptr<QStyle> style(MakeProgramStyle());
    for (QStyle::StandardPixmap which : {QStyle::SP_DirIcon, QStyle::SP_ArrowBack, QStyle::SP_MediaVolume}) {
        const QIcon icon = style->standardIcon(which);
        // Equal cache keys mean the second call handed back the same icon and did not build
        // another.
        EXPECT_EQ(style->standardIcon(which).cacheKey(), icon.cacheKey()) << which;
        const QIcon platform = QApplication::style()->standardIcon(which);
        EXPECT_EQ(icon.isNull(), platform.isNull()) << which;
        EXPECT_EQ(icon.actualSize(QSize(24, 24)), platform.actualSize(QSize(24, 24))) << which;
        EXPECT_EQ(icon.pixmap(16).toImage(), platform.pixmap(16).toImage()) << which;
        EXPECT_EQ(icon.pixmap(16, QIcon::Disabled).toImage(), platform.pixmap(16, QIcon::Disabled).toImage())
            << which;
    }
}

// Hints go away after the program's pause of five seconds, unless a widget
// asks for its own time.
TEST(ProgramStyle, HintsHideAfterFiveSeconds) {
    std::unique_ptr<QStyle> style(MakeProgramStyle());
    QLabel plain;
    QLabel own;
    // Set before polish(), which must leave it alone. An untouched label has -1, Qt's mark for no
    // time of its own, and that is what becomes 5000.
    own.setToolTipDuration(2000);
    style->polish(&plain);
    style->polish(&own);
    EXPECT_EQ(plain.toolTipDuration(), 5000);
    EXPECT_EQ(own.toolTipDuration(), 2000);
}

}  // namespace
}  // namespace sv
