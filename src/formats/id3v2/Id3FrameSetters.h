#pragma once
// The setters of frame fields: store the new value and report the change
// only when the value differs.
#include <utility>

#include "formats/id3v2/Id3Frame.h"

namespace sv {

template <typename T, typename V>
void ID3_SetField(TJvID3Frame& frame, T& field, V&& value) {
    if (field != value) {
        field = std::forward<V>(value);
        frame.Changed();
    }
}

}  // namespace sv
