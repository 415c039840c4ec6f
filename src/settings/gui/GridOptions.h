#pragma once
// The options of the grid pages on one grid: the on/off options (kept as the
// grid's properties of the same name, the ones Qt draws put in force), the
// lines, the bands, the background picture and the header colours.
#include <QColor>
#include <QPixmap>

namespace sv::platform {
class GridView;
}

namespace sv {

// The on/off options by their property name, for example "WordWrap",
// "ShowSelection", "HideFocusRect", "CursorWalkEditor", "ActiveRowShow".
void SetGridOption(platform::GridView* grid, const char* option, bool on);
// The selection colours, shown only while the grid shows its selection.
void SetSelectionColors(platform::GridView* grid, const QColor& from, const QColor& to);
bool GridOption(const platform::GridView* grid, const char* option);
void SetGridLines(platform::GridView* grid, bool vertical, bool horizontal);
void SetBandsActive(platform::GridView* grid, bool active);
// A null picture drops it; `display` 0 draws it once at (left, top), 1 tiles it.
void SetBackgroundPicture(platform::GridView* grid, const QPixmap& picture, int left, int top, int display);
// The grid's background picture laid out again for the grid's present size
// (a grid of a hidden window got it at the size it had then).
void RelayBackgroundPicture(platform::GridView* grid);
// The header row's gradient (start at the top) and the search bar's colours.
void SetHeaderColors(platform::GridView* grid, const QColor& start, const QColor& end);
void SetSearchFooterColors(platform::GridView* grid, const QColor& from, const QColor& to);
// The line colour; the grid keeps its other colours.
void SetLineColor(platform::GridView* grid, const QColor& colour);
// Puts the grid's line colour, focus rectangle and header colours into its style sheet.
void RestyleGrid(platform::GridView* grid);

}  // namespace sv
