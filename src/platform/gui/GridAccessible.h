#pragma once
// What a screen reader finds in a GridView: Qt's own table of cells and
// headers, and after them the search footer the view holds, which Qt's table
// leaves out (it knows cells only), so that the footer's box and buttons are
// in the tree and a screen reader reaches them from the window.
namespace sv::platform {

// Makes every GridView answer so; once per program, before the first view is asked.
void InstallGridAccessibility();

}  // namespace sv::platform
