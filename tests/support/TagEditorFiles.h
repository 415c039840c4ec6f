#pragma once
// Small audio files of every tag kind the tag editor shows, made in a
// temporary folder: MP3 with ID3v1, ID3v2, both or none, and copies of the
// Ogg, FLAC and WMA fixtures.
#include <filesystem>
#include <string>

#include "FormatFixtures.h"

namespace sv::test {

struct TagEditorFiles {
    TempDir dir;
    std::string both, v1, v2, none, ogg, flac, wma, ape;

    TagEditorFiles() {
        const std::string audio = mpegFrames(20);
        const std::string v2Tag = id3v2Tag(
            3, {{"TPE1", std::string("\0Artist Two", 11)}, {"TIT2", std::string("\0Title Two", 10)}});
        both = dir.write("both.mp3", v2Tag + audio + id3v1Tag("Title One", "Artist One", "Note", 7, 17));
        v1 = dir.write("v1.mp3", audio + id3v1Tag("Only One", "Solo"));
        v2 = dir.write("v2.mp3", v2Tag + audio);
        none = dir.write("none.mp3", audio);
        ape = dir.write("song.ape", apeTag({{"Artist", "Ape Artist"}, {"Title", "Ape Title"}}));
        ogg = copy("vorbis/tags.ogg", "song.ogg");
        flac = copy("vorbis/tags.flac", "song.flac");
        wma = copy("wma/tagged.wma", "song.wma");
    }

    std::string copy(const std::string& fixture, const std::string& name) const {
        const std::filesystem::path target = dir.path() / name;
        std::filesystem::copy_file(std::filesystem::path(SV_TEST_FIXTURES) / fixture, target);
        return target.string();
    }
};

}  // namespace sv::test
