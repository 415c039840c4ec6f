#include "tagedit/TagKinds.h"

namespace sv {

bool KindAdmitsExtended(std::string_view kind) {
    const TagKindRow* row = TagKindRowOf(kind);
    return row && row->extended();
}

bool IsKnownEditorKind(std::string_view kind) {
    return TagKindRowOf(kind) || kind == KindNotFound || kind.empty();
}

std::optional<size_t> KindColorIndexOf(std::string_view kind) {
    const TagKindRow* row = TagKindRowOf(kind == KindNotFound ? std::string_view(TagKind::NoTags) : kind);
    return row ? std::optional<size_t>(TagKindIndex(*row)) : std::nullopt;
}

}  // namespace sv
