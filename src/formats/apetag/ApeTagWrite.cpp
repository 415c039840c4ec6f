// The APE tag's writer, which every type that carries the tag uses (Monkey's
// Audio, AC-3 and, by choice, True Audio, AAC, Musepack and WavPack).
#include "formats/apetag/ApeTagWrite.h"

#include <array>
#include <optional>

#include "formats/apetag/ApeTag.h"
#include "formats/apetag/ApeTagFields.h"
#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "formats/records/FieldValues.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// Bits 1 and 2 of an item's flags: text, binary or external link.
constexpr uint32_t ItemTypeBits = 0x6;

std::optional<size_t> programKey(const std::string& name) {
    const std::string key = TAPETag::KeyOf(name);
    for (size_t i = 0; i < ApeKeyCount; ++i)
        if (key == TAPETag::KeyOf(kApeKeys[i].key))
            return i;
    return std::nullopt;
}

void writeAPETags(const std::string& fileName, bool clear, StructTags& tags, const LeadingID3v2& leading) {
    const platform::WritableGuard writable(fileName);
    TAPETag tag;
    if (clear) {
        tag.RemoveTagFromFile(fileName);
        return;
    }
    // A record read from a tag in front shows only the fields that tag holds:
    // an APE item of another field was never shown, so it is not emptied. The
    // fields it shows all move into the APE tag, since that tag goes.
    const auto shown = [&](TagField field) { return leading.size == 0 || leading.fields[field]; };
    // Folding writes every field the front tag showed, and a field it did not
    // show only when the record gives it a text.
    const auto writes = [&](const ApeKey& key) {
        if (leading.size == 0)
            return static_cast<bool>(tags.Fields[key.tagField]);
        return shown(key.tagField) ||
               (tags.Fields[key.tagField] && !TagFieldText(tags, key.tagField).empty());
    };
    tag.ReadFromFile(fileName);
    // Each field written replaces every item of its key, at the place of the
    // first, in the file's spelling: one item whose values are separated by
    // NUL characters, as APEv2 keeps several values; an emptied one goes. Every
    // other item (other fields, cover art, ReplayGain) stays as stored.
    std::array<bool, ApeKeyCount> written{};
    const auto valueOf = [&](size_t key) {
        std::string value;
        for (const std::string& piece :
             ValuesToWrite(kApeKeys[key].tagField, TagFieldText(tags, kApeKeys[key].tagField))) {
            if (!value.empty())
                value += '\0';
            value += piece;
        }
        return value;
    };
    AField fields;
    for (RField field : tag.Fields) {
        const std::optional<size_t> key = programKey(field.Name);
        if (!key || !writes(kApeKeys[*key])) {
            fields.push_back(std::move(field));
            continue;
        }
        if (written[*key])
            continue;
        written[*key] = true;
        const std::string value = valueOf(*key);
        if (value.empty())
            continue;
        field.Value = value;
        field.Flags &= ~ItemTypeBits;  // a text now, whatever the item held
        fields.push_back(std::move(field));
    }
    // New items follow the others, where readers expect them.
    for (size_t i = 0; i < ApeKeyCount; ++i) {
        if (written[i] || !writes(kApeKeys[i]))
            continue;
        if (const std::string value = valueOf(i); !value.empty())
            fields.push_back(RField{kApeKeys[i].key, value, 0});
    }
    // A write that changes no item leaves the file alone; a file without a tag
    // gets none that would hold nothing.
    if (leading.size == 0 && fields == tag.Fields && (tag.Exists || fields.empty()))
        return;
    // Bytes no reader can tell apart end the items. Where they begin with an
    // item whose key reads, only that item's length is wrong and the items
    // before lead to it: those may change, and new ones go after them, in
    // front of those bytes. Where they begin inside something else, an item
    // read before them may hold the first bytes of the next one or have left
    // its last ones among them: no item changes. Nor is a field written whose
    // key those bytes may hold, which a reader that gets that far would show
    // beside the new item.
    if (!tag.Unread.empty() && TAPETag::KeyOfItemAt(tag.Unread).empty())
        RefuseRewrite(fileName,
                      "the APE tag's items cannot be told apart from where one of them is damaged on, "
                      "so the tag is not rewritten");
    const std::string unread = upperAscii(tag.Unread);
    for (const ApeKey& key : kApeKeys)
        if (writes(key) && unread.find(upperAscii(key.key)) != std::string::npos)
            RefuseRewrite(fileName, std::string("the APE tag is damaged where its ") + key.key +
                                        " item may lie, so that item cannot be replaced");
    tag.Fields = std::move(fields);
    tag.WriteTagInFile(fileName, leading.size);
}

}  // namespace

bool HasAPETag(const std::string& fileName) {
    TAPETag tag;
    tag.ReadFromFile(fileName);
    return tag.Exists;
}

void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags) {
    writeAPETags(fileName, clear, tags, LeadingID3v2{});
}

void WriteAPETags(const std::string& fileName, StructTags& tags, const LeadingID3v2& leading) {
    writeAPETags(fileName, false, tags, leading);
}

}  // namespace sv
