/*
 * Turns a list of source files and a destination into one item per source, in the same order,
 * holding either a target path or the reason it is refused. The work is done on path text: sources
 * are normalised, their common folder is measured, each target is built and tested, and then the
 * whole list is searched for collisions. CopyMoveFailureText later reads the same items, once
 * their outcomes are filled in, and builds the message.
 */
#include "exchange/CopyMovePlan.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "lang/TextKeys.h"
#include "platform/Paths.h"

namespace sv {

namespace {

namespace fs = std::filesystem;
using platform::PathDelim;

// Only the first lines are listed; a long list would not fit on the screen.
constexpr size_t ListedFailures = 20;

// Works on the text alone, so links are not resolved: "/a/./b/../c" becomes "/a/c". The collision
// check compares paths as strings and relies on one spelling per path.
std::string Normalised(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}

// Where the part kept below the destination starts: after the last delimiter
// that every source's folder shares, and after the root at least.
size_t CommonFolderCut(const std::vector<std::string>& sources) {
    if (sources.size() < 2)
        return 1;
    std::vector<std::string> folders;
    for (const std::string& source : sources) folders.push_back(platform::extractFilePath(source));
    size_t cut = 1;
    // The cut moves only at a delimiter, so a partly equal folder name is never split. For /a/b/x
    // and /a/bc/y the scan passes "b" but the cut stays at 3, leaving b/x and bc/y.
    for (size_t at = 1;; ++at) {
        const bool shared = std::all_of(folders.begin(), folders.end(), [&](const std::string& folder) {
            return folder.size() > at && folder[at] == folders.front()[at];
        });
        if (!shared)
            break;
        if (folders.front()[at] == PathDelim)
            cut = at + 1;
    }
    return cut;
}

// Compares whole path components, so /dest2/x is not taken to be inside /dest. An empty relative
// path means that no relation could be formed, and counts as outside.
bool InsideFolder(const std::string& target, const std::string& folder) {
    const fs::path relative = fs::path(target).lexically_relative(folder);
    if (relative.empty() || relative.is_absolute())
        return false;
    return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

// Wording for items that carry no reason of their own. Failed and Refused get an empty string
// here, so the code that sets them must fill in `reason`.
const char* Reason(const CopyMoveItem& item) {
    switch (item.outcome) {
        case CopyMoveOutcome::Pending:
            return "not reached";
        case CopyMoveOutcome::SameFile:
            return "the target is the file itself";
        case CopyMoveOutcome::SourceKept:
            return "copied, but the original could not be removed";
        default:
            return "";
    }
}

void RefuseCollisions(std::vector<CopyMoveItem>& items) {
    std::unordered_set<std::string> sources;
    // The insert runs for refused items too, because it stands before the outcome test. The set
    // must be complete before any target is checked against it.
    for (CopyMoveItem& item : items)
        if (!sources.insert(item.source).second && item.outcome == CopyMoveOutcome::Pending)
            item.outcome = CopyMoveOutcome::Repeated;
    // Repeated items are skipped below, otherwise they would be refused for sharing their first
    // listing's target. The stored pointers stay valid because `items` is not resized here.
    std::unordered_map<std::string, const CopyMoveItem*> claimed;
    for (CopyMoveItem& item : items) {
        if (item.outcome != CopyMoveOutcome::Pending)
            continue;
        // An item whose target is its own source passes and stays Pending. For /a/x.txt and
        // /b/x.txt both bound for /d/x.txt, the first claims the target and the second is refused,
        // naming /a/x.txt.
        if (item.target != item.source && sources.count(item.target) > 0) {
            item.outcome = CopyMoveOutcome::Refused;
            item.reason = "its target is another file of this copy or move";
        } else if (const auto [first, isFirst] = claimed.try_emplace(item.target, &item); !isFirst) {
            item.outcome = CopyMoveOutcome::Refused;
            item.reason = "goes to the same target as " + first->second->source;
        }
    }
}

}  // namespace

std::vector<CopyMoveItem> PlanCopyMove(const std::vector<std::string>& sources,
                                       const std::string& destination, bool keepHierarchy) {
    const std::string folder = platform::includeTrailingPathDelimiter(Normalised(destination));
    std::vector<std::string> normalised;
    for (const std::string& source : sources) normalised.push_back(Normalised(source));
    const size_t cut = CommonFolderCut(normalised);

    std::vector<CopyMoveItem> items;
    for (size_t i = 0; i < sources.size(); ++i) {
        const std::string& source = normalised[i];
        CopyMoveItem item{source, {}, CopyMoveOutcome::Pending, {}};
        const std::string name = platform::extractFileName(source);
        // A NUL would make the system take the file named by the bytes before it.
        if (!platform::isAbsolutePath(source) || name.empty() || name == "." || name == ".." ||
            source.find('\0') != std::string::npos) {
            item.outcome = CopyMoveOutcome::Refused;
            item.reason = "not the full path of a file";
        } else {
            item.target = folder + (keepHierarchy ? source.substr(std::min(cut, source.size())) : name);
            // The target is normalised again for this test, so that any ".." left in it is
            // resolved before the comparison.
            if (!InsideFolder(Normalised(item.target), folder)) {
                item.outcome = CopyMoveOutcome::Refused;
                item.reason = "the target would lie outside the destination";
            }
        }
        items.push_back(std::move(item));
    }
    RefuseCollisions(items);
    return items;
}

std::string CopyMoveFailureText(const std::vector<CopyMoveItem>& items) {
    std::string text;
    size_t listed = 0;
    size_t unlisted = 0;
    for (const CopyMoveItem& item : items) {
        if (item.outcome != CopyMoveOutcome::Failed && item.outcome != CopyMoveOutcome::Refused &&
            item.outcome != CopyMoveOutcome::SameFile && item.outcome != CopyMoveOutcome::SourceKept)
            continue;
        // Counting goes on after the limit: 25 failures give 20 lines and an `unlisted` of 5.
        if (listed == ListedFailures) {
            ++unlisted;
            continue;
        }
        const std::string reason = item.reason.empty() ? Reason(item) : item.reason;
        text += "\n" + item.source + ": " + reason;
        ++listed;
    }
    if (text.empty())
        return {};
    if (unlisted > 0)
        text += "\n" + FormatText(texts::AndMoreFiles, {unlisted});
    return Text(texts::NotCopiedOrMoved) + text;
}

}  // namespace sv
