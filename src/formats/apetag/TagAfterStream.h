#pragma once
// A tag appended after the audio of a stream whose decoders frame it by
// lengths: when the file was cut short inside its last frame, they take the
// tag's first bytes for that frame's missing end.
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

// Whether the stream's last frame claims more bytes than the file holds after
// it (the stream runs to the file's end); false when the frames cannot be
// followed that far, so nothing is claimed.
using LastFrameCut = bool (*)(const ByteSource& source);

// Throws platform::FileError when the file ends in its stream, with no tag
// after it, and `lastFrameCut` says that stream was cut short: a tag written
// there would be decoded as audio. A tag already there is written where it is.
void RequireWholeLastFrame(const std::string& fileName, LastFrameCut lastFrameCut);

}  // namespace sv
