#pragma once
// The pictures of the catalog's rating column: five stars, k of them lit.
#include <QPixmap>

#include "platform/StringGrid.h"

namespace sv {

// The picture of a rating object (FirstRatingPicture for one star and up);
// a null picture for any other object.
QPixmap RatingPicture(platform::GridObjectId id);

}  // namespace sv
