#pragma once
// Byte and text helpers shared by the format readers. Reads past the end of the
// bytes give 0, so a truncated structure never reads outside its buffer.
#include <cstdint>
#include <string>
#include <string_view>

namespace sv {

uint16_t readLE16(std::string_view bytes, size_t pos);
uint32_t readLE32(std::string_view bytes, size_t pos);
uint32_t readBE32(std::string_view bytes, size_t pos);
// Four 7-bit bytes, high first (ID3v2 sizes).
uint32_t readSyncsafe32(std::string_view bytes, size_t pos);
void appendLE32(std::string& out, uint32_t value);

// Characters of code 32 or below removed at both ends / at the end.
std::string trimControlAndBlanks(std::string_view text);
std::string trimTrailingControl(std::string_view text);

std::string upperAscii(std::string_view text);

// The text up to its first zero byte.
std::string_view untilNul(std::string_view text);

// A non-negative decimal number made of exactly the given digits; -1 otherwise.
int64_t parseDigits(std::string_view digits);

}  // namespace sv
