#include "formats/dispatch/SeparateTags.h"

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/TagKindRows.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/io/OpenedFile.h"

namespace sv {

namespace {

template <size_t Count>
std::array<std::string, Count> FirstTexts(const StructTags& tags) {
    std::array<std::string, Count> texts;
    for (size_t field = 0; field < Count; ++field) texts[field] = TagFieldText(tags, static_cast<int>(field));
    return texts;
}

// A reader's failure keeps what it put into the record so far.
void ReadInto(StructTags& tags, const std::string& path, const std::string& extension, ID3ReadMode mode,
              std::string_view pictureSizeWord) {
    ResetTags(tags);
    try {
        ReadFileTags(path, extension, mode, tags, pictureSizeWord);
    } catch (...) {
    }
}

// One ID3 tag alone, whatever the file's format reader would merge.
void ReadID3Into(StructTags& tags, const std::string& path, ID3ReadMode mode,
                 std::string_view pictureSizeWord) {
    ResetTags(tags);
    try {
        ReadID3Tags(path, mode, tags, pictureSizeWord);
        NormalizeTagSpaces(tags);
    } catch (...) {
    }
}

bool IsID3Kind(TagKind kind) {
    const TagKindRow* row = TagKindRowOf(kind);
    return row && !row->ownTag;
}

}  // namespace

bool KindAdmitsID3v1(TagKind kind) {
    const TagKindRow* row = TagKindRowOf(kind);
    return row && row->id3v1;
}

EditorRowTags ReadEditorRowTags(const std::string& path, std::string_view pictureSizeWord) {
    // The reads of each tag below look at one opened file.
    const SharedFileRead oneOpen(path);
    EditorRowTags row;
    // The identity of the very file the tags are read from.
    if (const std::shared_ptr<OpenedFile> opened = SharedFileRead::current(path); opened && opened->isOpen())
        row.file = opened->identity();
    const std::string extension = LowerCaseExtension(path);
    const WritableTags takes = WritableTagsOf(extension);
    const FileTypeRow* type = FileTypeOfExtension(extension);
    const bool mp3 = type && type->readsChosenID3Version;
    StructTags tags;
    tags.TagKind = TagKind::NoTags;
    ReadInto(tags, path, extension, irmID3v2, pictureSizeWord);
    // The readers of the other formats with ID3 tags merge both tags into one
    // record; the editor shows and saves each tag on its own row, as for MP3.
    const bool ownID3Reads = !mp3 && (takes.id3v1 || takes.id3v2) && IsID3Kind(tags.TagKind);
    if (ownID3Reads)
        ReadID3Into(tags, path, irmID3v2, pictureSizeWord);
    const bool hasTag2 = tags.HasTag;
    if (hasTag2) {
        if (tags.TagKind != TagKind::ID3v1)
            row.extended = FirstTexts<ExtendedTagTextCount>(tags);
        else
            row.id3v1 = FirstTexts<ID3v1TagTextCount>(tags);
    }
    if (tags.TagKind == TagKind::ID3v2 || tags.TagKind == TagKind::NoTags) {
        if (mp3)
            ReadInto(tags, path, extension, irmID3v1, pictureSizeWord);
        else if (ownID3Reads)
            ReadID3Into(tags, path, irmID3v1, pictureSizeWord);
        else
            tags.HasTag = false;  // a format without ID3v1 tags: the first read said it all
        if (tags.HasTag) {
            row.id3v1 = FirstTexts<ID3v1TagTextCount>(tags);
            row.kind = hasTag2 ? TagKind::ID3v1v2 : TagKind::ID3v1;
        } else {
            row.kind = hasTag2 ? TagKind::ID3v2 : tags.TagKind;
        }
    } else {
        row.kind = hasTag2 ? tags.TagKind : TagKind::NoTags;
    }
    return row;
}

std::optional<std::array<std::string, ID3v1TagTextCount>> ReadOwnID3v1(const std::string& path) {
    StructTags tags;
    ReadID3Into(tags, path, irmID3v1, EnglishPictureSizeWord);
    if (!tags.HasTag)
        return std::nullopt;
    return FirstTexts<ID3v1TagTextCount>(tags);
}

}  // namespace sv
