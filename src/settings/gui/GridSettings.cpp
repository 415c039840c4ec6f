/*
 * Holds the one grid look the program uses and applies it to its grids. ApplyGridSettings reads
 * that look, converts its stored colours and fonts to Qt ones and works in two passes: fonts and
 * basic colours for the option grids and the playlist, then the remaining options for the option
 * grids alone. Changing the look does nothing visible by itself; the apply functions must run
 * afterwards.
 */
#include "settings/gui/GridSettings.h"

#include <QHeaderView>
#include <QPalette>

#include <vector>

#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "settings/gui/GridOptions.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {
namespace {

using platform::GridView;

constexpr uint32_t kSystemColourFlag = 0x80000000u;

// The system colours the stored defaults use, by their index.
QColor systemColour(uint32_t index) {
    // A default-made palette is the application's, so these colours follow the desktop theme and
    // not the colours set on a grid.
    const QPalette colours;
    switch (index) {
        case 5:
            return colours.color(QPalette::Base);
        case 8:
            return colours.color(QPalette::Text);
        case 13:
            return colours.color(QPalette::Highlight);
        case 14:
            return colours.color(QPalette::HighlightedText);
        case 15:
            return colours.color(QPalette::Button);
        case 23:
            return colours.color(QPalette::ToolTipText);
        case 24:
            return colours.color(QPalette::ToolTipBase);
        default:
            // An index without a case of its own ends up as the window colour.
            return colours.color(QPalette::Window);
    }
}

}  // namespace

std::vector<GridView*> OptionGrids() {
    std::vector<GridView*> grids;
    // The catalog grid can be reached only through the main window's services, so it is left out
    // as long as they are not there.
    if (HasMainWindowServices())
        grids.push_back(&MainWindow().CatalogGridView());
    for (const GridEntry& entry : RegisteredGrids()) grids.push_back(entry.grid);
    return grids;
}

std::vector<GridView*> OptionGridsWhere(bool (*test)(const GridEntry&)) {
    std::vector<GridView*> grids;
    for (GridView* grid : OptionGrids()) {
        const GridEntry* entry = RegisteredGrid(grid);
        // A grid without a registry entry has nothing to test and is taken in every case.
        if (!entry || test(*entry))
            grids.push_back(grid);
    }
    return grids;
}

GridView* PlaylistGrid() {
    // Null without a main window, and also when that window has no child grid of this name, so
    // callers have to check.
    return HasMainWindowServices() ? MainWindow().Window()->findChild<GridView*>(QStringLiteral("sgPlaylist"))
                                   : nullptr;
}

namespace {

void setTextColour(GridView* grid, const QColor& colour) {
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Text, colour);
    grid->setPalette(colours);
}

// The header's text colour goes with its colours (RestyleGrid).
void setFixedFont(GridView* grid, const GridFontSetting& font) {
    // RestyleGrid takes the header's text colour from CurrentGridLook(), not from `font`, so the
    // look must already hold the new colour.
    grid->setFixedFont(GridFont(font));
    RestyleGrid(grid);
}

}  // namespace

GridAppearance& CurrentGridLook() {
    // Made from the design values at the first call and then shared; callers get a reference, so
    // what they change is seen by every later reader.
    static GridAppearance look = designGridAppearance();
    return look;
}

QColor WindowsColour(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Stored values are signed, so a system colour appears as a negative number: -2147483643 is
    // 0x80000005, index 5, the Base colour.
    if (bits & kSystemColourFlag)
        return systemColour(bits & 0xFFu);
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

int32_t WindowsValue(const QColor& colour) {
    // Undoes WindowsColour for plain colours only. A system colour comes back as the fixed colour
    // it had at that moment, without its flag, and transparency is dropped.
    return static_cast<int32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

QFont GridFont(const GridFontSetting& font) {
    QFont result(platform::toQString(font.name));
    // Qt accepts only point sizes above 0; otherwise the default font's size stays.
    if (font.size > 0)
        result.setPointSize(font.size);
    result.setBold(font.styles & fsBold);
    result.setItalic(font.styles & fsItalic);
    result.setUnderline(font.styles & fsUnderline);
    result.setStrikeOut(font.styles & fsStrikeOut);
    return result;
}

void ApplyGridSettings() {
    const GridAppearance& look = CurrentGridLook();
    const std::vector<GridView*> grids = OptionGrids();
    GridView* playlist = PlaylistGrid();
    std::vector<GridView*> withPlaylist = grids;
    if (playlist)
        withPlaylist.push_back(playlist);

    // Qt fonts carry no character set: the master copy, which only takes the
    // cells font's character set, has nothing to take.
    const QFont cellsFont = GridFont(look.cellsFont);
    for (GridView* grid : withPlaylist) {
        grid->setFont(cellsFont);
        setTextColour(grid, WindowsColour(look.cellsFont.colour));
        setFixedFont(grid, look.fixedFont);
        grid->setBackgroundColor(WindowsColour(look.background));
        grid->setSelectedTextColor(WindowsColour(look.selectedTextColour));
    }
    const bool horizontalBar =
        look.scrollBars == GridScrollBars::Both || look.scrollBars == GridScrollBars::Horizontal;
    const bool verticalBar =
        look.scrollBars == GridScrollBars::Both || look.scrollBars == GridScrollBars::Vertical;
    for (GridView* grid : grids) {
        const GridEntry* entry = RegisteredGrid(grid);
        SetSelectionColors(grid, WindowsColour(look.selectionColour), WindowsColour(look.selectionColourTo));
        grid->setActiveRowColor(WindowsColour(look.activeRowColour));
        grid->setHintColor(WindowsColour(look.hintColour));
        SetLineColor(grid, WindowsColour(look.lineColour));
        // A registered grid that opts out of bands keeps the band colours it has; one without an
        // entry gets the common ones.
        if (!entry || entry->bands)
            grid->setBandColors(WindowsColour(look.bandPrimary), WindowsColour(look.bandSecondary));
        grid->setBackgroundPicturePlacement(static_cast<int>(look.pictureDisplay),
                                            static_cast<int>(look.pictureCells));
        grid->setScrollBarsShown(horizontalBar, verticalBar);
        grid->setHomeEndKeys(look.homeEnd == HomeEndKeys::FirstLastRow
                                 ? platform::GridViewLook::HomeEnd::FirstLastRow
                                 : platform::GridViewLook::HomeEnd::FirstLastColumn);
        grid->setScrollHints(static_cast<int>(look.scrollHints));
        grid->setDrawStyle(static_cast<int>(look.look));
        // A height of 0 means none was chosen, and the grid keeps its present one.
        if (look.defaultRowHeight > 0)
            grid->verticalHeader()->setDefaultSectionSize(look.defaultRowHeight);
        if (look.fixedRowHeight > 0)
            grid->horizontalHeader()->setFixedHeight(look.fixedRowHeight);
    }
}

}  // namespace sv
