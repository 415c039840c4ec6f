#pragma once
// The fourteen file-type check boxes of the windows that search folders, with
// their names and captions, in AudioFileType order.
#include <array>

#include "platform/gui/MainWindowServices.h"
#include "formats/dispatch/AudioFileTypes.h"

class QCheckBox;
class QGroupBox;

namespace sv {

using FileTypeBoxes = std::array<QCheckBox*, AudioFileTypeCount>;

// Lays the boxes out in `group` (all ticked) and gives the group the shared
// check-box menu under `menuGroup`.
FileTypeBoxes BuildFileTypeBoxes(QGroupBox* group, CheckBoxGroup menuGroup);

// The ticked types become the ones a folder search looks for.
void EnableTickedFileTypes(const FileTypeBoxes& boxes);

}  // namespace sv
