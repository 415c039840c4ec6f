/*
 * Answers each question from the kind's table row: a kind without a row admits no extended tag
 * and, NotFound aside, has no colour.
 */
#include "tagedit/TagKinds.h"

namespace sv {

bool KindAdmitsExtended(TagKind kind) {
    const TagKindRow* row = TagKindRowOf(kind);
    return row && row->extended();
}

bool IsKnownEditorKind(TagKind kind) {
    return TagKindRowOf(kind) || kind == TagKind::NotFound || kind == TagKind::None;
}

std::optional<size_t> KindColorIndexOf(TagKind kind) {
    const TagKindRow* row = TagKindRowOf(kind == TagKind::NotFound ? TagKind::NoTags : kind);
    return row ? std::optional<size_t>(TagKindIndex(*row)) : std::nullopt;
}

}  // namespace sv
