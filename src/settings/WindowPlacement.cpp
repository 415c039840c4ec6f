#include "settings/WindowPlacement.h"

#include <algorithm>

namespace sv {
namespace {

bool meets(const ScreenRect& a, const ScreenRect& b) {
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
    return {area.left + area.width / 2 - width / 2, area.top + area.height / 2 - height / 2, width, height};
}

ScreenRect placedOnScreens(const ScreenRect& bounds, std::span<const ScreenRect> availableAreas) {
    if (availableAreas.empty() || std::any_of(availableAreas.begin(), availableAreas.end(),
                                              [&](const ScreenRect& area) { return meets(bounds, area); }))
        return bounds;
    return centredIn(availableAreas.front(), bounds.width, bounds.height);
}

}  // namespace sv
