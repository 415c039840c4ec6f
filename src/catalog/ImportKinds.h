#pragma once
// The forms a catalog is imported from, one row each in the import dialog's
// filter order: a table replaces the catalog with its rows, a playlist with
// the files it names. The dialog's filter, its indices, the Import menu's
// commands, the Open command and drops all go by these rows.
#include <string>

namespace sv {

enum class ImportKind { Table, Playlist };

struct ImportFileRow {
    const char* extension;
    const char* filterText;  // "Label|patterns", an entry of the dialog's filter
    const char* menuItem;
    ImportKind kind;
    // The Open command and a drop on the main window take the form by its extension.
    bool opensByName;
};

inline constexpr ImportFileRow ImportFileRows[] = {
    {".bin", "Binary [*.bin]|*.bin", "mImpBin", ImportKind::Table, true},
    {".csv", "Excel Book [*.csv]|*.csv", "mImpCSV", ImportKind::Table, true},
    {".m3u", "Playlist [*.m3u]|*.m3u", "mImpM3U", ImportKind::Playlist, true},
    {".pls", "Playlist [*.pls]|*.pls", "mImpPLS", ImportKind::Playlist, true},
    {".xls", "Excel Book [*.xls]|*.xls", "mImpXLS", ImportKind::Table, true},
    {".sql", "SQL-File [*.sql]|*.sql", "mImpSQL", ImportKind::Table, true},
    {".wpl", "Windows Media Player Playlist [*.wpl]|*.wpl", "mImpWPL", ImportKind::Playlist, false},
};

// The import dialog's filter, "All Files" last.
const std::string& ImportDialogFilter();
// The dialog's filter index of a row: its position + 1.
int ImportFilterIndexOf(const ImportFileRow& form);
// The form whose extension the path carries (lower-cased), or none.
const ImportFileRow* ImportFormOfPath(const std::string& path);

}  // namespace sv
