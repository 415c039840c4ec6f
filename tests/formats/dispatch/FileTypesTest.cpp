// Every file type's row, through the dispatch: each extension opens, reads and
// writes as its row says, and the audio stays as it was.
#include "formats/dispatch/FileTypes.h"

#include <gtest/gtest.h>

#include <map>

#include "EveryFormatFiles.h"
#include "ReadTags.h"
#include "StreamHeaders.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "platform/FileError.h"

using namespace sv;
using namespace sv::test;

TEST(FileTypeRows, TheTypesExtensionsAndMasksInSearchOrder) {
    std::string masks;
    for (std::string_view mask : AllAudioFileMasks()) masks += std::string(mask) + " ";
    EXPECT_EQ(masks,
              "*.mp3 *.ogg *.wma *.ape *.fla *.flac *.wav *.cda *.vqf *.spx *.tta *.aac *.mpc *.ac3 *.wv ");
    for (const char* name : {"/x/a.MP3", "/x/a.fla", "/x/a.FLAC", "/x/a.cda", "/x/a.vqf", "/x/a.Wv"})
        EXPECT_TRUE(IsSupportedFile(name)) << name;
    for (const char* name : {"/x/a.m4a", "/x/a.flacc", "/x/a.", "/x/mp3", "/x/a.mp"})
        EXPECT_FALSE(IsSupportedFile(name)) << name;
    EXPECT_EQ(FileTypeOfExtension(".flac"), &FileTypeRowOf(aftFlac));
    EXPECT_EQ(FileTypeOfExtension(""), nullptr);
}

TEST(FileTypeRows, EachExtensionOpensReadsAndWritesThroughTheDispatch) {
    const EveryFormatFiles every;
    std::map<std::string, FormatFile> files;
    for (const FormatFile& file : every.files()) files[file.extension] = file;
    const TempDir dir;
    // The two types the program reads but never tags.
    const std::string vqfTexts = twinChunk("NAME", "Song") + twinChunk("AUTH", "Writer");
    files[".cda"] = {".cda", dir.write("track03.cda", cdTrackFile(3, 0x1234, 1500)), ""};
    files[".vqf"] = {".vqf", dir.write("song.vqf", twinVQFile(20, 22, vqfTexts, 25000, 0)), ""};

    for (const FileTypeRow& row : FileTypeRows()) {
        for (std::string_view mask : row.masks) {
            if (mask.empty())
                continue;
            const std::string extension(mask.substr(1));
            SCOPED_TRACE(extension);
            ASSERT_TRUE(files.count(extension)) << "no file of this type to try";
            const FormatFile& file = files[extension];
            const std::string before = TempDir::read(file.path);
            EXPECT_EQ(row.writeOwnTag != nullptr, row.takes.ownTagOnly())
                << "a type whose only tag is its own writes it";

            const auto [tags, info] = test::ReadShownFile(file.path);
            EXPECT_NE(info.Duration, "") << "the stream's properties are read";
            EXPECT_EQ(info.SizeMB > 0, row.hasFileSize);

            StructTags changed = tags;
            changed.Title = "New Title";
            if (!row.takes.any()) {
                EXPECT_THROW(WriteFileTags(file.path, twkID3v1v2, false, changed), platform::FileError);
                EXPECT_EQ(TempDir::read(file.path), before) << "a refused write leaves the file";
                continue;
            }
            WriteFileTags(file.path, twkID3v1v2, false, changed);
            const auto [after, afterInfo] = test::ReadShownFile(file.path);
            EXPECT_EQ(afterInfo.Duration, info.Duration) << "the file still opens as its own format";
            EXPECT_EQ(afterInfo.SampleRate, info.SampleRate);
            const StructTags written = test::ReadTags(file.path);
            EXPECT_EQ(written.Title, "New Title");
            EXPECT_EQ(written.Artist, tags.Artist) << "an untouched field keeps its text";
            EXPECT_EQ(AudioOf(extension, TempDir::read(file.path), file.audio), file.audio)
                << "the audio bytes are kept";
        }
    }
}

TEST(FileTypeRows, WhatEachFeatureTakes) {
    const struct {
        const char* name;
        bool playable, carriesRating;
        AudioFileType highlight;
    } cases[] = {
        {"a.mp3", true, true, aftMp3},   {"B.WAV", true, false, aftWav},    {"c.wma", true, false, aftWma},
        {"d.mpc", true, false, aftMpc},  {"e.ac3", true, false, aftAc3},    {"f.ape", true, false, aftApe},
        {"g.ogg", false, true, aftOgg},  {"h.Flac", false, false, aftFlac}, {"i.fla", false, false, aftFlac},
        {"j.cda", false, false, aftCda}, {"k.vqf", false, false, aftVqf},   {"l.spx", false, false, aftSpx},
        {"m.tta", false, false, aftTta}, {"n.aac", false, false, aftAac},   {"o.wv", false, false, aftWv},
        {"p.m4a", false, false, aftMp3}, {"q", false, false, aftMp3},
    };
    for (const auto& c : cases) {
        const FileTypeRow* row = FileTypeOfExtension(LowerCaseExtension(c.name));
        EXPECT_EQ(row && row->playable, c.playable) << c.name;
        EXPECT_EQ(row && row->writeRating, c.carriesRating) << c.name;
        EXPECT_EQ(row ? row->type : aftMp3, c.highlight) << c.name;
    }
}

TEST(FileTypeRows, OpenFileFiltersOfTheWindows) {
    const platform::DialogFilter tagWindows = AudioFileOpenFilter(AudioFilterUse::TagWindows);
    // Windows Media files have no entry of their own but are among the known formats.
    EXPECT_EQ(tagWindows.text,
              "MP3 [*.mp3]|*.mp3|OGG Vorbis [*.ogg]|*.ogg|Monkey Audio [*.ape]|*.ape|FLAC [*.fla,*.flac]|"
              "*.fla;*.flac|Wave [*.wav]|*.wav|Speex [*.spx]|*.spx|True Audio [*.tta]|*.tta|"
              "Advanced Audio Coding [*.aac]|*.aac|Musepack (MPEG Plus) [*.mpc]|*.mpc|AC3 [*.ac3]|*.ac3|"
              "WavPack [*.wv]|*.wv|All Known Formats|*.mp3;*.ogg;*.wma;*.ape;*.fla;*.flac;*.wav;*.spx;*.tta;"
              "*.aac;*.mpc;*.ac3;*.wv|All Files [*.*]|*.*");
    EXPECT_EQ(tagWindows.allKnownIndex, 12);
    const platform::DialogFilter everyType = AudioFileOpenFilter(AudioFilterUse::EveryType);
    EXPECT_EQ(everyType.text,
              "MP3 [*.mp3]|*.mp3|OGG Vorbis [*.ogg]|*.ogg|Windows Media [*.wma]|*.wma|Monkey Audio [*.ape]|"
              "*.ape|FLAC [*.fla,*.flac]|*.fla;*.flac|Wave [*.wav]|*.wav|CD Audio [*.cda]|*.cda|"
              "TwinVQ [*.vqf]|*.vqf|Speex [*.spx]|*.spx|True Audio [*.tta]|*.tta|"
              "Advanced Audio Coding [*.aac]|*.aac|Musepack (MPEG Plus) [*.mpc]|*.mpc|AC3 [*.ac3]|*.ac3|"
              "WavPack [*.wv]|*.wv|All Known Formats|*.mp3;*.ogg;*.wma;*.ape;*.fla;*.flac;*.wav;*.cda;*.vqf;"
              "*.spx;*.tta;*.aac;*.mpc;*.ac3;*.wv|All Files [*.*]|*.*");
    EXPECT_EQ(everyType.allKnownIndex, 15);
}
