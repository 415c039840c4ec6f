#pragma once
// A tag write that stops says which tag it was writing, why, and what is on
// disk, in one form whatever layer raised it: "ID3v2.3 tag: <why>; the file
// was left unchanged". Every tag write (every save of SaveFileTags, the tag
// editor's pictures) runs its steps through one attempt.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "formats/id3v2/Id3Types.h"
#include "platform/SafeFile.h"

namespace sv {

class TagWriteError : public platform::FileError {
  public:
    TagWriteError(const std::string& path, std::string tag, std::string cause, const std::string& outcome);
    // The tag being written ("APE tag"); empty for a refusal before any, whose cause names it.
    const std::string& tag() const { return tag_; }
    const std::string& cause() const { return cause_; }

  private:
    std::string tag_;
    std::string cause_;
};

// What a step does to its tag, as the outcome of a stopped save tells it.
enum class TagChange : uint8_t { Write, Removal };

class TagWriteAttempt {
  public:
    // Notes the file as it is, which every failure is measured against.
    explicit TagWriteAttempt(std::string fileName);

    // Runs `write`, which writes (or removes) `tag`, and returns its result;
    // whatever it throws leaves as a TagWriteError. A TagWriteError of an
    // attempt inside it keeps its tag and cause and takes this attempt's outcome.
    template <class Write>
    decltype(auto) step(std::string_view tag, Write&& write) {
        return step(tag, TagChange::Write, std::forward<Write>(write));
    }
    template <class Write>
    decltype(auto) step(std::string_view tag, TagChange change, Write&& write) {
        const std::optional<platform::FileIdentity> disk = platform::identityOnDisk(fileName_);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Write&>>) {
                write();
                noteStep(tag, change, disk);
            } else {
                auto result = write();
                noteStep(tag, change, disk);
                return result;
            }
        } catch (...) {
            fail(tag, std::current_exception());
        }
    }
    // Runs `check`, which changes nothing on disk and throws to refuse the
    // write of `tag` (or to say why its save could not begin).
    template <class Check>
    void check(std::string_view tag, Check&& check) {
        try {
            check();
        } catch (...) {
            fail(tag, std::current_exception());
        }
    }
    // Refuses the write before it touches a tag; `cause` names what is refused.
    [[noreturn]] void refuse(const std::string& cause) const;
    // Puts the new version the save holds in place; a failure leaves as a
    // TagWriteError that says what that left on disk.
    void commit(platform::FileSave& save);

  private:
    struct DiskStep {
        std::string tag;
        TagChange change;
    };
    // Notes the step as on disk when it changed the file itself, not a new
    // version its save holds.
    void noteStep(std::string_view tag, TagChange change, const std::optional<platform::FileIdentity>& disk);
    [[noreturn]] void fail(std::string_view tag, const std::exception_ptr& error) const;
    // What is on disk: the file as it was, the tags this attempt's steps put
    // there, or a file changed by the save's commit or by someone else.
    std::string outcome() const;
    // The outcome told after `cause`: a save refused over a file that may be
    // half written did not write it, which is all it can say of the file.
    std::string outcomeAfter(const std::string& cause) const;

    std::string fileName_;
    std::optional<platform::FileIdentity> before_;
    // The steps that changed the file on disk, and the file as the last left it.
    std::vector<DiskStep> onDisk_;
    std::optional<platform::FileIdentity> afterSteps_;
    // The file as the save's commit began; set while it runs.
    std::optional<platform::FileIdentity> beforeCommit_;
    bool committing_ = false;
};

// The file's ID3v2 tag by its version ("ID3v2.4 tag"); for a file without
// one, the tag of `newVersion` it is given.
std::string ID3v2TagName(const std::string& fileName, TJvID3Version newVersion = ive2_3);

}  // namespace sv
