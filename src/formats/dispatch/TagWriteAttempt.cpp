#include "formats/dispatch/TagWriteAttempt.h"

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"

namespace sv {
namespace {

// The file layer says in some reasons what became of the file (before the
// system's words, or at the end); the attempt says that once, for the whole
// write, from the file itself.
constexpr std::string_view kOutcomesOfTheFileLayer[] = {
    "; this save did not change the file, which holds what the other save wrote",
    "; the file was left unchanged", "; it was left unchanged"};

std::string withoutOutcome(std::string cause) {
    for (const std::string_view outcome : kOutcomesOfTheFileLayer)
        if (const size_t at = cause.find(outcome); at != std::string::npos)
            cause.erase(at, outcome.size());
    return cause;
}

std::string reasonText(const std::string& tag, const std::string& cause, const std::string& outcome) {
    return (tag.empty() ? std::string() : tag + ": ") + cause + "; " + outcome;
}

}  // namespace

TagWriteError::TagWriteError(const std::string& path, std::string tag, std::string cause,
                             const std::string& outcome)
    : platform::FileError(path, reasonText(tag, cause, outcome)),
      tag_(std::move(tag)),
      cause_(std::move(cause)) {}

TagWriteAttempt::TagWriteAttempt(std::string fileName)
    : fileName_(std::move(fileName)),
      before_(platform::identityOnDisk(fileName_)),
      changesBefore_(platform::FileChangesOnThisThread()) {}

void TagWriteAttempt::refuse(const std::string& cause) const {
    throw TagWriteError(fileName_, {}, withoutOutcome(cause), outcome());
}

void TagWriteAttempt::fail(std::string_view tag, const std::exception_ptr& error) const {
    std::string named(tag);
    std::string cause;
    try {
        std::rethrow_exception(error);
    } catch (const TagWriteError& inner) {
        if (!inner.tag().empty())
            named = inner.tag();
        cause = inner.cause();
    } catch (const platform::FileError& failure) {
        cause = failure.reason();
    } catch (const EJvID3Error& failure) {
        cause = failure.text();  // the tag's name stands for the component's
    } catch (const std::exception& failure) {
        cause = failure.what();
    } catch (...) {
        cause = "unknown error";
    }
    throw TagWriteError(fileName_, std::move(named), withoutOutcome(std::move(cause)), outcome());
}

std::string TagWriteAttempt::outcome() const {
    // A failed write ends the save it belongs to, which drops the new version
    // it held: what stays is the file on disk.
    if (platform::identityOnDisk(fileName_) == before_)
        return "the file was left unchanged";
    // Another save, one this write waited for, or another program changed it.
    if (platform::FileChangesOnThisThread() == changesBefore_)
        return "this save did not change the file, which another save or program changed";
    if (written_.empty())
        return "the file was changed in part";
    std::string text = "only the ";
    for (size_t i = 0; i < written_.size(); ++i) text += (i == 0 ? "" : " and the ") + written_[i];
    return text + (written_.size() == 1 ? " was written" : " were written");
}

std::string ID3v2TagName(const std::string& fileName, TJvID3Version newVersion) {
    bool hasTag = false;
    TJvID3Version version = newVersion;
    try {
        GetID3v2Version(fileName, hasTag, version);
    } catch (const platform::FileError&) {
        // A file that cannot be read is named by the tag it would be given.
    }
    switch (hasTag ? version : newVersion) {
        case ive2_2:
            return "ID3v2.2 tag";
        case ive2_3:
            return "ID3v2.3 tag";
        case ive2_4:
            return "ID3v2.4 tag";
        default:
            return "ID3v2 tag";
    }
}

}  // namespace sv
