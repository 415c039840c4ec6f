/*
 * Gives typed access to the frames of the controller's tag, such as texts, numbers, links, people
 * and ratings. Reads look the frame up on each call and fall back to an empty value or 0; setters
 * outside the cursor views check ControllerActive and then find or create the frame. The user text
 * and link views work on the frame at a cursor, which ItemIndex keeps within the current frame
 * count, and they add frames only through Add. TJvID3Ipl has a cursor too, but over the entries
 * inside one frame.
 */
#include "formats/id3v2/Id3PropertyViews.h"

#include <algorithm>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/frames/Id3CounterFrames.h"
#include "formats/id3v2/frames/Id3DoubleListFrame.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"
#include "formats/id3v2/frames/Id3OwnershipFrame.h"
#include "formats/id3v2/frames/Id3SimpleListFrame.h"
#include "formats/id3v2/frames/Id3TextFrame.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/id3v2/frames/Id3UserFrame.h"

namespace sv {

// Writers test this before FindOrCreate, so a missing or inactive controller turns the write into
// no action.
bool TJvID3Persistent::ControllerActive() const {
    return FController && FController->Active();
}

// ---- texts ----

std::string TJvID3Text::GetText(TJvID3FrameID id) const {
    const auto* frame = TJvID3TextFrame::Find(FController, id);
    return frame ? frame->Text() : std::string();
}

void TJvID3Text::SetText(TJvID3FrameID id, const std::string& text) {
    if (ControllerActive())
        TJvID3TextFrame::FindOrCreate(FController, id).SetText(text);
}

// 0 stands both for a missing frame and for a stored zero.
uint32_t TJvID3Text::GetNumber(TJvID3FrameID id) const {
    const auto* frame = TJvID3NumberFrame::Find(FController, id);
    return frame ? frame->Value() : 0;
}

void TJvID3Text::SetNumber(TJvID3FrameID id, uint32_t number) {
    if (ControllerActive())
        TJvID3NumberFrame::FindOrCreate(FController, id).SetValue(number);
}

TJvID3DateTime TJvID3Text::GetDateTime(TJvID3FrameID id) const {
    const auto* frame = TJvID3TimestampFrame::Find(FController, id);
    return frame ? frame->Value() : 0;
}

// The result is a copy; changes to it reach the tag only through SetList.
TJvID3StringList TJvID3Text::GetList(TJvID3FrameID id) {
    if (!ControllerActive())
        return {};
    return TJvID3SimpleListFrame::FindOrCreate(FController, id).List();
}

void TJvID3Text::SetList(TJvID3FrameID id, const TJvID3StringList& items) {
    if (ControllerActive())
        TJvID3SimpleListFrame::FindOrCreate(FController, id).SetList(items);
}

// ---- links ----

std::string TJvID3Web::GetText(TJvID3FrameID id) const {
    const auto* frame = TJvID3URLFrame::Find(FController, id);
    return frame ? frame->URL() : std::string();
}

void TJvID3Web::SetText(TJvID3FrameID id, const std::string& url) {
    if (ControllerActive())
        TJvID3URLFrame::FindOrCreate(FController, id).SetURL(url);
}

// ---- user texts and links ----

int TJvID3UserCursor::ItemCount() const {
    return ControllerActive() ? FController->GetFrameCountFor(FID) : 0;
}

// Stores the clamped index, so a cursor on 4 moves to 2 when three frames remain, and to -1 when
// none do. It stays there when frames are added again or the controller becomes active later.
int TJvID3UserCursor::ItemIndex() {
    if (!ControllerActive())
        FItemIndex = -1;
    else
        FItemIndex = std::min(FItemIndex, ItemCount() - 1);
    return FItemIndex;
}

// ItemCount is 0 while inactive, so a new index then ends at -1 or below. Negative indices are
// kept as given and mean no item.
void TJvID3UserCursor::SetItemIndex(int index) {
    if (index != FItemIndex)
        FItemIndex = std::min(index, ItemCount() - 1);
}

namespace {

// Gives null for a negative cursor without asking T::Find, so the callers read an empty text and
// write nothing.
template <typename T>
T* frameAtCursor(TJvID3Controller* controller, int index) {
    return index >= 0 ? T::Find(controller, index) : nullptr;
}

template <typename T>
T& addUserFrame(TJvID3Controller* controller, TJvID3FrameID id) {
    if (!controller)
        ID3Error("No controller specified");
    // The cast is valid only if the caller pairs T with the ID whose frames have that class:
    // TJvID3UserFrame with fiUserText, TJvID3URLUserFrame with fiWWWUser.
    return static_cast<T&>(*controller->AddFrame(id));
}

}  // namespace

std::string TJvID3UDText::Description() {
    const auto* frame = frameAtCursor<TJvID3UserFrame>(FController, ItemIndex());
    return frame ? frame->Description() : std::string();
}

// Changes an existing frame only; with no item at the cursor the text is dropped.
void TJvID3UDText::SetDescription(const std::string& text) {
    if (auto* frame = frameAtCursor<TJvID3UserFrame>(FController, ItemIndex()))
        frame->SetDescription(text);
}

std::string TJvID3UDText::Value() {
    const auto* frame = frameAtCursor<TJvID3UserFrame>(FController, ItemIndex());
    return frame ? frame->Value() : std::string();
}

void TJvID3UDText::SetValue(const std::string& text) {
    if (auto* frame = frameAtCursor<TJvID3UserFrame>(FController, ItemIndex()))
        frame->SetValue(text);
}

// Calls AddFrame without looking for an equal description first, and leaves the cursor where it
// was.
void TJvID3UDText::Add(const std::string& description, const std::string& value) {
    auto& frame = addUserFrame<TJvID3UserFrame>(FController, FID);
    frame.SetDescription(description);
    frame.SetValue(value);
}

std::string TJvID3UDUrl::Description() {
    const auto* frame = frameAtCursor<TJvID3URLUserFrame>(FController, ItemIndex());
    return frame ? frame->Description() : std::string();
}

void TJvID3UDUrl::SetDescription(const std::string& text) {
    if (auto* frame = frameAtCursor<TJvID3URLUserFrame>(FController, ItemIndex()))
        frame->SetDescription(text);
}

std::string TJvID3UDUrl::URL() {
    const auto* frame = frameAtCursor<TJvID3URLUserFrame>(FController, ItemIndex());
    return frame ? frame->URL() : std::string();
}

void TJvID3UDUrl::SetURL(const std::string& url) {
    if (auto* frame = frameAtCursor<TJvID3URLUserFrame>(FController, ItemIndex()))
        frame->SetURL(url);
}

void TJvID3UDUrl::Add(const std::string& description, const std::string& url) {
    auto& frame = addUserFrame<TJvID3URLUserFrame>(FController, FID);
    frame.SetDescription(description);
    frame.SetURL(url);
}

// ---- involved people ----

int TJvID3Ipl::ItemCount() const {
    const auto* frame = TJvID3DoubleListFrame::Find(FController, fiInvolvedPeople);
    // Counts the entries of one frame, not frames.
    return frame ? static_cast<int>(frame->List().size()) : 0;
}

// ItemIndex() of this class returns the stored value without clamping it again, so Person, Job and
// SetEntry test the bounds themselves.
void TJvID3Ipl::SetItemIndex(int index) {
    if (index != FItemIndex)
        FItemIndex = std::min(index, ItemCount() - 1);
}

std::string TJvID3Ipl::Person() const {
    const auto* frame = TJvID3DoubleListFrame::Find(FController, fiInvolvedPeople);
    return frame && FItemIndex >= 0 && FItemIndex < ItemCount() ? frame->GetNameA(FItemIndex) : std::string();
}

std::string TJvID3Ipl::Job() const {
    const auto* frame = TJvID3DoubleListFrame::Find(FController, fiInvolvedPeople);
    return frame && FItemIndex >= 0 && FItemIndex < ItemCount() ? frame->GetValueA(FItemIndex)
                                                                : std::string();
}

// An entry is one string, so the person is read back and written again with the new job.
void TJvID3Ipl::SetJob(const std::string& job) {
    SetEntry(Person(), job);
}

void TJvID3Ipl::SetEntry(const std::string& person, const std::string& job) {
    // Leaves before FindOrCreate, so that a call without a selected entry adds no frame.
    if (!ControllerActive() || FItemIndex < 0)
        return;
    auto& frame = TJvID3DoubleListFrame::FindOrCreate(FController, fiInvolvedPeople);
    // The list is changed in a copy and handed back whole; person "A" with job "mixer" is stored
    // as "A=mixer".
    TJvID3StringList items = frame.List();
    if (FItemIndex < static_cast<int>(items.size())) {
        items[static_cast<size_t>(FItemIndex)] = person + "=" + job;
        frame.SetList(items);
    }
}

// ---- ownership ----

std::string TJvID3Owner::Seller() const {
    const auto* frame = TJvID3OwnershipFrame::Find(FController);
    return frame ? frame->Seller() : std::string();
}

void TJvID3Owner::SetSeller(const std::string& seller) {
    if (ControllerActive())
        TJvID3OwnershipFrame::FindOrCreate(FController).SetSeller(seller);
}

// ---- popularimeter ----

std::string TJvID3Popularimeter::EMailAddress() const {
    const auto* frame = TJvID3PopularimeterFrame::Find(FController);
    return frame ? frame->EMailAddress() : std::string();
}

// Address, rating and counter share one frame: the first setter called adds it and the others then
// find it.
void TJvID3Popularimeter::SetEMailAddress(const std::string& address) {
    if (ControllerActive())
        TJvID3PopularimeterFrame::FindOrCreate(FController).SetEMailAddress(address);
}

// A stored rating of 0 reads the same as no frame.
uint8_t TJvID3Popularimeter::Rating() const {
    const auto* frame = TJvID3PopularimeterFrame::Find(FController);
    return frame ? frame->Rating() : 0;
}

void TJvID3Popularimeter::SetRating(uint8_t rating) {
    if (ControllerActive())
        TJvID3PopularimeterFrame::FindOrCreate(FController).SetRating(rating);
}

uint32_t TJvID3Popularimeter::Counter() const {
    const auto* frame = TJvID3PopularimeterFrame::Find(FController);
    return frame ? frame->Counter() : 0;
}

void TJvID3Popularimeter::SetCounter(uint32_t counter) {
    if (ControllerActive())
        TJvID3PopularimeterFrame::FindOrCreate(FController).SetCounter(counter);
}

}  // namespace sv
