/*
 * Keeps lists of names and values as one string per item and converts them to and from pairs of
 * terminated strings in the frame. Reading joins each pair with "="; writing, measuring and the
 * accessors split at the first "=" again. There are two lists, and Items() picks the one that
 * belongs to the current encoding, so the encoding has to be known before a list is filled.
 * ChangeToVersion adds the items to the frame whose ID the target version uses.
 */
#include "formats/id3v2/frames/Id3DoubleListFrame.h"

#include "formats/id3v2/Id3FrameFind.h"
#include "formats/id3v2/Id3Stream.h"

namespace sv {
namespace {

std::string itemName(const TJvID3StringList& items, int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return {};
    const std::string& item = items[static_cast<size_t>(index)];
    // Without "=" find returns npos and substr takes the whole item, so a bare "Ann" is a name
    // with no value.
    return item.substr(0, item.find('='));
}

std::string itemValue(const TJvID3StringList& items, int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return {};
    const std::string& item = items[static_cast<size_t>(index)];
    const size_t equals = item.find('=');
    // Only the first "=" splits, so "mix=a=b" has the value "a=b". The test for npos is needed
    // because npos + 1 wraps to 0 and would return the whole item as its value.
    return equals == std::string::npos ? std::string() : item.substr(equals + 1);
}

bool isInvolvedPeopleID(TJvID3FrameID id) {
    return id == fiInvolvedPeople || id == fiInvolvedPeople2 || id == fiMusicianCreditList;
}

}  // namespace

const TJvID3FrameClass TJvID3DoubleListFrame::Class{
    "TJvID3DoubleListFrame", &ID3_CreateFrame<TJvID3DoubleListFrame>, &TJvID3DoubleListFrame::CanAddFrame};

// Replaces this list whatever the encoding is, but Items() returns it only while the frame is
// ISO-8859-1.
void TJvID3DoubleListFrame::SetList(const TJvID3StringList& items) {
    FList = items;
    Changed();
}

void TJvID3DoubleListFrame::SetListW(const TJvID3StringList& items) {
    FListW = items;
    Changed();
}

std::string TJvID3DoubleListFrame::GetNameA(int index) const {
    return itemName(FList, index);
}

std::string TJvID3DoubleListFrame::GetValueA(int index) const {
    return itemValue(FList, index);
}

std::pair<TJvID3StringPair, TJvID3StringPair> TJvID3DoubleListFrame::ItemPairs(
    const std::string& item) const {
    const size_t equals = item.find('=');
    std::pair<TJvID3StringPair, TJvID3StringPair> pairs;
    PairFromAnsi(pairs.first, Encoding(), item.substr(0, equals));
    PairFromAnsi(pairs.second, Encoding(),
                 equals == std::string::npos ? std::string() : item.substr(equals + 1));
    return pairs;
}

void TJvID3DoubleListFrame::ReadFrame() {
    ReadEncoding();
    TJvID3Stream& stream = GetStream();
    // This has to follow ReadEncoding, which settles the list that Items() returns. The loop only
    // appends, so without clearing, items from before would remain.
    Items().clear();
    while (stream.GetBytesTillEndOfFrame() > 0) {
        TJvID3StringPair name, value;
        const size_t consumed = stream.ReadStringEnc(name) + stream.ReadStringEnc(value);
        // When nothing was consumed the position has not moved, and the loop would go on forever
        // while bytes are left.
        if (consumed == 0)
            break;
        const std::string& n = PairMember(name, Encoding());
        const std::string& v = PairMember(value, Encoding());
        // A pair with both halves empty is dropped. A name alone is kept as "Ann=" and a value
        // alone as "=drums".
        if (!n.empty() || !v.empty())
            Items().push_back(n + "=" + v);
    }
}

void TJvID3DoubleListFrame::WriteFrame() {
    WriteEncoding();
    TJvID3Stream& stream = GetStream();
    for (const std::string& item : Items()) {
        const auto [name, value] = ItemPairs(item);
        stream.WriteStringEnc(name);
        // Each half gets its own terminator even when it is empty; otherwise names and values
        // would fall out of step on reading.
        stream.WriteTerminatorEnc();
        stream.WriteStringEnc(value);
        stream.WriteTerminatorEnc();
    }
}

uint32_t TJvID3DoubleListFrame::GetFrameSize(TJvID3Encoding destination) const {
    // Starts at 1 for the encoding byte. In Latin-1 the item "mix=Ann" adds 3 + 3 characters and
    // two terminators of one byte, so a list of just that item takes 9 bytes.
    size_t size = 1;
    for (const std::string& item : Items()) {
        const auto [name, value] = ItemPairs(item);
        size += PairByteSize(name, Encoding(), destination) + PairByteSize(value, Encoding(), destination) +
                2 * TerminatorSize(destination);
    }
    return static_cast<uint32_t>(size);
}

bool TJvID3DoubleListFrame::TextFitsLatin1() const {
    for (const std::string& item : Items())
        if (!PairFitsLatin1(ItemPairs(item).first, Encoding()) ||
            !PairFitsLatin1(ItemPairs(item).second, Encoding()))
            return false;
    return true;
}

bool TJvID3DoubleListFrame::GetIsEmpty() const {
    // A list of one empty string counts as empty too, but two empty strings do not.
    return Items().empty() || (Items().size() == 1 && Items().front().empty());
}

void TJvID3DoubleListFrame::Assign(const TJvID3Frame& source) {
    if (const auto* list = dynamic_cast<const TJvID3DoubleListFrame*>(&source)) {
        // Both lists are copied, not just the one in use, because Items() switches between them
        // with the encoding.
        FList = list->FList;
        FListW = list->FListW;
    }
    TJvID3Frame::Assign(source);
}

void TJvID3DoubleListFrame::Clear() {
    FList.clear();
    FListW.clear();
    TJvID3Frame::Clear();
}

bool TJvID3DoubleListFrame::SupportsVersion(TJvID3Version version) const {
    if (FrameID() == fiInvolvedPeople)
        return version == ive2_2 || version == ive2_3;
    if (FrameID() == fiInvolvedPeople2 || FrameID() == fiMusicianCreditList)
        return version == ive2_4;
    return TJvID3Frame::SupportsVersion(version);
}

void TJvID3DoubleListFrame::ChangeToVersion(TJvID3Version version) {
    if (GetIsEmpty() || !Controller())
        return;
    TJvID3FrameID target;
    // Towards 2.4 the old list goes to fiInvolvedPeople2. Towards 2.2 or 2.3 both people and
    // musician credits go to fiInvolvedPeople, so they end up in one list. In other cases there is
    // nothing to convert.
    if (version == ive2_4 && FrameID() == fiInvolvedPeople)
        target = fiInvolvedPeople2;
    else if ((version == ive2_2 || version == ive2_3) && FrameID() != fiInvolvedPeople)
        target = fiInvolvedPeople;
    else
        return;
    TJvID3DoubleListFrame& into = FindOrCreate(Controller(), target);
    TJvID3StringList items = into.Items();  // both members hold UTF-8: no conversion needed
    // Appends behind what the target already holds, since two frames may feed the same target and
    // the second must not replace the first.
    items.insert(items.end(), Items().begin(), Items().end());
    // The target's encoding decides here, not this frame's; the wrong setter would fill the list
    // that the target's Items() does not return.
    if (into.Encoding() == ienISO_8859_1)
        into.SetList(items);
    else
        into.SetListW(items);
}

bool TJvID3DoubleListFrame::CanAddFrame(const TJvID3Controller& controller, TJvID3FrameID id) {
    // Refuses IDs other than the three list frames, and a second frame of the same ID.
    return isInvolvedPeopleID(id) && !controller.Frames().FindFrame(id);
}

TJvID3DoubleListFrame* TJvID3DoubleListFrame::Find(const TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindFrame<TJvID3DoubleListFrame>(controller, id);
}

TJvID3DoubleListFrame& TJvID3DoubleListFrame::FindOrCreate(TJvID3Controller* controller, TJvID3FrameID id) {
    return ID3_FindOrCreateFrame<TJvID3DoubleListFrame>(controller, id);
}

}  // namespace sv
