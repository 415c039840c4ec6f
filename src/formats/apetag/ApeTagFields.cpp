#include "formats/apetag/ApeTagFields.h"

#include <algorithm>
#include <string_view>

#include "formats/apetag/ApeTag.h"
#include "formats/io/BinaryText.h"
#include "formats/records/FieldValues.h"

namespace sv {
namespace {

// An item's values, which several taggers store separated by NUL bytes, as the
// program shows several values of one field.
std::string shownValue(const TAPETag& tag, const char* key) {
    const std::string stored = tag.SeekField(key);
    std::string shown;
    for (size_t start = 0; start <= stored.size();) {
        const size_t end = std::min(stored.find('\0', start), stored.size());
        AppendFieldValue(shown, trimControlAndBlanks(std::string_view(stored).substr(start, end - start)));
        start = end + 1;
    }
    return shown;
}

}  // namespace

void ReadAPETags(const std::string& fileName, StructTags& tags) {
    TAPETag tag;
    tag.ReadFromFile(fileName);
    for (const ApeKey& k : kApeKeys) TagFieldText(tags, k.tagField) = shownValue(tag, k.key);
    FinishOwnTagRead(tags, TagKind::APE, tag.Exists);
}

}  // namespace sv
