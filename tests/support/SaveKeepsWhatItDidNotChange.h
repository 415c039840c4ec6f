#pragma once
// The rule of every tag save: one that reports success leaves every item it
// did not change as an independent reader and the program's own reader read
// it before, and the bytes no reader could read (and the audio) still in the
// file; one that is refused leaves the file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "IndependentTags.h"
#include "ReadTags.h"
#include "VorbisFixtures.h"
#include "platform/FileError.h"

namespace sv::test {

struct TagSave {
    // Writes the file's tags; throws platform::FileError to refuse.
    std::function<void(const std::string& path)> save;
    // What it changes: the program's fields, and the independent reader's names
    // of the items holding them ("APE:TITLE").
    std::vector<TagField> changedFields;
    std::vector<std::string> changedItems;
    // The file's items: the bytes of one that no reader showed its value of
    // before must still be in the file afterwards (reading the same stands for
    // those of the others).
    struct Item {
        std::string bytes;
        std::string value;
    };
    std::vector<Item> items;
    // Runs of bytes the file must still hold afterwards wherever they end up
    // (the audio).
    std::vector<std::string> keptBytes;
};

// An item the independent reader read into the bytes after it (its size too
// large): a save may mend it, after which it reads just its value.
struct MendedItem {
    std::string name;
    std::string value;
};

enum class SaveOutcome { Saved, Refused };

inline ::testing::AssertionResult SaveKeepsWhatItDidNotChange(
    const std::string& path, const TagSave& tagSave, SaveOutcome* outcome = nullptr,
    const std::vector<MendedItem>& mendedItems = {}) {
    const std::string before = readFile(path);
    const std::optional<IndependentTags> independentBefore = ReadIndependently(path);
    const StructTags ownBefore = ReadTags(path);
    try {
        tagSave.save(path);
    } catch (const platform::FileError& refusal) {
        if (outcome)
            *outcome = SaveOutcome::Refused;
        if (readFile(path) != before)
            return ::testing::AssertionFailure() << "refused (" << refusal.what() << ") but the file changed";
        return ::testing::AssertionSuccess();
    }
    if (outcome)
        *outcome = SaveOutcome::Saved;
    const auto changed = [](const auto& list, const auto& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    const auto shown = [&](const std::string& value) {
        for (const TagFieldRow& row : kTagFields)
            if ((ownBefore.*row.text).find(value) != std::string::npos)
                return true;
        for (const auto& [name, values] : independentBefore.value_or(IndependentTags{}))
            for (const std::string& read : values)
                if (read.find(value) != std::string::npos)
                    return true;
        return false;
    };
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    const auto fail = [&](const std::string& what) {
        if (result)
            result = ::testing::AssertionFailure() << "saved, but";
        result << "\n  " << what;
    };
    const StructTags ownAfter = ReadTags(path);
    for (const TagFieldRow& row : kTagFields)
        if (!changed(tagSave.changedFields, row.field) && ownBefore.*row.text != ownAfter.*row.text)
            fail(std::string(row.name) + " read \"" + ownBefore.*row.text + "\" and now \"" +
                 ownAfter.*row.text + "\"");
    const std::optional<IndependentTags> independentAfter =
        independentBefore && !independentBefore->empty() ? ReadIndependently(path) : std::nullopt;
    const auto mendedTo = [&](const std::string& name, const std::vector<std::string>& values) {
        return std::any_of(mendedItems.begin(), mendedItems.end(), [&](const MendedItem& mended) {
            return mended.name == name && values == std::vector<std::string>{mended.value};
        });
    };
    if (independentBefore && independentAfter)
        for (const auto& [name, values] : *independentBefore) {
            const auto now = independentAfter->find(name);
            if (!changed(tagSave.changedItems, name) &&
                (now == independentAfter->end() || (now->second != values && !mendedTo(name, now->second))))
                fail("the other reader's " + name + " changed");
        }
    const std::string after = readFile(path);
    for (size_t i = 0; i < tagSave.items.size(); ++i)
        if (!shown(tagSave.items[i].value) && after.find(tagSave.items[i].bytes) == std::string::npos)
            fail("the bytes of item " + std::to_string(i) + ", which was not read, are gone");
    for (size_t i = 0; i < tagSave.keptBytes.size(); ++i)
        if (after.find(tagSave.keptBytes[i]) == std::string::npos)
            fail("kept run " + std::to_string(i) + " (" + std::to_string(tagSave.keptBytes[i].size()) +
                 " bytes) is gone");
    return result;
}

}  // namespace sv::test
