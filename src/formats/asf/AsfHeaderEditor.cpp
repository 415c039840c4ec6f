#include "formats/asf/AsfHeaderEditor.h"

#include "platform/Encoding.h"

#include <algorithm>
#include <limits>

namespace sv::asf {
namespace {

constexpr size_t kMaxFieldBytes = std::numeric_limits<uint16_t>::max();

// Stored texts end with a zero character, as ASF writers usually store them.
std::string storedText(std::u16string_view value) {
    if (value.empty())
        return {};
    std::string bytes = encodeUtf16le(value);
    bytes.append(2, '\0');
    if (bytes.size() > kMaxFieldBytes)
        throw FormatError("a text is too long for a WMA attribute (at most 32766 characters)");
    return bytes;
}

// `value` stored as a number of `type`'s width, when that type is a number and
// the value a decimal one that fits it and reads back as typed ("07" does
// not); nothing otherwise.
std::optional<std::string> storedNumber(uint16_t type, std::u16string_view value) {
    const size_t width = type == kWordType ? 2 : type == kDwordType ? 4 : type == kQwordType ? 8 : 0;
    if (width == 0 || value.empty() || (value.size() > 1 && value.front() == u'0'))
        return std::nullopt;
    uint64_t number = 0;
    for (const char16_t c : value) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - u'0');
        if (number > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    if (width < 8 && number >> (8 * width) != 0)
        return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < width; ++i) bytes.push_back(static_cast<char>(number >> (8 * i) & 0xFF));
    return bytes;
}

// Finds the one object of a kind; a second one would leave it unclear which
// of them the rewrite should change.
std::optional<size_t> soleObject(const std::vector<Object>& objects, const Guid& guid, const char* what) {
    std::optional<size_t> found;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].guid != guid)
            continue;
        if (found)
            throw FormatError(std::string("the header holds more than one ") + what);
        found = i;
    }
    return found;
}

// Whether the stored (UTF-16LE) name holds a character and no control one,
// as a name a writer stored does.
bool readsAsName(std::string_view stored) {
    const std::u16string name = decodeUtf16le(stored);
    const std::u16string_view text = std::u16string_view(name).substr(0, name.find_last_not_of(u'\0') + 1);
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char16_t c) { return c < u' '; });
}

// Whether `bytes` may hold one of the attribute `names` (normalized), in any
// case of its letters.
bool holdsAnyName(std::string_view bytes, const std::vector<std::u16string>& names) {
    const std::u16string upper = normalizedName(decodeUtf16le(bytes));
    const std::u16string upperShifted =
        bytes.empty() ? std::u16string() : normalizedName(decodeUtf16le(bytes.substr(1)));
    return std::any_of(names.begin(), names.end(), [&](const std::u16string& name) {
        return upper.find(name) != std::u16string::npos || upperShifted.find(name) != std::u16string::npos;
    });
}

void appendObjectStart(std::string& out, const Guid& guid, uint64_t size) {
    out.append(reinterpret_cast<const char*>(guid.bytes.data()), guid.bytes.size());
    appendU64(out, size);
}

}  // namespace

HeaderEditor::HeaderEditor(std::string_view header) {
    const HeaderObjects split = splitHeader(header);
    if (!split.complete)
        throw FormatError("the header ends before its last object");
    fields_ = header.substr(0, kHeaderFieldsSize);
    objects_ = split.objects;
    trailing_ = split.trailing;

    const auto fileProperties = soleObject(objects_, kFilePropertiesObject, "File Properties Object");
    if (!fileProperties || objects_[*fileProperties].bytes.size() < kFilePropertiesFileSizeOffset + 8)
        throw FormatError("the header has no usable File Properties Object");
    filePropertiesIndex_ = *fileProperties;

    contentIndex_ = soleObject(objects_, kContentDescriptionObject, "Content Description Object");
    if (contentIndex_) {
        storedContent_ = readContentLayout(objects_[*contentIndex_].bytes);
        std::copy(storedContent_.texts.begin(), storedContent_.texts.end(), content_.begin());
    }
    extendedIndex_ =
        soleObject(objects_, kExtendedContentDescriptionObject, "Extended Content Description Object");
    if (extendedIndex_) {
        const std::string_view object = objects_[*extendedIndex_].bytes;
        size_t end = kObjectHeaderSize + 2;
        for (const Descriptor& d : parseExtendedContentDescription(object)) {
            descriptors_.push_back({std::string(d.name), d.type, std::string(d.value)});
            end += 6 + d.name.size() + d.value.size();
        }
        extendedTail_ = object.substr(end);
    }
    extensionIndex_ = soleObject(objects_, kHeaderExtensionObject, "Header Extension Object");
    if (extensionIndex_)
        readExtension(objects_[*extensionIndex_].bytes);
}

void HeaderEditor::readExtension(std::string_view extension) {
    const auto isMetadata = [](const Object& inner) {
        return inner.guid == kMetadataObject || inner.guid == kMetadataLibraryObject;
    };
    try {
        for (const Object& inner : parseHeaderExtension(extension))
            extension_.push_back({inner, isMetadata(inner),
                                  isMetadata(inner) ? readMetadataList(inner.bytes) : MetadataList{}});
        return;
    } catch (const FormatError&) {
        extension_.clear();
    }
    // An extension whose objects cannot be told apart is kept as it stands,
    // while readers still show what they can read of it.
    try {
        for (const Object& inner : parseHeaderExtension(extension, Parse::WhatIsThere)) {
            if (!isMetadata(inner))
                continue;
            const MetadataList list = readMetadataList(inner.bytes);
            for (const MetadataRecord& record : list.records) namesInDamagedExtension_.push_back(record.name);
            if (!list.unreadName.empty())
                namesInDamagedExtension_.push_back(list.unreadName);
        }
    } catch (const FormatError&) {
        // Nothing of it can be read: nothing of it is shown.
    }
}

void HeaderEditor::setContentField(ContentField field, std::u16string_view value) {
    content_[static_cast<size_t>(field)] = storedText(value);
}

HeaderEditor::OwnedDescriptor HeaderEditor::storedForm(std::u16string_view name) const {
    const std::u16string wanted = normalizedName(name);
    const auto named = [&](std::string_view stored) {
        return normalizedName(decodeUtf16le(stored)) == wanted;
    };
    for (const OwnedDescriptor& d : descriptors_)
        if (named(d.name))
            return {d.name, d.type, {}};
    for (const ExtensionPart& part : extension_)
        for (const MetadataRecord& r : part.list.records)
            if (r.stream == 0 && named(r.name))
                return {std::string(r.name), r.type, {}};
    return {storedText(name), kUnicodeStringType, {}};
}

void HeaderEditor::setDescriptorValues(std::u16string_view name, const std::vector<std::u16string>& values,
                                       const std::vector<std::u16string_view>& alsoRemove) {
    std::vector<std::u16string> names{normalizedName(name)};
    for (const std::u16string_view other : alsoRemove) names.push_back(normalizedName(other));
    const auto named = [&](const OwnedDescriptor& d) {
        return std::find(names.begin(), names.end(), normalizedName(decodeUtf16le(d.name))) != names.end();
    };
    // The new values keep the spelling of the name as the file stores it, and
    // a number stays a number (a track stored as a DWORD, as most writers do).
    const OwnedDescriptor form = storedForm(name);
    std::vector<OwnedDescriptor> added;
    for (const std::u16string& value : values) {
        if (std::optional<std::string> number = storedNumber(form.type, value))
            added.push_back({form.name, form.type, std::move(*number)});
        else if (std::string stored = storedText(value); !stored.empty())
            added.push_back({form.name, kUnicodeStringType, std::move(stored)});
    }
    const auto first = std::find_if(descriptors_.begin(), descriptors_.end(), named);
    const size_t at = static_cast<size_t>(first - descriptors_.begin());
    // Bytes after the descriptors the count claims, but for padding, show
    // that a descriptor's length is wrong: one may hold the first bytes of the
    // next or have left its last ones there, and descriptors may follow.
    const bool tailOfDescriptors = extendedTail_.find_first_not_of('\0') != std::string_view::npos;
    if (tailOfDescriptors && (first != descriptors_.end() || !added.empty()))
        throw FormatError(
            "the extended content description holds bytes after its attributes, so they cannot "
            "be told apart and are not rewritten");
    std::erase_if(descriptors_, named);
    descriptors_.insert(descriptors_.begin() + static_cast<ptrdiff_t>(std::min(at, descriptors_.size())),
                        std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    removeMetadataRecords(names);
}

void HeaderEditor::removeMetadataRecords(const std::vector<std::u16string>& names) {
    const auto isNamed = [&](std::string_view stored) {
        return std::find(names.begin(), names.end(), normalizedName(decodeUtf16le(stored))) != names.end();
    };
    const auto quoted = [](std::string_view stored) {
        return "\"" + platform::utf16ToUtf8(trimText(decodeUtf16le(stored))) + "\"";
    };
    for (const std::string_view shown : namesInDamagedExtension_)
        if (isNamed(shown))
            throw FormatError("an object of the header extension runs past its end, so its " + quoted(shown) +
                              " attribute cannot be replaced");
    for (ExtensionPart& part : extension_) {
        MetadataList& list = part.list;
        const bool removed = std::erase_if(list.records, [&](const MetadataRecord& record) {
                                 return record.stream == 0 && isNamed(record.name);
                             }) > 0;
        part.changed |= removed;
        if (list.unread.empty())
            continue;
        // Records that cannot be told apart: where they begin with a record
        // whose name reads, only its lengths are wrong and the records before
        // lead to it. Otherwise a record read before them may hold the first
        // bytes of the next one or have left its last ones among them, so none
        // is removed; and an attribute they may hold is not replaced, since a
        // reader that gets that far would still show it.
        const bool damagedIsNamed = !list.unreadName.empty() && isNamed(list.unreadName);
        if (!damagedIsNamed &&
            (holdsAnyName(list.unread, names) || (removed && !readsAsName(list.unreadName))))
            throw FormatError(
                "the records of a metadata object of the header extension cannot be told apart "
                "from where one of them is damaged on, so its attributes are not rewritten");
        if (!damagedIsNamed)
            continue;
        // The attribute is the record that runs past its object: it goes with
        // the others when it is the last, while records after it could not be
        // told apart from it.
        if (list.unreadCount != 1)
            throw FormatError("the " + quoted(list.unreadName) +
                              " attribute of the header extension runs past its object, and the attributes "
                              "after it cannot be told apart");
        list.unread = {};
        list.unreadCount = 0;
        part.changed = true;
    }
}

void HeaderEditor::appendHeaderExtension(std::string& out) const {
    const std::string_view original = objects_[*extensionIndex_].bytes;
    if (std::none_of(extension_.begin(), extension_.end(),
                     [](const ExtensionPart& p) { return p.changed; })) {
        out += original;
        return;
    }
    std::string data;
    for (const ExtensionPart& part : extension_) {
        if (!part.changed) {
            data += part.object.bytes;
            continue;
        }
        const MetadataList& list = part.list;
        uint64_t size = kObjectHeaderSize + 2 + list.unread.size();
        for (const MetadataRecord& r : list.records) size += 12 + r.name.size() + r.value.size();
        appendObjectStart(data, part.object.guid, size);
        appendU16(data, static_cast<uint16_t>(list.records.size() + list.unreadCount));
        for (const MetadataRecord& r : list.records) {
            appendU16(data, r.language);
            appendU16(data, r.stream);
            appendU16(data, static_cast<uint16_t>(r.name.size()));
            appendU16(data, r.type);
            appendU32(data, static_cast<uint32_t>(r.value.size()));
            data += r.name;
            data += r.value;
        }
        // Records that cannot be told apart keep their bytes, and the count its claim of them.
        data += list.unread;
    }
    appendObjectStart(out, kHeaderExtensionObject, kHeaderExtensionFieldsSize + data.size());
    out += original.substr(kObjectHeaderSize, kHeaderExtensionFieldsSize - kObjectHeaderSize - 4);
    appendU32(out, static_cast<uint32_t>(data.size()));
    out += data;
}

// From the first text that cannot be laid out anew as it stands (of odd
// length, or past the object) on, the texts keep their bytes and their place
// after the ones before them, unless the save writes each of them that holds
// anything: one kept beside one written there would be read from bytes no
// reader took for it before, and the written one where no reader finds it.
bool HeaderEditor::keepsContentTail() const {
    constexpr const char* names[kContentFieldCount] = {"title", "author", "copyright", "description",
                                                       "rating"};
    const size_t first = storedContent_.firstKept();
    // Of the texts before the first that cannot be laid out anew, and of those from it on.
    bool writtenBefore = false, keptBefore = false;
    bool written = false, kept = false;
    for (size_t i = 0; i < kContentFieldCount; ++i) {
        if (content_[i] != storedContent_.texts[i])
            (i < first ? writtenBefore : written) = true;
        else if (storedContent_.lengths[i] != 0)
            (i < first ? keptBefore : kept) = true;
    }
    const auto damage = [&] {
        return std::string("the content description's ") + names[first] +
               (first == storedContent_.firstUndecodable
                    ? " has an odd length (" + std::to_string(storedContent_.lengths[first]) + " bytes)"
                    : std::string(" runs past its object"));
    };
    if (written && kept)
        throw FormatError(damage() + ", so the texts from it on cannot be told apart and are not rewritten");
    // The lengths do not add up, and any of them may be the one that is wrong:
    // a text before that one may hold the first bytes of the next.
    if (first < kContentFieldCount && writtenBefore && (keptBefore || kept))
        throw FormatError(damage() + ", so where the texts before it end is unknown and none is rewritten");
    return !written;
}

void HeaderEditor::appendContentDescription(std::string& out) const {
    const bool keepTail = keepsContentTail();
    const size_t laidOut = keepTail ? storedContent_.firstKept() : kContentFieldCount;
    const std::string_view tail = keepTail ? storedContent_.tail : std::string_view();
    std::array<uint16_t, kContentFieldCount> lengths = storedContent_.lengths;
    bool holdsAny = !tail.empty();
    uint64_t size = kObjectHeaderSize + 2 * kContentFieldCount + tail.size();
    for (size_t i = 0; i < kContentFieldCount; ++i) {
        if (i < laidOut) {
            lengths[i] = static_cast<uint16_t>(content_[i].size());
            size += content_[i].size();
        }
        holdsAny |= lengths[i] != 0;
    }
    if (!holdsAny)
        return;
    appendObjectStart(out, kContentDescriptionObject, size);
    for (const uint16_t length : lengths) appendU16(out, length);
    for (size_t i = 0; i < laidOut; ++i) out += content_[i];
    out += tail;
}

void HeaderEditor::appendExtendedContentDescription(std::string& out) const {
    if (descriptors_.empty() && extendedTail_.empty())
        return;
    if (descriptors_.size() > std::numeric_limits<uint16_t>::max())
        throw FormatError("too many extended content descriptors");
    uint64_t size = kObjectHeaderSize + 2 + extendedTail_.size();
    for (const OwnedDescriptor& d : descriptors_) size += 6 + d.name.size() + d.value.size();
    appendObjectStart(out, kExtendedContentDescriptionObject, size);
    appendU16(out, static_cast<uint16_t>(descriptors_.size()));
    for (const OwnedDescriptor& d : descriptors_) {
        appendU16(out, static_cast<uint16_t>(d.name.size()));
        out += d.name;
        appendU16(out, d.type);
        appendU16(out, static_cast<uint16_t>(d.value.size()));
        out += d.value;
    }
    out += extendedTail_;
}

std::string HeaderEditor::build(uint64_t bytesAfterHeader) const {
    return build(bytesAfterHeader, false, 0);
}

std::optional<std::string> HeaderEditor::buildToSize(uint64_t bytesAfterHeader, uint64_t size) const {
    const std::string bare = build(bytesAfterHeader, true, 0);
    if (bare.size() == size)
        return bare;
    if (bare.size() > size || size - bare.size() < kObjectHeaderSize)
        return std::nullopt;
    return build(bytesAfterHeader, true, size - bare.size());
}

std::string HeaderEditor::build(uint64_t bytesAfterHeader, bool dropPadding, uint64_t padding) const {
    std::string out(fields_);
    uint32_t count = 0;
    size_t filePropertiesAt = 0;
    const auto appendCounted = [&](auto&& append) {
        const size_t before = out.size();
        append();
        count += out.size() != before ? 1 : 0;
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (i == contentIndex_) {
            appendCounted([&] { appendContentDescription(out); });
        } else if (i == extendedIndex_) {
            appendCounted([&] { appendExtendedContentDescription(out); });
        } else if (i == extensionIndex_) {
            appendHeaderExtension(out);
            ++count;
        } else if (dropPadding && objects_[i].guid == kPaddingObject) {
            continue;
        } else {
            if (i == filePropertiesIndex_)
                filePropertiesAt = out.size();
            out += objects_[i].bytes;
            ++count;
        }
    }
    if (!contentIndex_)
        appendCounted([&] { appendContentDescription(out); });
    if (!extendedIndex_)
        appendCounted([&] { appendExtendedContentDescription(out); });
    if (padding >= kObjectHeaderSize) {
        appendObjectStart(out, kPaddingObject, padding);
        out.append(static_cast<size_t>(padding - kObjectHeaderSize), '\0');
        ++count;
    }
    out += trailing_;

    storeU64(out, kHeaderSizeOffset, out.size());
    storeU32(out, kHeaderCountOffset, count);
    storeU64(out, filePropertiesAt + kFilePropertiesFileSizeOffset, out.size() + bytesAfterHeader);
    return out;
}

}  // namespace sv::asf
