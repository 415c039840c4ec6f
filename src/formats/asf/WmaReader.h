#pragma once
// Writes the text attributes of a WMA file. The attributes are stored where
// TWMAfile reads them back; the rest of the file is kept byte for byte.
#include <array>
#include <string>

#include "formats/records/FileTags.h"

namespace sv {

class TWMATagEditor {
  public:
    // Writes the texts of the fields in Written that kWmaAttributes names: a
    // text replaces every attribute the reader shows in its place, one
    // attribute per value (the texts other than the description and the
    // lyrics hold several values joined by the value separator; the first of
    // Author, Title or Copyright goes into the content description, the
    // others follow as attributes of that name); an empty text deletes them.
    // Every other attribute stays as stored. A header that fits the old one's
    // bytes (its padding taking up the difference) is written in place,
    // otherwise the file is rewritten through a temporary file; on any failure
    // it is left as it was and a platform::FileError naming it is thrown.
    // Returns true when written.
    bool SaveToFile(const std::string& fileName);

    std::array<std::u16string, TagFieldCount> Texts;  // by TagField
    TagFieldSet Written = AllTagFields;
};

}  // namespace sv
