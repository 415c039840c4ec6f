#pragma once
// The open-file filters of the windows that open audio files, built from the
// file-type rows: one entry per type ("FLAC [*.fla,*.flac]|*.fla;*.flac"), then
// "All Known Formats" and "All Files [*.*]".
#include "platform/DialogFilter.h"

namespace sv {

enum class AudioFilterUse {
    TagWindows,  // the tag editor and File Name to Tag: the types whose tags are read
    EveryType,   // Tag to File Name
};

platform::DialogFilter AudioFileOpenFilter(AudioFilterUse use);

}  // namespace sv
