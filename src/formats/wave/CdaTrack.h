#pragma once
// A ".cda" file: the small file that stands for one track of an audio CD. The
// disc's artist and titles come from the CD player's settings file
// "cdplayer.ini", kept in the program's data folder on this platform.
#include <cstdint>
#include <string>
#include <utility>

#include "formats/io/ByteSource.h"

namespace sv {

// "cdplayer.ini" in the program's data folder; empty when no home folder is known.
std::string CDPlayerIniPath();

class TCDAtrack {
  public:
    // `cdPlayerIni` is the settings file the titles are looked up in.
    explicit TCDAtrack(std::string cdPlayerIni = CDPlayerIniPath()) : iniPath_(std::move(cdPlayerIni)) {}

    bool Valid = false;
    std::string Title, Artist, Album;
    double Duration = 0;  // seconds
    uint16_t Track = 0;
    double Position = 0;  // seconds from the disc's start

    void FResetData();
    // False when the file or the settings file cannot be read; a file of another
    // kind gives true with Valid false. A missing settings file or a disc that
    // is not in it gives empty texts.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

  private:
    std::string iniPath_;
};

}  // namespace sv
