/*
 * Paints the five rating pictures on the first request and afterwards hands out copies of them by
 * grid object id.
 */
#include "player/gui/RatingPictures.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>

#include "player/Ratings.h"

namespace sv {

namespace {

constexpr int PictureWidth = 84;
constexpr int StarSize = 16;

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it, starting at
// the top. Radius 7 gives inner corners at 3.15.
QPolygonF Star(QPointF centre, double radius) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        points << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return points;
}

QPixmap Draw(int lit) {
    QPixmap picture(PictureWidth, StarSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int star = 0; star < 5; ++star) {
        painter.setPen(QColor(star < lit ? 0xb07800 : 0xa0a0a0));
        painter.setBrush(QColor(star < lit ? 0xf0b400 : 0xe4e4e4));
        // The first star is centred at x 10 and the last at x 74; with radius 7 they reach from 3
        // to 81, inside the 84 pixels.
        painter.drawPolygon(
            Star(QPointF(star * StarSize + StarSize / 2.0 + 2, StarSize / 2.0), StarSize / 2.0 - 1));
    }
    return picture;
}

}  // namespace

QPixmap RatingPicture(platform::GridObjectId id) {
    static const std::array<QPixmap, 5> pictures{Draw(1), Draw(2), Draw(3), Draw(4), Draw(5)};
    // The third rating object has index 2 and gets Draw(3), three lit stars.
    const int index = id - FirstRatingPicture;
    return index >= 0 && index < 5 ? pictures[static_cast<size_t>(index)] : QPixmap();
}

}  // namespace sv
