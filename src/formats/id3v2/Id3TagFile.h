#pragma once
// The ID3v2 tag area at the start of an audio file: its size on disk, the
// padding a new tag gets, and the write that replaces the area: in place when
// the new tag fits the old area, else a rewrite that builds the new file
// beside the old one and renames it over it, so the audio data is never only
// in a temporary file.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/io/ByteSource.h"

namespace sv {

// Bytes of the tag that starts the source (header, body and a version 2.4
// footer, at most the source's size), or 0 when it does not start with "ID3".
uint64_t GetFileTagSize(const ByteSource& source);

// Padding for a tag of `size` bytes that outgrew its area: at least 2,048
// bytes, making the whole tag a multiple of 2,048 bytes. It does not grow with
// the tag, so that a large tag does not grow the file by a share of its size.
uint32_t ComputePadding(uint64_t size);

// Puts `area` in place of the first `oldArea` bytes of the file: in place when
// it takes exactly as many bytes, else through a rewrite of the whole file.
void ReplaceTagArea(const std::string& fileName, const FileByteSource& source, uint64_t oldArea,
                    std::string_view area);

}  // namespace sv
