#include "formats/dispatch/TagWriteAttempt.h"

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"

namespace sv {
namespace {

// The file layer says in some reasons what became of the file (before the
// system's words, or at the end); the attempt says that once, for the whole
// write, from the file itself.
constexpr std::string_view kLeftUnchanged = "the file was left unchanged";
constexpr std::string_view kOutcomesOfTheFileLayer[] = {
    "; this save did not change the file, which holds what the other save wrote",
    "; the file was left unchanged", "; it was left unchanged"};

// How the file layer says that a change in place it stopped could not be put back.
constexpr std::string_view kNotPutBack = "; putting its old bytes back failed";

// How the file layer says that what an earlier save cut short left may have
// left the file half written: the file is not as it was, whatever this save did.
constexpr std::string_view kMayBeHalfWritten = "the file may be half written";

std::string withoutOutcome(std::string cause) {
    for (const std::string_view outcome : kOutcomesOfTheFileLayer)
        if (const size_t at = cause.find(outcome); at != std::string::npos)
            cause.erase(at, outcome.size());
    return cause;
}

std::string reasonText(const std::string& tag, const std::string& cause, const std::string& outcome) {
    return (tag.empty() ? std::string() : tag + ": ") + cause + "; " + outcome;
}

// "the ID3v2.3 tag and the ID3v1 tag"
template <class Steps>
std::string tagsText(const Steps& steps, TagChange change, size_t& count) {
    std::string text;
    count = 0;
    for (const auto& step : steps)
        if (step.change == change)
            text += (count++ == 0 ? "the " : " and the ") + step.tag;
    return text;
}

}  // namespace

TagWriteError::TagWriteError(const std::string& path, std::string tag, std::string cause,
                             const std::string& outcome)
    : platform::FileError(path, reasonText(tag, cause, outcome)),
      tag_(std::move(tag)),
      cause_(std::move(cause)) {}

TagWriteAttempt::TagWriteAttempt(std::string fileName)
    : fileName_(std::move(fileName)), before_(platform::identityOnDisk(fileName_)) {}

void TagWriteAttempt::refuse(const std::string& cause) const {
    throw TagWriteError(fileName_, {}, withoutOutcome(cause), outcomeAfter(cause));
}

void TagWriteAttempt::commit(platform::FileSave& save) {
    committing_ = true;
    beforeCommit_ = platform::identityOnDisk(fileName_);
    try {
        save.commit();
    } catch (...) {
        fail({}, std::current_exception());
    }
    committing_ = false;
}

void TagWriteAttempt::noteStep(std::string_view tag, TagChange change,
                               const std::optional<platform::FileIdentity>& disk) {
    // While a save holds a new version of the file, every write goes into it;
    // while it gathers its changes in place, a failure puts them back.
    if (platform::FileSave::heldVersionOf(fileName_) || platform::FileSave::gathersChangesOf(fileName_))
        return;
    std::optional<platform::FileIdentity> now = platform::identityOnDisk(fileName_);
    if (now == disk)
        return;
    onDisk_.push_back({std::string(tag), change});
    afterSteps_ = std::move(now);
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
    // A save that stops leaves the file as it was: what it changed in place
    // goes back first. What could not go back says what is on disk itself.
    std::string notPutBack = platform::FileSave::putBackChangesOf(fileName_);
    if (const size_t said = cause.find(kNotPutBack); notPutBack.empty() && said != std::string::npos) {
        notPutBack = cause.substr(said + 2);
        cause.erase(said);
    }
    if (!notPutBack.empty())
        throw TagWriteError(fileName_, std::move(named), withoutOutcome(std::move(cause)), notPutBack);
    const std::string after = outcomeAfter(cause);
    throw TagWriteError(fileName_, std::move(named), withoutOutcome(std::move(cause)), after);
}

std::string TagWriteAttempt::outcomeAfter(const std::string& cause) const {
    const std::string onDisk = outcome();
    return onDisk == kLeftUnchanged && cause.find(kMayBeHalfWritten) != std::string::npos
               ? "this save did not write the file"
               : onDisk;
}

std::string TagWriteAttempt::outcome() const {
    // A failed write ends the save it belongs to, which drops the new version
    // it held: what stays is the file on disk.
    const std::optional<platform::FileIdentity> now = platform::identityOnDisk(fileName_);
    if (now == before_)
        return std::string(kLeftUnchanged);
    // A copy into a file with several names that stopped part-way.
    if (committing_ && now != beforeCommit_)
        return "the file was changed in part";
    if (onDisk_.empty())
        return "this save did not change the file, which another save or program changed";
    size_t writes = 0;
    size_t removals = 0;
    const std::string written = tagsText(onDisk_, TagChange::Write, writes);
    const std::string removed = tagsText(onDisk_, TagChange::Removal, removals);
    std::string text = "only " + (writes ? written : removed) +
                       ((writes ? writes : removals) == 1 ? " was " : " were ") +
                       (writes ? "written" : "removed");
    if (writes && removals)
        text += " and " + removed + " removed";
    if (now != afterSteps_)
        text += ", and another save or program changed the file besides";
    return text;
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
