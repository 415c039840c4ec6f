#pragma once
// The one look every grid of the program shares: fonts, colours, the
// placement of a background picture, scroll bars, Home/End keys, scroll hints,
// the drawing style and the row heights, as kept in the settings store.
//
// The drop-down choices are stored as the index of their entry, so the order
// of each enum below is part of the stored format. An index that names no
// entry (a hand-edited store) reads as the setting's default.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

namespace sv {

enum FontStyle : uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

// Every style the text names ("Bold,Italic", ",Underline", "Italic Bold"...).
uint8_t parseFontStyles(std::string_view text);
// Every style comma-joined: "Bold", ",Italic", "Bold,Italic", ",Italic,Underline";
// a plain font is the empty text. The first word is where older versions put
// their one style, so they still read the main one.
std::string fontStylesText(uint8_t styles);

struct GridFontSetting {
    std::string name;
    int32_t size = 8;  // points
    int32_t colour = 0;
    int32_t charset = 1;
    uint8_t styles = 0;
};

enum class PictureDisplay : uint8_t { Fixed, Tile };
enum class PictureCells : uint8_t { All, Fixed, Normal };
enum class GridScrollBars : uint8_t { Both, None, Vertical, Horizontal };
enum class HomeEndKeys : uint8_t { FirstLastColumn, FirstLastRow };
enum class GridScrollHints : uint8_t { Both, None, Vertical, Horizontal };
enum class GridLook : uint8_t { Classic, ListView, Soft, XP };

struct GridAppearance {
    GridFontSetting cellsFont;
    GridFontSetting fixedFont;
    int32_t selectionColour = 0;
    int32_t selectionColourTo = 0;
    int32_t background = 0;
    int32_t activeRowColour = 0;
    int32_t selectedTextColour = 0;
    int32_t hintColour = 0;
    int32_t lineColour = 0;
    bool bands = false;
    int32_t bandPrimary = 0;
    int32_t bandSecondary = 0;
    PictureDisplay pictureDisplay = PictureDisplay::Tile;
    PictureCells pictureCells = PictureCells::Normal;
    GridScrollBars scrollBars = GridScrollBars::Both;
    HomeEndKeys homeEnd = HomeEndKeys::FirstLastRow;
    GridScrollHints scrollHints = GridScrollHints::None;
    GridLook look = GridLook::XP;
    int32_t defaultRowHeight = 19;
    int32_t fixedRowHeight = 20;
};

// The stored look; `current` gives the defaults that the reading site decides
// (the colours and charsets that default to what is in use). A fixed-cells
// font stored without a style keeps the current one (its design style is bold).
GridAppearance readGridAppearance(const SettingsStore& store, const GridAppearance& current);
void writeGridAppearance(SettingsStore& store, const GridAppearance& look);
// The look of a program that has stored nothing yet.
GridAppearance designGridAppearance();

}  // namespace sv
