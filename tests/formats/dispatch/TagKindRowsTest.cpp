#include "formats/dispatch/TagKindRows.h"

#include <gtest/gtest.h>

#include "formats/dispatch/FileTypes.h"

namespace sv {
namespace {

// Every type that reads or writes an extended tag finds that tag's kind: the
// tag editor takes its colour from it.
TEST(TagKindRows, EveryTypesExtendedTagHasItsKind) {
    for (const FileTypeRow& type : FileTypeRows()) {
        const WritableTags& takes = type.takes;
        const TagKindRow* kind = ExtendedKindOf(takes);
        const bool extended = takes.id3v2 || takes.ape || takes.ownKind.has_value();
        ASSERT_EQ(kind != nullptr, extended) << type.masks[0];
        if (!extended)
            continue;
        EXPECT_TRUE(kind->extended()) << type.masks[0];
        EXPECT_EQ(kind->id3v2, takes.id3v2) << type.masks[0];
        if (takes.native) {
            EXPECT_EQ(kind->kind, takes.ownKind) << type.masks[0];
        }
    }
    EXPECT_EQ(TagKindText(ExtendedKindOf(FileTypeRowOf(aftTta).takes)->kind), "ID3v2");
    EXPECT_EQ(ExtendedKindOf(FileTypeRowOf(aftWv).takes)->kind, TagKind::APE);
    EXPECT_EQ(TagKindText(ExtendedKindOf(FileTypeRowOf(aftSpx).takes)->kind), "OGG");
    EXPECT_EQ(TagKindRowOf(TagKind::CDA), nullptr);
}

}  // namespace
}  // namespace sv
