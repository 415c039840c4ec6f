#include "formats/id3v2/Id3Frames.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameLayout.h"
#include "formats/id3v2/Id3TermCompare.h"

namespace sv {

TJvID3Frame* TJvID3Frames::Add(std::unique_ptr<TJvID3Frame> frame) {
    CheckCanAddFrame(frame->FrameID());
    return Append(std::move(frame));
}

TJvID3Frame* TJvID3Frames::Append(std::unique_ptr<TJvID3Frame> frame) {
    frame->FList = this;
    frame->FController = &FController;
    FItems.push_back(std::move(frame));
    Changed();
    return FItems.back().get();
}

std::unique_ptr<TJvID3Frame> TJvID3Frames::Remove(TJvID3Frame* frame) {
    const int index = IndexOf(frame);
    if (index < 0)
        return nullptr;
    HandOnKeptBytes(static_cast<size_t>(index));
    std::unique_ptr<TJvID3Frame> owned = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    owned->FList = nullptr;
    owned->FController = nullptr;
    Changed();
    return owned;
}

void TJvID3Frames::Delete(TJvID3Frame* frame) {
    Remove(frame);
}

void TJvID3Frames::Clear() {
    FLeadingKept.clear();
    FKeptSource = ByteBuffer();
    FHasKept = false;
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

void TJvID3Frames::HandOnKeptBytes(size_t index) {
    TJvID3KeptRuns& kept = FItems[index]->FKeptAfter;
    TJvID3KeptRuns& before = index == 0 ? FLeadingKept : FItems[index - 1]->FKeptAfter;
    before.insert(before.end(), kept.begin(), kept.end());
    kept.clear();
}

void TJvID3Frames::Changed() {
    FController.ID3Event(ideFrameListChange, nullptr);
}

int TJvID3Frames::IndexOf(const TJvID3Frame* frame) const {
    // From where the last one was found on: a walk through the frames (the
    // next frame of an ID after this one) looks each up in a few steps.
    const size_t count = FItems.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (FIndexHint + step) % count;
        if (FItems[i].get() == frame) {
            FIndexHint = i;
            return static_cast<int>(i);
        }
    }
    return -1;
}

TJvID3Frame* TJvID3Frames::FindFrame(TJvID3FrameID id) const {
    for (const auto& f : FItems)
        if (f->FrameID() == id)
            return f.get();
    return nullptr;
}

TJvID3Frame* TJvID3Frames::FindFrame(std::string_view frameName) const {
    for (const auto& f : FItems)
        if (id3::sameText(f->FrameName(), frameName))
            return f.get();
    return nullptr;
}

TJvID3Frame& TJvID3Frames::FrameByID(TJvID3FrameID id) const {
    TJvID3Frame* frame = FindFrame(id);
    if (!frame)
        ID3Error("Frame not found", FController.Name());
    return *frame;
}

std::vector<std::string> TJvID3Frames::GetFrameNames() const {
    std::vector<std::string> names;
    for (const auto& f : FItems) names.push_back(f->FrameName());
    return names;
}

TJvID3FrameIDs TJvID3Frames::GetFrameIDs() const {
    TJvID3FrameIDs ids;
    for (const auto& f : FItems) ids.set(f->FrameID());
    return ids;
}

void TJvID3Frames::SetFrameIndex(TJvID3Frame* frame, int position) {
    const int current = IndexOf(frame);
    if (current < 0)
        return;
    position = std::clamp(position, 0, GetCount() - 1);
    if (position == current)
        return;
    HandOnKeptBytes(static_cast<size_t>(current));
    std::unique_ptr<TJvID3Frame> owned = std::move(FItems[static_cast<size_t>(current)]);
    FItems.erase(FItems.begin() + current);
    FItems.insert(FItems.begin() + position, std::move(owned));
    Changed();
}

void TJvID3Frames::PlaceAfter(TJvID3Frame* frame, TJvID3Frame* anchor) {
    const int current = IndexOf(frame);
    if (current < 0 || IndexOf(anchor) < 0 || frame == anchor)
        return;
    HandOnKeptBytes(static_cast<size_t>(current));
    std::unique_ptr<TJvID3Frame> owned = std::move(FItems[static_cast<size_t>(current)]);
    FItems.erase(FItems.begin() + current);
    FItems.insert(FItems.begin() + IndexOf(anchor) + 1, std::move(owned));
    frame->FKeptAfter = std::exchange(anchor->FKeptAfter, TJvID3KeptRuns());
    Changed();
}

void TJvID3Frames::CheckCanAddFrame(TJvID3FrameID id) const {
    if (!FController.CanAddFrame(id))
        ID3Error(ID3Format("Tag already contains a '%s' frame", {ID3_FrameIDToString(id, 4)}));
}

bool TJvID3Frames::CheckIsUnique(const TJvID3Frame* frame) const {
    for (const auto& earlier : FItems) {
        if (earlier.get() == frame)
            return true;
        if (earlier->FrameID() == frame->FrameID() && earlier->SameUniqueIDAs(*frame))
            return false;
    }
    return true;
}

void TJvID3Frames::Assign(const TJvID3Frames& source) {
    if (&source == this)
        return;
    Clear();
    // A copy holds what the source holds, as reading does: frames kept as
    // bytes and duplicates that only a check removes are copied too.
    for (const auto& from : source.FItems) {
        const TJvID3FrameClass& frameClass = FController.GetFrameClass(from->FrameID());
        std::unique_ptr<TJvID3Frame> frame = frameClass.Create(FController, from->FrameID());
        frame->FFrameIDStr = from->FFrameIDStr;  // as read, valid or not
        frame->FKeptAfter = from->FKeptAfter;
        Append(std::move(frame))->Assign(*from);
    }
    FLeadingKept = source.FLeadingKept;
    FKeptSource = source.FKeptSource;
    FHasKept = source.FHasKept;
    FController.NameUnnamedFrames();
}

bool TJvID3Frames::HasFrameNamed(std::string_view name) const {
    return std::any_of(FItems.begin(), FItems.end(), [name](const auto& f) { return f->Name() == name; });
}

void TJvID3Frames::Read() {
    const TJvID3Version version = FController.GetVersion();
    if (version != ive2_2 && version != ive2_3 && version != ive2_4)
        ID3Error("Unknown version", FController.Name());
    const size_t idLength = ID3FrameIDLength(version);
    TJvID3Stream& stream = FController.GetCurrentStream();
    const auto bytesAt = [&stream](uint64_t at, size_t count) {
        const std::span<const uint8_t> bytes = stream.Bytes();
        at = std::min<uint64_t>(at, bytes.size());
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + at,
                                std::min<uint64_t>(count, bytes.size() - at));
    };
    const uint64_t end = stream.Size();
    const bool plainSizes = ID3PlainFrameSizes(version, stream.Position(), end, bytesAt);
    const TJvID3FrameSelection* selection = FController.FrameSelection();
    const bool keepsOthers = selection && selection->KeepOthers;
    // A frame passed over is written back as the bytes it was read from, so
    // those bytes stand for it, unless the write changes them: a 2.2 frame
    // becomes a 2.3 one, a size read from a damaged or plain 2.4 field is
    // written anew, and content the tag header says is unsynchronised is
    // marked so frame by frame.
    const bool keepsBytes =
        keepsOthers && (version == ive2_3 || (version == ive2_4 && !plainSizes &&
                                              !FController.Header().Flags.Contains(hfUnsynchronisation)));
    TJvID3FrameIDs kept;
    ID3FrameWalk walk(version, plainSizes, stream.Position(), end, bytesAt);
    while (const std::optional<ID3FrameSpan> span = walk.Next()) {
        std::string id(bytesAt(span->at, idLength));
        stream.Seek(span->at + idLength);
        if (!span->validID) {
            // Kept whole, its size showing where it ends.
            if (TJvID3Frame* frame =
                    selection && !keepsOthers ? nullptr : FController.AddFrame(fiUnknownFrame))
                frame->ReadWithInvalidID(std::move(id), span->contentEnd);
            continue;
        }
        const TJvID3FrameID frameID = ID3_StringToFrameID(id);
        const bool selected = !selection || selection->Every.test(frameID) ||
                              (selection->First.test(frameID) && !kept.test(frameID));
        if (!selected && (!keepsOthers || selection->DropRepeats.test(frameID)))
            continue;
        if (!selected && keepsBytes && !span->cutOff && !span->resized) {
            TJvID3KeptRuns& runs = FItems.empty() ? FLeadingKept : FItems.back()->FKeptAfter;
            const auto size = static_cast<size_t>(span->contentEnd - span->at);
            if (!runs.empty() && runs.back().at + runs.back().size == span->at)
                runs.back().size += size;
            else
                runs.push_back({static_cast<size_t>(span->at), size});
            FHasKept = true;
            continue;
        }
        TJvID3Frame* frame = FController.AddFrame(frameID);
        if (!frame)
            break;
        frame->SetFrameName(id);
        // One damaged frame never hides the frames after it.
        const bool read = frame->Read(*span);
        if (read && !(selected && selection && selection->Every.test(frameID) && selection->Keep &&
                      !selection->Keep(*frame, *this)))
            kept.set(frameID);
        else
            Delete(frame);
    }
    // Where the frames cannot be told apart, the tag is not written, rather
    // than lose those after them.
    if (!walk.UnsplittableID().empty())
        FController.ReadInPartBecause(ID3UnsplittableReason(walk.UnsplittableID()));
    if (FHasKept)
        FKeptSource = stream.TakeBuffer();
}

void TJvID3Frames::Write() {
    // Bytes kept of frames passed over are frames of the version read.
    if (FHasKept && FController.GetWriteVersion() != FController.GetVersion())
        ID3Error("Frames kept as bytes cannot change their version", FController.Name());
    TJvID3Stream& stream = FController.GetCurrentStream();
    const auto writeKept = [&](const TJvID3KeptRuns& runs) {
        for (const TJvID3KeptBytes& run : runs) stream.Write(FKeptSource.data() + run.at, run.size);
    };
    writeKept(FLeadingKept);
    for (const auto& f : FItems) {
        f->Write();
        writeKept(f->FKeptAfter);
    }
}

void TJvID3Frames::ChangeToVersion(TJvID3Version version) {
    if (version != ive2_2 && version != ive2_3 && version != ive2_4)
        ID3Error("Version not supported", FController.Name());
    if (FHasKept && version != FController.GetVersion())
        ID3Error("Frames kept as bytes cannot change their version", FController.Name());
    // Frames that a conversion appends are not converted again.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (!FItems[static_cast<size_t>(i)]->IsOpaque())
            FItems[static_cast<size_t>(i)]->ChangeToVersion(version);
    DeleteWhere([version](const TJvID3Frame& f) { return !f.CanBeWrittenIn(version); });
}

bool TJvID3Frames::CheckFrames(TJvID3HandleError handle) {
    for (const auto& f : FItems)
        if (!f->IsOpaque() && !f->CheckFrame(handle))
            return false;
    // A frame is compared only with the earlier frames of its own ID and
    // duplicate key, so that a tag of many frames that are never duplicates
    // (user texts) is checked in one pass.
    std::unordered_map<std::string, std::vector<size_t>> earlierByKey;
    std::vector<bool> duplicate(FItems.size());
    for (size_t j = 0; j < FItems.size(); ++j) {
        const std::optional<std::string> key = FItems[j]->DuplicateKey();
        if (!key)
            continue;
        // A frame the tag held and nothing changed stays, repeated or not:
        // other writers repeat frames (two artists, a second comment) and the
        // tag goes back as the file held it.
        if (FItems[j]->IsAsStored() || FItems[j]->IsOpaque()) {
            earlierByKey[std::to_string(FItems[j]->FrameID()) + '\n' + *key].push_back(j);
            continue;
        }
        std::vector<size_t>& earlier = earlierByKey[std::to_string(FItems[j]->FrameID()) + '\n' + *key];
        for (size_t e = 0; e < earlier.size() && !duplicate[j]; ++e)
            duplicate[j] = FItems[earlier[e]]->SameUniqueIDAs(*FItems[j]);
        earlier.push_back(j);
    }
    const auto lastDuplicate = std::find(duplicate.rbegin(), duplicate.rend(), true);
    if (lastDuplicate == duplicate.rend())
        return true;
    switch (handle) {
        case heAutoCorrect: {
            std::unordered_set<const TJvID3Frame*> duplicates;
            for (size_t i = 0; i < FItems.size(); ++i)
                if (duplicate[i])
                    duplicates.insert(FItems[i].get());
            DeleteWhere([&](const TJvID3Frame& f) { return duplicates.count(&f) > 0; });
            return true;
        }
        case heRaise:
            FItems[static_cast<size_t>(duplicate.rend() - lastDuplicate - 1)]->Error(
                "Frame is a duplicate of another frame in the tag");
        case heBoolean:
            break;
    }
    return false;
}

bool TJvID3Frames::AllUnsynchronisedIn(TJvID3Version version) const {
    // Frames kept as bytes were read from a tag whose header did not say so.
    if (FHasKept)
        return false;
    bool any = false;
    for (const auto& f : FItems) {
        if (!f->CanBeWrittenIn(version))
            continue;
        if (!f->Flags().Contains(fhfUnsynchronisationApplied))
            return false;
        any = true;
    }
    return any;
}

bool TJvID3Frames::AllConvertibleTo(TJvID3Version version) const {
    const TJvID3Version current = FController.GetVersion();
    const size_t idLength = version == ive2_2 ? 3 : 4;
    if (FHasKept && version != current)
        return false;
    return std::all_of(FItems.begin(), FItems.end(), [&](const auto& f) {
        if (f->IsOpaque())
            return f->CanBeWrittenIn(version);
        return !ID3_FrameIDForLength(f->GetFrameIDStrForVersion(current), idLength).empty() &&
               f->SupportsVersion(version);
    });
}

void TJvID3Frames::RemoveEmptyFrames() {
    // The content of an opaque frame is not known, so it is never empty; a
    // frame the tag held and nothing changed goes back as it was, even empty.
    DeleteWhere([](const TJvID3Frame& f) { return !f.IsOpaque() && !f.IsAsStored() && f.GetIsEmpty(); });
}

}  // namespace sv
