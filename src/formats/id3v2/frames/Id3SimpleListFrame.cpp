/*
 * Keeps a text frame as a list of items and turns it into one text, or back, as the frame id
 * demands. Items() picks the list that belongs to the current encoding, and the methods that read,
 * write, join or check go through it. Where items are ended by NUL the class reads, writes and
 * sizes them itself; for the other ids it leaves this to TJvID3CustomTextFrame, which comes back
 * through GetText and NewText.
 */
#include "formats/id3v2/frames/Id3SimpleListFrame.h"

#include <algorithm>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3Languages.h"
#include "formats/id3v2/Id3Stream.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

constexpr size_t kLanguageLength = 3;
constexpr char kListSeparator = '/';

// An empty text gives no items, not one empty item. Otherwise empty pieces are kept: "A//B" gives
// "A", "" and "B", and "A/" gives "A" and "".
TJvID3StringList splitAt(const std::string& text, char separator) {
    TJvID3StringList items;
    if (text.empty())
        return items;
    size_t start = 0;
    for (size_t slash; (slash = text.find(separator, start)) != std::string::npos; start = slash + 1)
        items.push_back(text.substr(start, slash - start));
    items.push_back(text.substr(start));
    return items;
}

// Consecutive pieces of exactly `length` characters; a shorter tail is dropped.
TJvID3StringList splitFixed(const std::string& text, size_t length) {
    // Counting is done in UTF-16 units, since a length in UTF-8 bytes could cut through a
    // character. "engdeu" gives "eng" and "deu"; "engde" gives "eng" alone.
    const std::u16string units = platform::utf8ToUtf16(text);
    TJvID3StringList items;
    for (size_t i = 0; i + length <= units.size(); i += length)
        items.push_back(platform::utf16ToUtf8(std::u16string_view(units).substr(i, length)));
    return items;
}

}  // namespace

const TJvID3FrameClass TJvID3SimpleListFrame::Class{
    "TJvID3SimpleListFrame", &ID3_CreateFrame<TJvID3SimpleListFrame>, &TJvID3CustomTextFrame::CanAddFrame};

void TJvID3SimpleListFrame::SetList(const TJvID3StringList& items) {
    // Fills the ISO-8859-1 list whatever the encoding is; the other methods see it only while
    // Items() chooses that list.
    FList = items;
    Changed();
}

void TJvID3SimpleListFrame::SetListW(const TJvID3StringList& items) {
    FListW = items;
    Changed();
}

int TJvID3SimpleListFrame::GetFixedStringLength() const {
    return FrameID() == fiLanguage ? static_cast<int>(kLanguageLength) : -1;
}

char TJvID3SimpleListFrame::GetSeparator() const {
    return FrameID() == fiContentType || FrameID() == fiLanguage ? '\0' : kListSeparator;
}

bool TJvID3SimpleListFrame::GetIsNullSeparator() const {
    // Both tests are needed: language frames also report NUL as separator, but their items have a
    // fixed length and nothing between them.
    return GetSeparator() == '\0' && GetFixedStringLength() < 0;
}

TJvID3StringPair TJvID3SimpleListFrame::ItemPair(const std::string& item) const {
    TJvID3StringPair pair;
    PairFromAnsi(pair, Encoding(), item);
    return pair;
}

TJvID3StringPair TJvID3SimpleListFrame::GetText() const {
    std::string text;
    const char separator = GetSeparator();
    for (const std::string& item : Items()) {
        // Compares addresses, not texts, so a repeated value still gets its separator: "A" and "A"
        // join to "A/A".
        if (separator != '\0' && &item != &Items().front())
            text += separator;
        text += item;
    }
    return ItemPair(text);
}

void TJvID3SimpleListFrame::NewText(const TJvID3StringPair& text) {
    const std::string& member = PairMember(text, Encoding());
    // The fixed length is asked first, because the separator of a language frame says nothing
    // about where its items end.
    if (GetFixedStringLength() > 0)
        Items() = splitFixed(member, static_cast<size_t>(GetFixedStringLength()));
    else
        Items() = splitAt(member, GetSeparator());
}

uint32_t TJvID3SimpleListFrame::GetFrameSize(TJvID3Encoding destination) const {
    if (!GetIsNullSeparator())
        return TJvID3CustomTextFrame::GetFrameSize(destination);
    // Starts at 1 for the encoding byte. "17" and "Rock" in ISO-8859-1 give 1 + 3 + 5 = 9, or 8 if
    // the last item is left unclosed.
    size_t size = 1;
    for (const std::string& item : Items())
        size += PairByteSize(ItemPair(item), Encoding(), destination) + TerminatorSize(destination);
    // With no items no terminator was added, so there is none to take off.
    if (!Items().empty() && !ClosesLastText(true))
        size -= TerminatorSize(destination);
    return static_cast<uint32_t>(size);
}

void TJvID3SimpleListFrame::ReadFrame() {
    if (!GetIsNullSeparator()) {
        TJvID3CustomTextFrame::ReadFrame();
        return;
    }
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    Items().clear();
    // Every item counts, however short: a lone genre "17" is a genre too.
    while (stream.GetBytesTillEndOfFrame() > 0) {
        TJvID3StringPair item;
        // A read that yields nothing ends the loop, which might otherwise go round without moving
        // on.
        if (stream.ReadStringEnc(item) == 0)
            break;
        if (!PairIsEmpty(item, Encoding()))
            Items().push_back(PairMember(item, Encoding()));
    }
}

void TJvID3SimpleListFrame::WriteFrame() {
    if (!GetIsNullSeparator()) {
        TJvID3CustomTextFrame::WriteFrame();
        return;
    }
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    for (const std::string& item : Items()) {
        stream.WriteStringEnc(ItemPair(item));
        // The last item is again found by address. Its terminator depends on the same call as in
        // GetFrameSize, which keeps size and output in step.
        if (&item != &Items().back() || ClosesLastText(true))
            stream.WriteTerminatorEnc();
    }
}

bool TJvID3SimpleListFrame::CheckFrame(TJvID3HandleError handle) {
    const bool languages = FrameID() == fiLanguage;
    // Version 2.4 parts values by NUL; a "/" there is part of a name.
    const bool slashIsText = Controller() != nullptr && Controller()->GetWriteVersion() == ive2_4;
    // Genre frames are never checked, and "/" lists only when the version to be written is not
    // 2.4; languages are checked for each version.
    if (!languages && (GetSeparator() != kListSeparator || slashIsText))
        return true;
    // The reference is not const, so a correction changes the item in the list itself. The first
    // one that HandleInvalid turns down ends the check, and later items are not looked at.
    for (std::string& item : Items()) {
        if (languages) {
            if (!ID3_IsFrameLanguage(item) &&
                !HandleInvalid(handle, ID3Format("'%s' is an invalid language value", {item}),
                               [&item] { item = "XXX"; }))
                return false;
        } else if (item.find(kListSeparator) != std::string::npos &&
                   !HandleInvalid(handle,
                                  ID3Format("Invalid char '%0:s' in string '%1:s' in list",
                                            {std::string(1, kListSeparator), item}),
                                  [&item] { std::erase(item, kListSeparator); })) {
            return false;
        }
    }
    return true;
}

void TJvID3SimpleListFrame::Assign(const TJvID3Frame& source) {
    const auto* list = dynamic_cast<const TJvID3SimpleListFrame*>(&source);
    if (!list) {
        TJvID3CustomTextFrame::Assign(source);
        return;
    }
    // Copying the lists keeps the borders between items, which a joined text of genres would lose.
    // As both lists are taken, the encoding need not be set first.
    FList = list->FList;
    FListW = list->FListW;
    TJvID3Frame::Assign(source);
}

TJvID3SimpleListFrame* TJvID3SimpleListFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3SimpleListFrame>(controller, id);
}

TJvID3SimpleListFrame& TJvID3SimpleListFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3SimpleListFrame>(controller, id);
}

}  // namespace sv
