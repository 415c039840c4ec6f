#pragma once
// The file-type check boxes of the windows that search folders, named by the
// file-type rows and captioned by the file types' texts, in AudioFileType order.
#include <array>

#include <QString>

#include "formats/dispatch/AudioFileTypes.h"
#include "platform/gui/MainWindowServices.h"

class QCheckBox;
class QGroupBox;

namespace sv {

using FileTypeBoxes = std::array<QCheckBox*, AudioFileTypeCount>;

// Lays the boxes out in `group` (all ticked) and gives the group the shared
// check-box menu under `menuGroup`.
FileTypeBoxes BuildFileTypeBoxes(QGroupBox* group, CheckBoxGroup menuGroup);

// The object name of the type's box ("cbMp3").
QString FileTypeBoxName(AudioFileType type);

// Their captions in the language now chosen.
void TitleFileTypeBoxes(const FileTypeBoxes& boxes);

// The ticked types become the ones a folder search looks for.
void EnableTickedFileTypes(const FileTypeBoxes& boxes);

}  // namespace sv
