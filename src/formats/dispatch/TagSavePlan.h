#pragma once
// One save of a file's tags as steps, each the change of one tag, and how
// they reach the file as one change: a kill leaves the old file or the new
// one. Every refusal comes while the steps are planned, before anything is
// written.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/TagWriteAttempt.h"
#include "formats/id3v2/Id3Types.h"
#include "formats/records/FileTags.h"

namespace sv {

class TagSavePlan {
  public:
    // The save of `fileName`; every refusal and failure goes through `attempt`.
    TagSavePlan(const std::string& fileName, TagWriteAttempt& attempt);

    // A write of `kind` routed by the type's WritableTags; `flag` as WriteFileTags takes it.
    // The steps write `tags` itself, which lives until the save ends (a clear
    // of a format's own tag empties it, as that writer does).
    void addKind(TagWriteKind kind, bool flag, StructTags& tags);
    // The rating byte of `stars` into the tag that carries it; `written` takes
    // the byte the file holds afterwards.
    void addRating(uint8_t ratingByte, int stars, uint8_t& written);
    // A change of `tag` that the caller makes itself through the attempt (the
    // tag editor's new pictures).
    void addChange(std::string tag, std::function<void(TagWriteAttempt&)> change);

    // Writes the steps, then puts what they made in place through `save`.
    void write(platform::FileSave& save);

  private:
    enum class Tag : uint8_t { Own, Ape, ID3v2, ID3v1, Rating, Other };
    struct Step {
        Tag tag;
        TagChange change;
        std::string name;
        TagFieldSet fields;
        std::function<void(TagWriteAttempt&)> run;
        // Whether it may change the file, and whether a change it makes always
        // makes a new version of the file (a tag in front added or removed),
        // never a write in place.
        bool mayChange = true;
        bool rewrites = false;
    };
    // The tags the file holds as the save begins.
    struct Present {
        bool id3v2 = false;
        TJvID3Version id3v2Version = ive2_3;
        bool id3v1 = false;
        bool ape = false;
    };

    const Present& present();
    [[noreturn]] void refuseKind(TagWriteKind kind) const;
    void addOwnTag(bool clear, StructTags& tags);
    void addApe(bool clear, StructTags& tags);
    void addID3v2(StructTags& tags);
    void addID3v1(StructTags& tags, bool optional);
    void addID3v2Removed(bool keepVersion22);
    void addID3v1Removed();
    void addEveryTagRemoved();
    void requireWholeLastFrame(std::string_view tag);
    void add(Tag tag, TagChange change, std::string name, TagFieldSet fields, std::function<void()> write);
    void predictChanges();
    void orderRewritesFirst();

    std::string fileName_;
    std::string extension_;
    const FileTypeRow* type_;
    TagWriteAttempt& attempt_;
    std::optional<Present> present_;
    std::vector<Step> steps_;
    // The record of the removals, whose writers read none of it.
    StructTags none_;
};

// Plans one save of `fileName` with `plan` and writes it as one change; every
// failure leaves as a TagWriteError that says what is on disk.
void SaveAsOneChange(const std::string& fileName, const std::function<void(TagSavePlan&)>& plan);

}  // namespace sv
