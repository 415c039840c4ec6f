#pragma once
// The program's settings store (the global `RegIni`): one INI-form file with
// one section per group of settings and every value kept as text. Integers and
// colours are signed decimal text, booleans "0" or "1".
//
// The file is read once, when the store is made; writes change the store in
// memory and save() puts the whole store on disk in one atomic rewrite.
//
// Matching: section names and value names are matched without regard to ASCII
// letter case, except the value names of section "Recent", which are catalog
// paths and so are matched exactly.
//
// On disk every section name, value name and value is escaped, so that any
// text survives the round trip:
//   "\\" backslash   "\n" line feed   "\r" carriage return   "\t" tab
//   "\xHH" (two hex digits) for '=', ';', '[', ']', every other control byte,
//          every byte that is not part of valid UTF-8, and a space at either
//          end of the text.
// Everything else, non-ASCII UTF-8 included, is written as it stands. A
// backslash followed by anything else is read as a plain backslash, so paths
// typed by hand with backslashes survive too. Lines starting with ';' are
// comments; blanks around '=' and at the ends of a line are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sv {

// Its value names are file paths, matched exactly.
inline constexpr std::string_view kRecentSection = "Recent";

// The room every stored size must fit in pixels: all screens together.
struct DesktopExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// A stored size along one side of the desktop: from 0 up to `extent`. Any
// other value is damage, not a size the program had, and gives `fallback`.
constexpr int32_t boundedSize(int32_t stored, int32_t extent, int32_t fallback) {
    return stored >= 0 && stored <= extent ? stored : fallback;
}

class SettingsStore {
  public:
    // A missing or unreadable file gives an empty store.
    explicit SettingsStore(std::string filePath);

    // The store's identity; grids keep their column-width sections under it.
    const std::string& FileName() const { return filePath_; }

    // Each read yields `defaultValue` when the section or the value is missing.
    std::string ReadString(std::string_view section, std::string_view name,
                           std::string_view defaultValue) const;
    // Also the default when the text is no valid signed 32-bit decimal number.
    // (A value of the wrong kind cannot occur: every value here is text.)
    int32_t ReadInteger(std::string_view section, std::string_view name, int32_t defaultValue) const;
    // ReadInteger with default 1 or 0; any number other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view name, bool defaultValue) const;

    void WriteString(std::string_view section, std::string_view name, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view name, int32_t value);
    void WriteBool(std::string_view section, std::string_view name, bool value);

    void EraseSection(std::string_view section);
    // The value names of the section in the order they were first written.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // Whether the section exists.
    bool KeyExists(std::string_view section) const;

    // Grid column widths: value "Col" + i holds the width of column i.
    void writeColumnWidths(std::string_view section, const std::vector<int>& widths);
    // `widths` are the grid's current widths; each one with a stored width
    // that fits the desktop (boundedSize) is replaced by it.
    std::vector<int> readColumnWidths(std::string_view section, std::vector<int> widths,
                                      DesktopExtent desktop) const;

    // Rewrites the whole file atomically, creating its folder when missing.
    // Throws platform::FileError and leaves the old file intact on failure.
    void save() const;

  private:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Section {
        std::string name;
        bool exactNames = false;
        std::vector<Value> values;
        std::unordered_map<std::string, size_t> byKey;
    };

    void load(std::string_view text);
    std::string serialize() const;
    const Value* findValue(std::string_view section, std::string_view name) const;
    Section& sectionForWrite(std::string_view section);
    // Keeps the first value of a name, as a hand-edited file with duplicates is read.
    static void addValue(Section& section, std::string_view name, std::string_view text, bool replace);
    void reindexSections();

    std::string filePath_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionByKey_;
};

}  // namespace sv
