#pragma once
// The track record another player publishes for remote control: a 88-byte
// head with six string lengths, then the strings' UTF-16 characters back to
// back. The record comes from another process, so nothing in it is trusted.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sv {

// The bytes of the record that are read at most.
inline constexpr size_t AimpRemoteInfoSize = 2048;

// The fourth string, the playing file's full path, as UTF-8; empty when the
// record is shorter than its head, a length before it or its own is negative,
// or the strings run past the record (or past AimpRemoteInfoSize).
std::string AimpTrackFileName(const uint8_t* record, size_t size);

}  // namespace sv
