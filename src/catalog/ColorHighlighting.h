#pragma once
// Colour highlighting of the catalog view: every row takes the colour of its
// file's type, so that the types stand apart at a glance.
#include <array>
#include <functional>
#include <string_view>

#include "formats/dispatch/AudioFileTypes.h"
#include "platform/StringGrid.h"

namespace sv {

// One row colour per file type, in AudioFileType order.
using HighlightColors = std::array<platform::GridColor, AudioFileTypeCount>;

// The type whose colour a file name's row takes: by the lower-cased text from
// the last '.', and MP3 for a name without an extension or with one not listed.
AudioFileType HighlightTypeOf(std::string_view fileName);

// Colours (enable) or uncolours every data row of the catalog view. `progress`
// hears percentages, each at least three above the one before.
void ColorCatalogRows(platform::StringGrid& sg, bool enable, const HighlightColors& colors,
                      const std::function<void(int percent)>& progress = {});

}  // namespace sv
