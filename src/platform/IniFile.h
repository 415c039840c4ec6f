#pragma once
// INI text files (language files, PLS playlists): "[section]" lines and
// "key=value" lines below them; section and key names are matched without
// regard to ASCII letter case; ';' starts a comment line.
//
// Files made elsewhere are taken as found: a UTF-8 byte order mark is dropped,
// text that is not valid UTF-8 is read as Windows-1252, lines end in CR LF, CR
// or LF. Of two equal keys in a section the first wins; a section that appears
// twice is read as one. Lines before the first section and lines that are
// neither header, comment nor "key=value" are ignored.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sv::platform {

class IniFile {
  public:
    static IniFile parse(std::string_view bytes);
    // Throws FileError when the file cannot be read.
    static IniFile load(const std::string& path);

    // Values are kept as they stand after the '=' (blanks and quotes included);
    // null when the section or key is missing.
    const std::string* find(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Replaces the key's value, or adds the key (and its section) at the end.
    // Throws std::invalid_argument for names or values that could not be read
    // back as written (line breaks, "]" in a section, "=" in a key, ...).
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // UTF-8 text with CR LF line ends.
    std::string toText() const;
    // Rewrites the file atomically; throws FileError on failure.
    void save(const std::string& path) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> keyIndex;  // lower-cased key -> entry
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionForWriting(std::string_view name);
    static void addEntry(Section& section, std::string key, std::string value);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionIndex_;  // lower-cased name -> section
};

}  // namespace sv::platform
