#pragma once
// Typing as a person does: a click into the box through its window, the old text
// selected with Ctrl+A, then every key sent to the window, which hands it to the focus.
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string_view>

namespace sv::test {

// False when the click did not give the box the focus (the keys would go elsewhere).
inline bool TypeThroughWindow(QWidget* box, std::string_view text) {
    QWidget* top = box->window();
    if (!top->isVisible() || !top->windowHandle())
        return false;  // a window nobody can see takes no keys
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top->windowHandle()))
        return false;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, box->rect().center()));
    if (!box->hasFocus())
        return false;
    QTest::keyClick(top->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : text) QTest::keyClick(top->windowHandle(), c);
    return true;
}

}  // namespace sv::test
