#pragma once
// The name a screen reader gives a control is the caption the user reads on it
// or beside it, in the language shown. A box's caption is the label whose buddy
// it is: Qt reads that label's text whenever the name is asked for. What has no
// such label is named here, after every language pass:
// - a button that shows no word (an icon, an arrow, a sign such as "+", a
//   colour) by the label whose buddy it is, else by its hint;
// - a box without a caption label by its hint; a list, and a box whose caption
//   label is not beside it in the same panel, by that label;
// - the text box of an editable drop-down list by the list's own name;
// - a control given a caption holder (NameAfter) by the holder's caption: a grid
//   by the tab or menu item that shows it;
// - a button that chooses what a box holds (NameAsBrowseButton) by the box's
//   caption and its own hint: "Save to: Browse", not "...";
// - a progress bar without a caption by its window's title.
// A widget that hands its focus on to another control is made no stop of its
// own, so that nothing takes the focus without a name. Each window's controls
// are named again as it shows, which reaches the windows made on demand.
// A name that a window gives a control itself is kept. Every name reads
// without blanks around it, whatever blanks its caption carries.
#include <QString>

#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

namespace sv::platform {

// Drop-down lists are named by their caption like every other box; Qt names
// them by the entry they show on this platform. Called before the first window
// is made, so that no list is ever described the other way.
void InstallCaptionNaming();

// `control` is named after the caption of `holder`: a label, button, menu item,
// group box or window.
void NameAfter(QWidget* control, QObject* holder);
// `control` is named by what `caption` gives at each pass (a tab's text, read
// without the marker of its underlined letter).
void NameAfter(QWidget* control, std::function<QString()> caption);

// `button` chooses a file or folder for `box`: it is called by the caption of
// the box's label followed by the button's hint, in the language shown.
void NameAsBrowseButton(QAbstractButton* button, QWidget* box);

// Names the controls of `window` (not those of the windows it owns).
void NameControlsByCaption(QWidget* window);
// Names one control again, after what it is named by has changed.
void NameControlByCaption(QWidget* control);

}  // namespace sv::platform
