/*
 * Turns the 44-byte stub of a CD track into track number, start and length, and looks its texts up
 * in an INI file. Both readers reset the object first, so nothing from an earlier file survives.
 * The stub supplies the disc number that names the INI section, and the track number is the key of
 * the title inside it.
 */
#include "formats/wave/CdaTrack.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "formats/io/BinaryText.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace sv {
namespace {

constexpr size_t TrackFileSize = 44;
constexpr double SectorsPerSecond = 75;

}  // namespace

std::string CDPlayerIniPath() {
    try {
        return platform::programDataFolder() + "cdplayer.ini";
    } catch (const std::runtime_error&) {
        return {};
    }
}

void TCDAtrack::FResetData() {
    Valid = false;
    Title.clear();
    Artist.clear();
    Album.clear();
    Duration = 0;
    Track = 0;
    Position = 0;
}

bool TCDAtrack::ReadFromFile(const std::string& fileName) {
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TCDAtrack::ReadFromStream(const ByteSource& source) {
    FResetData();
    const std::string data = source.read(0, TrackFileSize);
    if (data.size() < TrackFileSize)
        return false;
    if (data.compare(0, 4, "RIFF") != 0 || data.compare(8, 8, "CDDAfmt ") != 0)
        return true;

    const uint16_t track = readLE16(data, 22);
    char section[16];
    // At least two upper-case hex digits, without further padding: 5 becomes "05" and 0xA1B2C3
    // becomes "A1B2C3". Eight digits at most fit the buffer.
    std::snprintf(section, sizeof section, "%02X", readLE32(data, 24));
    std::error_code error;
    if (!iniPath_.empty() && std::filesystem::exists(iniPath_, error)) {
        const platform::IniFile ini = platform::IniFile::load(iniPath_);
        Title = ini.readString(section, std::to_string(track), "");
        Artist = ini.readString(section, "artist", "");
        Album = ini.readString(section, "title", "");
    }
    Valid = true;
    Track = track;
    // Lengths and positions are stored in sectors, so 150 gives 2 seconds.
    Duration = readLE32(data, 32) / SectorsPerSecond;
    Position = readLE32(data, 28) / SectorsPerSecond;
    return true;
}

}  // namespace sv
