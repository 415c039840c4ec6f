// A chooser closed with the keyboard hands the keys back to the window that
// opened it, on the control that opened it, as a message box does: a person
// (or a screen reader) carries on from there with Tab.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <string>

#include "ProgramHome.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "platform/gui/Dialogs.h"

namespace sv {
namespace {

class ChooserFocus : public test::ProgramTest {};

TEST_F(ChooserFocus, TheKeysComeBackToTheControlThatOpenedTheChooser) {
    const TempTree files("chooser");
    files.folder("music");
    struct Case {
        const char* window;
        const char* control;
        std::string typed;
    };
    const Case cases[] = {
        {"frmNewCatalog", "btnListAdd", files.path("music")},
        {"frmExport", "btnPath", files.path("list.m3u")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.window);
        auto* window = test::Child<QWidget>(frmMain, each.window);
        auto* control = test::Child<QWidget>(window, each.control);
        ASSERT_TRUE(window && control);
        window->show();
        ASSERT_TRUE(test::FocusInWindow(control));
        bool closed = false;
        script().reply({.paths = {QString::fromStdString(each.typed)}, .whileShown = [&](QDialog& chooser) {
                            chooser.show();
                            auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                            ASSERT_NE(name, nullptr);
                            ASSERT_TRUE(test::TypeThroughWindow(name, each.typed));
                            ASSERT_TRUE(test::KeyThroughWindow(name, Qt::Key_Return));
                            closed = test::WaitFor([&chooser] { return !chooser.isVisible(); });
                        }});
        ASSERT_TRUE(test::KeyThroughWindow(control, Qt::Key_Space));
        EXPECT_TRUE(closed);
        // The list of the path's completions went with the chooser.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(test::WaitForFocusIn(control));
        window->hide();
    }
}

}  // namespace
}  // namespace sv
