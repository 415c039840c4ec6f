/*
 * Works out window rectangles from plain numbers, without touching a window. One path checks
 * stored bounds against the available screen areas and falls back to centring on the first; the
 * other fills a layout for a first run from the screen size.
 */
#include "settings/WindowPlacement.h"

#include <algorithm>

namespace sv {
namespace {

bool meets(const ScreenRect& a, const ScreenRect& b) {
    // The edges are computed in long long because stored bounds may be any int, and left + width
    // could overflow. Rectangles that only share an edge do not meet.
    const long long left = std::max<long long>(a.left, b.left);
    const long long top = std::max<long long>(a.top, b.top);
    const long long right = std::min<long long>(static_cast<long long>(a.left) + a.width,
                                                static_cast<long long>(b.left) + b.width);
    const long long bottom = std::min<long long>(static_cast<long long>(a.top) + a.height,
                                                 static_cast<long long>(b.top) + b.height);
    return left < right && top < bottom;
}

}  // namespace

ScreenRect centredIn(const ScreenRect& area, int width, int height) {
    // An area at 100 with width 1001 and a window 400 wide give 100 + 500 - 200 = 400.
    return {area.left + area.width / 2 - width / 2, area.top + area.height / 2 - height / 2, width, height};
}

ScreenRect placedOnScreens(const ScreenRect& bounds, std::span<const ScreenRect> availableAreas) {
    // With no areas known there is nothing to judge by, so the bounds stand; this also keeps
    // front() below from an empty span.
    if (availableAreas.empty() || std::any_of(availableAreas.begin(), availableAreas.end(),
                                              [&](const ScreenRect& area) { return meets(bounds, area); }))
        return bounds;
    return centredIn(availableAreas.front(), bounds.width, bounds.height);
}

FirstRunLayout firstRunLayout(int screenWidth, int screenHeight, int workAreaHeight) {
    const int W = screenWidth;
    const int H = screenHeight;
    FirstRunLayout layout;
    layout.main = {W / 2 - 400, H / 2 - 300, 800, 600};
    auto place = [&](FirstRunWindow window) -> FirstRunPlacement& {
        return layout.windows[static_cast<size_t>(window)];
    };
    using enum FirstRunWindow;
    // Returns early, so the loop at the end does not centre these windows as well.
    if (W == 800 && H == 600) {
        place(TagEdit) = {ScreenRect{25, 0, 750, workAreaHeight}, false, true};
        place(TagFName) = {ScreenRect{50, 50, 700, 500}, false, true};
        place(FNameTag) = {ScreenRect{36, 50, 728, 500}, false, true};
        place(Find) = {ScreenRect{132, 50, 535, 500}, false, false};
        place(DupFinder) = {std::nullopt, false, true};
        return layout;
    }
    if (W == 1024 && H == 768) {
        // On 1024 × 768 this is left 69, top 64, leaving equal margins on both sides.
        place(TagEdit) = {ScreenRect{W / 2 - 443, H / 2 - 320, 886, 640}, false, true};
        layout.tagEditPanelHeight = 360;
        layout.tagEditID3v2Width = 425;
    } else if (W == 1280 && H == 1024) {
        place(TagEdit) = {ScreenRect{W / 2 - 500, H / 2 - 400, 1000, 800}, false, true};
        layout.tagEditPanelHeight = 360;
        layout.tagEditID3v2Width = 460;
    } else {
        place(TagEdit).centred = true;
    }
    for (FirstRunWindow window : {TagFName, FNameTag, Find, DupFinder}) place(window).centred = true;
    return layout;
}

}  // namespace sv
