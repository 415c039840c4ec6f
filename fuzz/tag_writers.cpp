// Fuzz entry point: the WMA attribute, APE tag and ID3v1 tag writers over
// arbitrary bytes, each on a copy in memory-backed scratch space, each changing
// the title alone (and the ID3v1 write a Lyrics3 block's long title). A write either refuses, leaving the
// copy as it was, or leaves a file that reads back with the new title, every other item as it read before,
// and every byte it must not touch: those of items no reader could read among them.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "formats/apetag/ApeTag.h"
#include "formats/apetag/ApeTagWrite.h"
#include "formats/asf/AsfDescriptions.h"
#include "formats/asf/AsfObjects.h"
#include "formats/asf/WmaFile.h"
#include "formats/asf/WmaReader.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/id3v1/Id3v1Component.h"
#include "formats/id3v1/Lyrics3Block.h"
#include "formats/io/BinaryText.h"
#include "formats/io/ByteSource.h"
#include "formats/riff/WaveTagPlace.h"
#include "platform/SafeFile.h"

namespace {

const std::string NewTitle = "Fuzzed title";

// Writes `bytes` to a scratch file, runs `write` on it and hands the outcome
// and the file's bytes afterwards to `check`; a refusal must leave the bytes.
void onScratchCopy(const std::string& bytes, const char* extension,
                   const std::function<void(const std::string&)>& write,
                   const std::function<bool(const std::string&)>& check) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string path = std::string(folder) + "/sv-writers-" + std::to_string(getpid()) + extension;
    sv::platform::writeFileAtomically(path, bytes);
    bool written = false;
    try {
        write(path);
        written = true;
    } catch (const sv::platform::FileError&) {
    }
    const std::string after = sv::platform::readWholeFile(path);
    unlink(path.c_str());
    if (written ? !check(after) : after != bytes)
        std::abort();
}

// The header's objects a title write keeps byte for byte: all but the two
// description objects it rebuilds, the padding it sizes, the extension, whose
// title records go, and the file properties, whose file size it sets. Of the content description, the texts
// after the title from the first that cannot be laid out anew on stay too.
std::vector<std::string> keptWmaBytes(const std::string& header) {
    std::vector<std::string> kept;
    for (const sv::asf::Object& object : sv::asf::splitHeader(header, true).objects) {
        if (object.guid == sv::asf::kContentDescriptionObject) {
            try {
                const sv::asf::ContentLayout layout = sv::asf::readContentLayout(object.bytes);
                if (layout.firstKept() > 0)
                    kept.emplace_back(layout.tail);
            } catch (const sv::asf::FormatError&) {
                kept.emplace_back(object.bytes);  // the editor refuses it
            }
        } else if (object.guid != sv::asf::kExtendedContentDescriptionObject &&
                   object.guid != sv::asf::kPaddingObject && object.guid != sv::asf::kHeaderExtensionObject &&
                   object.guid != sv::asf::kFilePropertiesObject) {
            kept.emplace_back(object.bytes);
        }
    }
    return kept;
}

void writeWma(const std::string& bytes) {
    const sv::asf::HeaderLocation location = sv::asf::locateHeader(bytes.substr(0, 30), bytes.size());
    // The editor keeps objects it does not read byte for byte, also those the
    // reader finds faulty; such a file need not read afterwards either.
    sv::TWMAfile before;
    const bool readable = before.ReadFromSource(sv::MemoryByteSource(bytes));
    onScratchCopy(
        bytes, ".wma",
        [](const std::string& path) {
            sv::TWMATagEditor editor;
            editor.Texts[sv::tfTitle] = u"Fuzzed title";
            editor.Written.reset().set(sv::tfTitle);
            editor.SaveToFile(path);
        },
        [&](const std::string& after) {
            sv::TWMAfile wma;
            const sv::asf::HeaderLocation now = sv::asf::locateHeader(after.substr(0, 30), after.size());
            if (now.start != sv::asf::HeaderStart::Found ||
                after.substr(now.size) != bytes.substr(location.size))
                return false;
            for (const std::string& kept : keptWmaBytes(bytes.substr(0, location.size)))
                if (after.find(kept) == std::string::npos)
                    return false;
            if (!readable)
                return true;
            if (!wma.ReadFromSource(sv::MemoryByteSource(after)))
                return false;
            for (const sv::TagFieldRow& row : sv::kTagFields)
                if (wma.Text(row.field) !=
                    (row.field == sv::tfTitle ? u"Fuzzed title" : before.Text(row.field)))
                    return false;
            return true;
        });
}

// Through the program's APE save: every item but the title's stays as it was
// read, in its order, and the items no reader can tell apart keep their bytes.
// The title stays where it was, or follows the others; one that those bytes
// may hold makes the save a refusal, since it would be read beside the new one.
void writeApe(const std::string& bytes) {
    sv::TAPETag before;
    before.ReadFromStream(sv::MemoryByteSource(bytes));
    const bool hadID3v1 = bytes.size() > 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0 &&
                          bytes.compare(bytes.size() - 32, 8, "APETAGEX") != 0;
    const auto notTitle = [](const sv::RField& field) { return sv::TAPETag::KeyOf(field.Name) != "TITLE"; };
    const auto firstTitle = [&](const sv::AField& fields) {
        return std::find_if_not(fields.begin(), fields.end(), notTitle) - fields.begin();
    };
    // Bytes no reader can tell apart that do not begin with an item whose
    // key reads leave unknown where the damage begins: no item may change.
    const bool writable = before.Unread.empty() || !sv::TAPETag::KeyOfItemAt(before.Unread).empty();
    const bool titleUnread = sv::upperAscii(before.Unread).find("TITLE") != std::string::npos;
    onScratchCopy(
        bytes, ".ape",
        [](const std::string& path) {
            sv::StructTags tags;
            sv::ResetTags(tags);
            tags.Title = NewTitle;
            tags.Fields.reset().set(sv::tfTitle);
            sv::WriteAPETags(path, false, tags);
        },
        [&](const std::string& after) {
            sv::TAPETag tag;
            const bool read = tag.ReadFromStream(sv::MemoryByteSource(after));
            const bool id3v1Kept =
                !hadID3v1 || after.compare(after.size() - 128, 128, bytes, bytes.size() - 128) == 0;
            sv::AField others, othersBefore;
            std::copy_if(tag.Fields.begin(), tag.Fields.end(), std::back_inserter(others), notTitle);
            std::copy_if(before.Fields.begin(), before.Fields.end(), std::back_inserter(othersBefore),
                         notTitle);
            return read && tag.Exists && tag.SeekField("title") == NewTitle && id3v1Kept &&
                   others == othersBefore && tag.Unread == before.Unread && writable && !titleUnread &&
                   firstTitle(tag.Fields) == firstTitle(before.Fields);
        });
}

// The title of the file's ID3v1 tag, every other field as it was. A Lyrics3
// block before the tag gives its long title, which its readers show in place
// of the tag's, the new title (its later ones go) and keeps every other field;
// one whose bytes that cannot be told apart may hold a long title makes the
// write a refusal.
void writeID3v1(const std::string& bytes) {
    sv::TID3v1Tag tag{};
    // Only what the reader takes for the tag is replaced: "TAG" inside an APE
    // tag or inside a WAVE file's audio is kept.
    bool hadTag = false;
    const sv::MemoryByteSource source(bytes);
    sv::TID3v1 shownBefore;
    shownBefore.ReadFromStream(source);
    onScratchCopy(
        bytes, ".mp3",
        [&](const std::string& path) {
            hadTag = sv::ReadID3v1Tag(path, tag);
            if (!hadTag) {
                tag.fill(0);
                std::memcpy(tag.data(), "TAG", 3);
            }
            std::fill(tag.begin() + 3, tag.begin() + 33, 0);
            std::memcpy(tag.data() + 3, NewTitle.data(), NewTitle.size());
            sv::WriteID3v1Tag(path, tag, {{"ETT", NewTitle}});
        },
        [&](const std::string& after) {
            const uint64_t tagStart = bytes.size() - (hadTag ? 128 : 0);
            std::string kept = bytes.substr(0, tagStart);
            std::optional<sv::Lyrics3Block> block =
                sv::FindLyrics3Block(source, tagStart, sv::WaveDataEnd(source));
            const auto longTitle = [](const sv::Lyrics3Field& field) { return field.name == "ETT"; };
            if (block && block->unread.find("ETT") != std::string::npos)
                return false;
            // Fields that cannot be told apart from a damaged one on, which does
            // not begin with a field's name, leave unknown where the damage begins.
            const bool blockWritable =
                !block || block->unread.empty() ||
                (block->unread.size() >= 3 && std::all_of(block->unread.begin(), block->unread.begin() + 3,
                                                          [](char c) { return c >= 'A' && c <= 'Z'; }));
            if (!blockWritable && std::any_of(block->fields.begin(), block->fields.end(), longTitle))
                return false;
            if (block) {
                std::vector<sv::Lyrics3Field>& fields = block->fields;
                if (const auto first = std::find_if(fields.begin(), fields.end(), longTitle);
                    first != fields.end()) {
                    fields.erase(std::remove_if(first + 1, fields.end(), longTitle), fields.end());
                    first->data = NewTitle;
                    kept = bytes.substr(0, block->start) + sv::Lyrics3BlockBytes(*block);
                }
            }
            const bool othersKept =
                !hadTag || after.compare(after.size() - 95, 95, bytes, bytes.size() - 95) == 0;
            if (after.size() != kept.size() + 128 || after.compare(0, kept.size(), kept) != 0 ||
                !othersKept || !std::equal(tag.begin(), tag.end(), after.end() - 128, [](uint8_t a, char b) {
                    return a == static_cast<uint8_t>(b);
                }))
                return false;
            sv::TID3v1 shown;
            shown.ReadFromStream(sv::MemoryByteSource(after));
            return !shown.Exists ||
                   (shown.Title() == NewTitle && (!hadTag || (shown.Artist() == shownBefore.Artist() &&
                                                              shown.Album() == shownBefore.Album() &&
                                                              shown.Comment() == shownBefore.Comment())));
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    writeWma(bytes);
    writeApe(bytes);
    writeID3v1(bytes);
    return 0;
}
