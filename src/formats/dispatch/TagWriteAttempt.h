#pragma once
// A tag write that stops says which tag it was writing, why, and what became
// of the file, in one form whatever layer raised it: "ID3v2.3 tag: <why>; the
// file was left unchanged". Every tag write (WriteFileTags, the player's
// rating, the tag editor's pictures) runs its steps through one attempt.
#include <cstdint>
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

class TagWriteAttempt {
  public:
    // Notes the file as it is, which every failure is measured against.
    explicit TagWriteAttempt(std::string fileName);

    // Runs `write`, which writes (or removes) `tag`, and returns its result;
    // whatever it throws leaves as a TagWriteError. A TagWriteError of an
    // attempt inside it keeps its tag and cause and takes this attempt's outcome.
    template <class Write>
    decltype(auto) step(std::string_view tag, Write&& write) {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Write&>>) {
                write();
                written_.emplace_back(tag);
            } else {
                auto result = write();
                written_.emplace_back(tag);
                return result;
            }
        } catch (...) {
            fail(tag, std::current_exception());
        }
    }
    // Runs `check`, which writes nothing and throws to refuse the write of `tag`.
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

  private:
    [[noreturn]] void fail(std::string_view tag, const std::exception_ptr& error) const;
    // "the file was left unchanged" when it is as it was noted, else what was
    // written, or that another save or program changed it.
    std::string outcome() const;

    std::string fileName_;
    std::optional<platform::FileIdentity> before_;
    uint64_t changesBefore_ = 0;  // this thread's changes of files, when the attempt began
    std::vector<std::string> written_;
};

// The file's ID3v2 tag by its version ("ID3v2.4 tag"); for a file without
// one, the tag of `newVersion` it is given.
std::string ID3v2TagName(const std::string& fileName, TJvID3Version newVersion = ive2_3);

}  // namespace sv
