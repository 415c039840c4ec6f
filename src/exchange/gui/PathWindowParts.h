#pragma once
// The parts that the export and playlist import windows share: a caption over
// a path box with its edit menu and browse button, a group of options, and the
// window's own action button beside Close at the bottom right.
#include <QString>

#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sv {

class TForm;

struct PathWindowTexts {
    QString headline;
    QString subHeadline;
    QString pathCaption;
    QString optionsCaption;
    QString actionCaption;
    // The object name of the action button, which its language row names.
    const char* actionName;
};

// The window's members that take the parts.
struct PathWindowParts {
    QLabel*& pathCaption;
    QLineEdit*& path;
    QPushButton*& browse;
    QGroupBox*& options;
    QPushButton*& action;
    QPushButton*& close;
};

// Makes the parts and lays `window` out: its header band, the path row,
// `options` one below the other in their group, and the buttons; the tab
// order follows that layout. Enter is left to the window: no button is a
// default button.
void BuildPathWindow(TForm& window, const PathWindowTexts& texts, std::initializer_list<QWidget*> options,
                     const PathWindowParts& parts);

}  // namespace sv
