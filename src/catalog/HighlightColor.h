#pragma once
// The colour scheme of the tool bars, which also gives owner-drawn lists the
// colour of their selected items.
#include <cstdint>

namespace sv {

// Colours are 0x00BBGGRR values, as the settings keep them.
using TColor = std::uint32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;

enum class TToolBarStyle {
    bsOffice2003Blue,
    bsOffice2003Silver,
    bsOffice2003Olive,
    bsOffice2003Classic,
    bsOffice2007Luna,
    bsOffice2007Obsidian,
    bsOffice2007Silver,
    bsWindowsXP,
    bsWhidbeyStyle,
    bsCustom,
};

// The styler's colours that the highlight colour is taken from.
struct TToolBarOfficeStyler {
    TToolBarStyle Style = TToolBarStyle::bsOffice2003Blue;
    TColor Color = 0x00FCE1CB;
    TColor ColorTo = 0x00F5C8A0;
    TColor ColorHot = 0x00C2EEFF;  // its glow buttons' hot colour
    TColor RightHandleColorHot = 0x00ACD6F9;
};

// The colour selected items of owner-drawn lists are filled with.
TColor GetHighlightColor(const TToolBarOfficeStyler& styler);

}  // namespace sv
