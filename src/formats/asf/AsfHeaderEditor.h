#pragma once
// Rewrites the text attributes of an ASF Header Object: the Content
// Description and Extended Content Description objects are rebuilt, every
// other object (Metadata and Metadata Library inside the Header Extension
// included) and every descriptor not named is kept byte for byte.
#include "formats/asf/AsfDescriptions.h"
#include "formats/asf/AsfObjects.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv::asf {

class HeaderEditor {
  public:
    // `header` is the whole Header Object and must outlive the editor. Throws
    // FormatError unless every announced object is present and well formed,
    // so that nothing is lost in the rewrite.
    explicit HeaderEditor(std::string_view header);

    // An empty value removes the text.
    void setContentField(ContentField field, std::u16string_view value);
    // The descriptors of that name (compared as normalizedName does) and of
    // the names in `alsoRemove` give way to one string descriptor per value,
    // at the place of the first of them, or appended when there was none. No
    // values remove them all. The file's attributes of those names in the
    // Metadata and Metadata Library objects go too; where one of them lies in
    // a part of those the header does not let be told apart, so that readers
    // would still show it, FormatError is thrown.
    void setDescriptorValues(std::u16string_view name, const std::vector<std::u16string>& values,
                             const std::vector<std::u16string_view>& alsoRemove = {});

    // The new Header Object, for a file in which `bytesAfterHeader` follow it
    // (the File Properties' file size is set to the new total).
    std::string build(uint64_t bytesAfterHeader) const;
    // The new Header Object taking exactly `size` bytes, its padding objects
    // replaced by one that makes up the difference; nothing when it does not
    // fit. Such a header is written over the old one in place.
    std::optional<std::string> buildToSize(uint64_t bytesAfterHeader, uint64_t size) const;
    // The new Header Object with its padding objects replaced by one of
    // `padding` bytes, so that later changes fit in place.
    std::string buildPadded(uint64_t bytesAfterHeader, uint64_t padding) const {
        return build(bytesAfterHeader, true, padding);
    }

  private:
    struct OwnedDescriptor {
        std::string name;  // UTF-16LE bytes as stored
        uint16_t type = 0;
        std::string value;
    };
    // An object inside the Header Extension Object; the records of a
    // Metadata or Metadata Library object apart. Records that cannot be told
    // apart (one runs past the object) stay as the bytes they are.
    struct ExtensionPart {
        Object object;
        bool metadata = false;
        MetadataList list;     // views of the header's bytes
        bool changed = false;  // records were removed: the object is rebuilt
    };

    // The Header Extension Object's parts; the names readers show from one
    // whose objects cannot be told apart.
    void readExtension(std::string_view extension);
    // Removes the file's attributes of `names` (normalized) from the Metadata
    // and Metadata Library objects.
    void removeMetadataRecords(const std::vector<std::u16string>& names);
    // The name as the file spells it and the type it stores, of the first
    // attribute of `name` (the descriptors first); else `name` as a text.
    OwnedDescriptor storedForm(std::u16string_view name) const;
    // With `padding`, the header's padding objects are dropped and one of that
    // many bytes (its own 24 included) ends the objects; 0 adds none.
    std::string build(uint64_t bytesAfterHeader, bool dropPadding, uint64_t padding) const;
    // Whether the content description's texts from the first that cannot be
    // laid out anew on keep their bytes; throws FormatError when some of them
    // would be written and others kept, or a text before them written while
    // another keeps its bytes.
    bool keepsContentTail() const;
    void appendContentDescription(std::string& out) const;
    void appendExtendedContentDescription(std::string& out) const;
    void appendHeaderExtension(std::string& out) const;

    std::string_view fields_;  // the Header Object's own fields
    std::vector<Object> objects_;
    std::string_view trailing_;
    size_t filePropertiesIndex_ = 0;
    std::optional<size_t> contentIndex_;
    std::optional<size_t> extendedIndex_;
    std::array<std::string, kContentFieldCount> content_;  // UTF-16LE bytes as stored
    ContentLayout storedContent_;                          // as the file holds them
    std::vector<OwnedDescriptor> descriptors_;
    std::string_view extendedTail_;  // bytes after the descriptors the count claims
    std::optional<size_t> extensionIndex_;
    std::vector<ExtensionPart> extension_;
    // The names (UTF-16LE bytes) of the attributes readers show from a header
    // extension whose objects cannot be told apart: it is kept as it stands,
    // so they cannot be replaced.
    std::vector<std::string_view> namesInDamagedExtension_;
};

}  // namespace sv::asf
