#pragma once
// The texts that name a file type or a kind of tag, by the type or the kind.
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/records/FileTags.h"
#include "lang/TextKey.h"

namespace sv {

// "MP3 - MP3 Audio Files": the type's box in the folder-search windows and
// its swatch in the highlighting window.
const TextKey& FileTypeCaption(AudioFileType type);

// "APE Tags": the kind's colour swatch in the options, and the tag editor's
// switch of the tags it shows. A kind the tag editor shows no rows of has
// the caption of files without tags.
const TextKey& TagKindCaption(TagKind kind);

}  // namespace sv
