#pragma once
// What the files of the options window share among themselves.
#include <cstdint>

#include "settings/SettingsSchema.h"
#include "settings/gui/SettingsBinding.h"

namespace sv {

class ColorShape;
class TfrmOptions;

// A Services swatch's fill given to the window that colours rows with it.
void ApplyServicesSwatch(TfrmOptions& options, ColorShape* shape);
// The rows of the Services page: swatches, player options.
void BindServicesSwatches(TfrmOptions& options, SettingsBindings& bindings);
// The rows of the grid pages that the shared grid look does not hold.
void BindGridPages(TfrmOptions& options, SettingsBindings& bindings);
// Writes one choice to the store and puts the store on disk at once; a
// failure is left to the close pass, which writes it again.
void WriteAtOnce(Setting setting, int32_t value);

}  // namespace sv
