#pragma once
// A pop-up menu (a grid's or a list's, a tool button's) as a screen reader
// finds it: a menu with its items among the program's windows while it shows,
// as the menu bar's menus are within their window. Qt leaves pop-ups out of
// the program's windows and names the window beneath as their parent, so an
// assistive client found the focus on an item of no menu it could reach.
namespace sv::platform {

// Makes every free-standing pop-up menu a child of the program while it shows;
// once per program, before its first window.
void InstallPopupMenuAccessibility();

}  // namespace sv::platform
