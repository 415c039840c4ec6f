#pragma once
// Catalog files as a scan of a large library leaves them, written straight in
// the grid text format (no grid is held, so a million rows cost nothing to
// make): artists repeated in assorted letter case, unique titles, albums in
// their folders, some comments, lyrics and ratings, technical columns and
// file data.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"

namespace bench {

inline constexpr int CatalogArtists = 3'000;

// The artist of a row, as the catalog shows it.
inline std::string CatalogArtist(int artist) {
    return (artist % 4 == 0 ? "the band number " : "The Band Number ") + std::to_string(artist);
}

// How much a row holds.
enum class CatalogRows {
    // Every column a scan fills, with long titles and folders: about 350 bytes
    // a row (333 MB for 1,000,000 rows).
    Full,
    // The tags most files carry, short titles and the file's name, folder and
    // size, as many a library's rows are: about 200 bytes a row (192 MB).
    Short,
};

// Writes a catalog of `rows` rows to `path`; returns its size in bytes.
inline std::uintmax_t MakeCatalogFile(const std::filesystem::path& path, int rows,
                                      CatalogRows kind = CatalogRows::Full) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 0;
    std::mt19937 rng(20240611);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string text = std::to_string(sv::CatalogFileColumnCount) + "," + std::to_string(rows + 1) + "\r\n";
    for (int col = 0; col < sv::CatalogFileColumnCount; ++col)
        text += "cw " + std::to_string(col) + ",100\r\n";
    for (int col = 0; col < sv::CatalogUserColumnCount; ++col)
        text += std::to_string(col) + ",0," + sv::CatalogColumnOf(col).defaultHeader + "\r\n";
    text += std::to_string(sv::ccFileDate) + ",0,/home/user/Music/\r\n";
    text += std::to_string(sv::ccChanged) + ",0,+\r\n";
    static const char* const genres[] = {"Rock", "Jazz", "Classical", "Pop", "Folk", "Electronic", "Blues"};
    const bool full = kind == CatalogRows::Full;
    for (int row = 1; row <= rows; ++row) {
        const std::string r = std::to_string(row);
        const auto cell = [&](int col, const std::string& value) {
            if (!value.empty())
                text += std::to_string(col) + "," + r + "," + value + "\r\n";
        };
        const int artist = pick(CatalogArtists);
        const int album = row / 12;
        const int track = 1 + row % 12;
        const std::string title = "Song " + r + (full ? " of the evening" : "");
        const std::string folder = std::string("/home/user/Music/") + (full ? "The Band Number " : "Band ") +
                                   std::to_string(artist) + "/Album " + std::to_string(album) + "/";
        // The columns only full rows fill.
        const auto fullCell = [&](int col, const auto& value) {
            if (full)
                cell(col, value());
        };
        cell(sv::ccArtist, CatalogArtist(artist));
        cell(sv::ccTitle, title);
        cell(sv::ccAlbum, "Album " + std::to_string(album));
        fullCell(sv::ccYear, [&] { return std::to_string(1960 + album % 60); });
        cell(sv::ccTrack, std::to_string(track));
        fullCell(sv::ccGenre, [&] { return std::string(genres[album % 7]); });
        if (full && pick(8) == 0)
            cell(sv::ccComment, "Ripped from the original vinyl");
        if (full && pick(20) == 0)
            cell(sv::ccLyrics, "First line of the song\x09\x08Second line, with a comma");
        if (full && pick(3) == 0)
            cell(sv::ccRating, "\x09\x08" + std::to_string(1 + pick(5)));
        fullCell(sv::ccBitrate, [&] { return std::to_string(128 + 32 * pick(6)); });
        fullCell(sv::ccFrequency, [] { return std::string("44100"); });
        cell(sv::ccDuration, std::to_string(2 + pick(6)) + ":" + std::to_string(10 + pick(50)));
        cell(sv::ccFileName, (track < 10 ? "0" : "") + std::to_string(track) + " " + title + ".mp3");
        cell(sv::ccFilePath, folder);
        cell(sv::ccFileSize, std::to_string(2 + pick(9)) + "." + std::to_string(10 + pick(90)) + " MB");
        fullCell(sv::ccFileDate, [&] { return "12.03.2021 21:4" + std::to_string(pick(10)) + ":12"; });
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    return std::filesystem::file_size(path);
}

}  // namespace bench
