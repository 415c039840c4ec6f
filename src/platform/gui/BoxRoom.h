#pragma once
// A box sized by what it holds: where captions in a long language take the
// width of a row, a box of a short value (a year, a track number) keeps room
// for the value a user typically gives it, rather than the layout's minimum.
#include <QString>

class QLineEdit;

namespace sv::platform {

// From now on `box` is never narrower than `typical` typed into it needs.
void KeepRoomFor(QLineEdit* box, const QString& typical);

}  // namespace sv::platform
