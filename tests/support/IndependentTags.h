#pragma once
// A tag library other than the program's (mutagen, through the system's
// Python): it reads what a write left in a file, every value of every field,
// and makes files as another tagger writes them. Tests fall back to the
// program's own reader where it cannot run.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sv::test {

// Field name (upper-cased; "ID3:" + frame key, "APE:", "VORBIS:" or "ASF:" +
// name, "WAVE:" + the key of a frame of a WAVE file's ID3 chunk) to its values
// in file order.
using IndependentTags = std::map<std::string, std::vector<std::string>>;

namespace independent {

inline constexpr const char* kPython = "/usr/bin/python3";

// Runs `script` with the arguments; its output, or nothing when it failed.
inline std::optional<std::string> run(const std::string& script, const std::vector<std::string>& args) {
    std::string command = std::string(kPython) + " -c '" + script + "'";
    for (const std::string& arg : args) {
        command += " '";
        for (const char c : arg) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    command += " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string out;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    return ::pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

inline std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Prints each value as "hex(name) hex(value)"; ID3 without its ID3v1 tag,
// which tests compare byte for byte.
inline constexpr const char* kDump = R"(
import sys
from mutagen.id3 import ID3
from mutagen.apev2 import APEv2
from mutagen.asf import ASF
import mutagen
path = sys.argv[1]
out = []
def put(name, value):
    out.append(name.upper().encode().hex() + " " + str(value).encode("utf-8", "surrogateescape").hex())
try:
    for frame in ID3(path, load_v1=False).values():
        if hasattr(frame, "text"):
            for value in frame.text: put("ID3:" + frame.HashKey, value)
        elif hasattr(frame, "url"):
            put("ID3:" + frame.HashKey, frame.url)
        else:
            put("ID3:" + frame.HashKey, frame._writeData().hex())
except Exception:
    pass
try:
    for name, value in APEv2(path).items():
        for piece in (list(value) if value.kind == 0 else [bytes(value).hex()]): put("APE:" + name, piece)
except Exception:
    pass
ext = path.lower().rsplit(".", 1)[-1]
try:
    if ext == "wma":
        for name, value in ASF(path).tags: put("ASF:" + name, value)
    elif ext in ("ogg", "flac", "fla", "spx"):
        for name, value in mutagen.File(path).tags: put("VORBIS:" + name, value)
    elif ext == "wav":
        for frame in mutagen.File(path).tags.values(): put("WAVE:" + frame.HashKey, frame._writeData().hex())
except Exception:
    pass
print("\n".join(out))
)";

// Sets `name` to `values` in the file, as mutagen writes it: Vorbis comments
// of an Ogg or FLAC file, attributes of a WMA file.
inline constexpr const char* kSet = R"(
import sys, mutagen
path, name = sys.argv[1], sys.argv[2]
f = mutagen.File(path)
f.tags[name] = sys.argv[3:]
f.save()
)";

}  // namespace independent

// Every value of every field of the file; nothing when the other library is
// not installed (Debian: python3-mutagen).
inline std::optional<IndependentTags> ReadIndependently(const std::string& path) {
    const std::optional<std::string> out = independent::run(independent::kDump, {path});
    if (!out)
        return std::nullopt;
    IndependentTags tags;
    size_t start = 0;
    while (start < out->size()) {
        size_t end = out->find('\n', start);
        if (end == std::string::npos)
            end = out->size();
        const std::string line = out->substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        tags[independent::fromHex(line.substr(0, space))].push_back(
            independent::fromHex(line.substr(space + 1)));
    }
    return tags;
}

// True when the other library wrote the values.
inline bool WriteIndependently(const std::string& path, const std::string& name,
                               const std::vector<std::string>& values) {
    std::vector<std::string> args{path, name};
    args.insert(args.end(), values.begin(), values.end());
    return independent::run(independent::kSet, args).has_value();
}

}  // namespace sv::test
