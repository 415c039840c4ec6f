#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <memory>

#include "app/Application.h"

namespace sv {
namespace {

TEST(ProgramStyle, AStandardIconIsMadeOnceAndDrawsAsThePlatformDrawsIt) {
    std::unique_ptr<QStyle> style(MakeProgramStyle());
    for (QStyle::StandardPixmap which : {QStyle::SP_DirIcon, QStyle::SP_ArrowBack, QStyle::SP_MediaVolume}) {
        const QIcon icon = style->standardIcon(which);
        EXPECT_EQ(style->standardIcon(which).cacheKey(), icon.cacheKey()) << which;
        const QIcon platform = QApplication::style()->standardIcon(which);
        EXPECT_EQ(icon.isNull(), platform.isNull()) << which;
        EXPECT_EQ(icon.actualSize(QSize(24, 24)), platform.actualSize(QSize(24, 24))) << which;
        EXPECT_EQ(icon.pixmap(16).toImage(), platform.pixmap(16).toImage()) << which;
        EXPECT_EQ(icon.pixmap(16, QIcon::Disabled).toImage(), platform.pixmap(16, QIcon::Disabled).toImage())
            << which;
    }
}

}  // namespace
}  // namespace sv
