/*
 * Picks the highlight colour from the styler's colours according to its style.
 */
#include "catalog/HighlightColor.h"

namespace sv {

TColor GetHighlightColor(const TToolBarOfficeStyler& styler) {
    switch (styler.Style) {
        case TToolBarStyle::bsOffice2007Luna:
        case TToolBarStyle::bsOffice2007Obsidian:
        case TToolBarStyle::bsOffice2007Silver:
            return styler.Color;
        case TToolBarStyle::bsCustom:
            return styler.ColorHot;
        default:
            // clNone marks a missing gradient end, which could not be painted, so the handle's hot
            // colour steps in.
            return styler.ColorTo == clNone ? styler.RightHandleColorHot : styler.ColorTo;
    }
}

}  // namespace sv
