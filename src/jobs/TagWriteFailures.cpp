/*
 * Collects the files a save could not write and words them for the user. Each failure is noted
 * while its exception is still being handled, and the finished list becomes one message of limited
 * length.
 */
#include "jobs/TagWriteFailures.h"

#include <algorithm>
#include <exception>

#include "lang/TextKeys.h"
#include "platform/FileError.h"

namespace sv {

namespace {

// A long list would not fit on the screen; the rest is counted.
constexpr size_t MaxListedFailures = 20;

}  // namespace

void TagWriteFailures::addCurrent(const std::string& path) {
    std::string reason;
    try {
        // Rethrows the current exception to sort it by type; with none in flight this would end
        // the program.
        throw;
    } catch (const platform::FileError& error) {
        reason = error.reason();
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "unknown error";
    }
    files.push_back({path, reason});
}

std::string TagWriteFailureText(const TagWriteFailures& failures, std::string_view heading) {
    std::string text(heading);
    const size_t listed = std::min(failures.files.size(), MaxListedFailures);
    for (size_t i = 0; i < listed; ++i) {
        const TagWriteFailure& failure = failures.files[i];
        text += "\n" + failure.path;
        if (!failure.reason.empty())
            text += ": " + failure.reason;
    }
    // With 25 failures, 20 are listed and the last line reads "... and 5 more".
    if (failures.files.size() > listed)
        text += "\n... and " + std::to_string(failures.files.size() - listed) + " more";
    return text;
}

std::string SaveStatusText(int filesSaved, int rowsUnsaved) {
    return FormatText(texts::SaveStatus, {filesSaved, rowsUnsaved});
}

}  // namespace sv
