#pragma once
// Files as other taggers and encoders write them, each showing one of their
// quirks the readers must take as the writer meant it; built from bytes and
// named after the quirk.
#include <cstdint>
#include <string>
#include <vector>

namespace sv::test {

struct QuirkFile {
    std::string name;  // the file's name; its extension may not be its type's
    std::string bytes;
};

std::vector<QuirkFile> QuirkFiles();

// A Vorbis comment header packet ("\3vorbis" first, the framing bit last)
// with these comments ("KEY=value").
std::string vorbisCommentPacket(const std::vector<std::string>& comments);
// An Ogg Vorbis stream of `samples` at 8000 Hz with these comments ("KEY=value").
std::string oggVorbisFile(const std::vector<std::string>& comments, uint64_t samples);
// The same with the comment header packet as given ("\3vorbis" first).
std::string oggVorbisFileWithPacket(const std::string& commentPacket, uint64_t samples);

// A FLAC stream of `totalSamples` (0: unknown) at 8000 Hz, mono, 16 bits, with
// these comments ("KEY=value") and five small frames.
std::string flacFile(const std::vector<std::string>& comments, uint64_t totalSamples);
// The same with the comment block's data as given (vendor, count, comments).
std::string flacFileWithCommentBlock(const std::string& commentData, uint64_t totalSamples);

}  // namespace sv::test
