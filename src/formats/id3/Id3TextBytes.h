// The stored bytes of ID3v2 texts: UTF-16 decoding and the terminator that
// ends a description, by the frame's encoding byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

// Whether the encoding byte names UTF-16, whose terminator is two zero bytes.
bool isWideEncoding(uint8_t encoding);

// UTF-16 bytes as UTF-8, up to the first zero unit; a byte-order mark in the
// other order than `bigEndian` turns it.
std::string decodeUtf16(std::string_view bytes, bool bigEndian);

// Offset just after the description's terminator in `bytes`; npos when none.
size_t afterDescription(std::string_view bytes, uint8_t encoding);

}  // namespace sv
