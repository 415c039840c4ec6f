#pragma once
// Underlined letters in the program's windows. The texts the program writes
// carry none: a window that keeps mnemonics chooses them itself for the
// captions it shows (menu titles, buttons, check boxes, radio buttons, the
// labels of boxes, group boxes and tabs) each time it is shown, after a
// language pass and when Alt is pressed in it (its texts may have changed
// since), and for the items of each of its menus while the menu is open.
// Letters are unique among the controls shown together and never one of the
// window's own Alt shortcuts; the items of a menu are unique in that menu.
#include <QString>

#include "platform/gui/MnemonicChoice.h"

class QWidget;

namespace sv::platform {

// `window` keeps underlined letters from now on.
void KeepMnemonics(QWidget* window);

// Chooses the letters of `window` again if it keeps them and is shown: its
// captions have just been written.
void RefreshMnemonics(QWidget* window);

// `control` shows data on its face, not a caption (a font's name on the
// button that picks another): it gets no underlined letter, and its text
// reads back as it was set.
void ShowsDataWithoutMnemonic(QWidget* control);
bool ShowsData(const QWidget* control);

}  // namespace sv::platform
