// Every file type's row, through the dispatch: each extension opens, reads and
// writes as its row says, and the audio stays as it was.
#include "formats/dispatch/FileTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "EveryFormatFiles.h"
#include "ReadTags.h"
#include "StreamHeaders.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "platform/FileError.h"

using namespace sv;
using namespace sv::test;

namespace {

std::string UpperCase(std::string text) {
    // std::toupper takes an int that must fit an unsigned char, so a byte above 0x7F held in a
    // signed char is converted first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The open-file filter the facts give: an entry per type listed, in type order.
std::string FilterOf(bool tagWindows) {
    std::string entries, known;
    for (const TypeFacts& facts : EveryTypeFacts()) {
        // For the tag windows a type that is neither Entry nor Absent gets no entry of its own,
        // yet its masks still join the All Known list.
        if (!tagWindows || facts.tagWindows == TagWindowsFilter::Entry)
            entries += FilterEntryOf(facts.filterName, facts);
        if (!tagWindows || facts.tagWindows != TagWindowsFilter::Absent)
            known += (known.empty() ? "" : ";") + MasksOf(facts, ";");
    }
    return entries + "All Known Formats|" + known + "|All Files [*.*]|*.*";
}

}  // namespace

TEST(FileTypeRows, TheFactsListEveryTypeInTypeOrder) {
    // Stops the test on a wrong count, so the loop below never indexes past the list's end.
    ASSERT_EQ(EveryTypeFacts().size(), static_cast<size_t>(AudioFileTypeCount))
        << "each type gets its entry in EveryTypeFacts (EveryFormatFiles.h)";
    for (int type = 0; type < AudioFileTypeCount; ++type) EXPECT_EQ(EveryTypeFacts()[type].type, type);
}

TEST(FileTypeRows, TheTypesExtensionsAndMasksInSearchOrder) {
    std::string masks, expected;
    // Both sides become one text with a space after each mask, so a missing, extra or misplaced
    // mask makes them differ.
    for (std::string_view mask : AllAudioFileMasks()) masks += std::string(mask) + " ";
    for (const TypeFacts& facts : EveryTypeFacts()) expected += MasksOf(facts, " ") + " ";
    EXPECT_EQ(masks, expected);
    for (const char* name : {"/x/a.MP3", "/x/a.fla", "/x/a.FLAC", "/x/a.cda", "/x/a.vqf", "/x/a.Wv"})
        EXPECT_TRUE(IsSupportedFile(name)) << name;
    // The whole extension must match: .flacc runs past a known one and .mp stops short of one.
    // "/x/a." has nothing after its dot and "/x/mp3" has no dot at all.
    for (const char* name : {"/x/a.m4a", "/x/a.flacc", "/x/a.", "/x/mp3", "/x/a.mp"})
        EXPECT_FALSE(IsSupportedFile(name)) << name;
    // Compares addresses: the lookup hands out the table's own row, and null when nothing matches.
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
            // An empty mask names no extension, and substr(1) on it would throw std::out_of_range.
            if (mask.empty())
                continue;
            // Drops the leading star: "*.cda" becomes ".cda", the form of the keys in files.
            const std::string extension(mask.substr(1));
            SCOPED_TRACE(extension);
            // Must come before files[extension], which would quietly insert an empty entry for an
            // extension without a sample.
            ASSERT_TRUE(files.count(extension)) << "no file of this type to try";
            const FormatFile& file = files[extension];
            const std::string before = TempDir::read(file.path);
            EXPECT_EQ(row.writeOwnTag != nullptr, row.takes.ownTagOnly())
                << "a type whose only tag is its own writes it";

            const auto [tags, info] = test::ReadShownFile(file.path);
            EXPECT_NE(info.Duration, "") << "the stream's properties are read";
            EXPECT_EQ(info.SizeMB > 0, row.hasFileSize);

            StructTags changed = tags;
            // Starts from the texts just read, so the write carries the old Artist along with the
            // new title.
            changed.Title = "New Title";
            // A type that takes no tag must refuse with a FileError and leave the bytes alone; the
            // checks after a write do not apply to it.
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
    for (const TypeFacts& facts : EveryTypeFacts()) {
        for (const std::string& extension : facts.extensions) {
            // For ".mp3" the names are "a.mp3" and "B.MP3"; both must lead to the same type once
            // LowerCaseExtension has run.
            for (const std::string& name : {"a" + extension, "B" + UpperCase(extension)}) {
                const FileTypeRow* row = FileTypeOfExtension(LowerCaseExtension(name));
                ASSERT_NE(row, nullptr) << name;
                EXPECT_EQ(row->type, facts.type) << name;
                EXPECT_EQ(row->playable, facts.playable) << name;
                EXPECT_EQ(row->writeRating != nullptr, facts.carriesRating) << name;
            }
        }
    }
    // A name without a dot finds no row, nor does one that only begins like a known extension, as
    // .wvc does like .wv.
    for (const char* name : {"p.m4a", "q", "r.wvc"})
        EXPECT_EQ(FileTypeOfExtension(LowerCaseExtension(name)), nullptr) << name;
}

TEST(FileTypeRows, OpenFileFiltersOfTheWindows) {
    const platform::DialogFilter tagWindows = AudioFileOpenFilter(AudioFilterUse::TagWindows);
    EXPECT_EQ(tagWindows.text, FilterOf(true));
    // The index counts from 1 and All Known comes right after the type entries: with five such
    // entries it would be 6.
    EXPECT_EQ(tagWindows.allKnownIndex,
              1 + std::ranges::count(EveryTypeFacts(), TagWindowsFilter::Entry, &TypeFacts::tagWindows));
    const platform::DialogFilter everyType = AudioFileOpenFilter(AudioFilterUse::EveryType);
    EXPECT_EQ(everyType.text, FilterOf(false));
    EXPECT_EQ(everyType.allKnownIndex, 1 + AudioFileTypeCount);
}
