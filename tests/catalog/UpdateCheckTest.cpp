/*
 * Checks how the text of a version file is judged against the current version: the first line
 * decides the verdict and the lines after it become the notes.
 */
#include <gtest/gtest.h>

#include "catalog/UpdateCheck.h"

using namespace sv;

TEST(EvaluateVersionFile, AnyOtherFirstLineIsANewVersion) {
    // The first line must match exactly apart from its line end, so "4.5 " with a blank is a new
    // version. A leading empty line is itself the first line, which turns "4.5" into a note. A
    // final line break adds no empty note.
    const struct {
        const char* text;
        UpdateVerdict verdict;
        size_t notes;
    } cases[] = {
        {"", UpdateVerdict::EmptyFile, 0},
        {"4.5", UpdateVerdict::SameVersion, 0},
        {"4.5\r\nfixes\r\n", UpdateVerdict::SameVersion, 1},
        {"4.5 \n", UpdateVerdict::NewVersion, 0},
        {"4.4\nolder, still announced", UpdateVerdict::NewVersion, 1},
        {"4.6\none\ntwo", UpdateVerdict::NewVersion, 2},
        {"\n4.5", UpdateVerdict::NewVersion, 1},
    };
    for (const auto& c : cases) {
        const UpdateEvaluation found = EvaluateVersionFile(c.text, "4.5");
        EXPECT_EQ(found.verdict, c.verdict) << c.text;
        EXPECT_EQ(found.whatsNew.size(), c.notes) << c.text;
    }
    EXPECT_EQ(EvaluateVersionFile("4.6\r\nBetter tags", "4.5").whatsNew.front(), "Better tags");
}
