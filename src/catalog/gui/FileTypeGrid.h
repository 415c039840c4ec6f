#pragma once
// The windows that list the file types (the folder searches' check boxes, the
// highlighting swatches) run them down two columns of as many rows as half the
// types, so every type has a place whatever their number; with an odd number
// the first column is the longer.
#include "formats/dispatch/AudioFileTypes.h"

namespace sv {

struct FileTypeGridPlace {
    int row;
    int column;
};

constexpr FileTypeGridPlace FileTypeGridPlaceOf(int index, int count = AudioFileTypeCount) {
    const int rows = (count + 1) / 2;
    return {index % rows, index / rows};
}

}  // namespace sv
