/*
 * Checks the records that hold an option's value and tell subscribers when it changes, and the
 * lookup that gives one shared record per setting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/OptionRecord.h"
#include "settings/OptionRecords.h"

namespace sv::test {
namespace {

TEST(OptionRecord, TellsEachSubscriberOfAChangeOnceAndOfNoRepeat) {
    OptionRecord<int> record(1);
    std::vector<int> heard;
    const int first = record.subscribe([&](int value) { heard.push_back(value); });
    // A subscriber that drops the first one while it is told: the first is not called afterwards.
    record.subscribe([&](int value) {
        if (value == 3)
            record.unsubscribe(first);
    });
    record.set(2);
    record.set(2);
    // The first subscriber hears 3 before the second removes it, so 4 no longer reaches it. The
    // repeated 2 is no change, which leaves 2 and 3.
    record.set(3);
    record.set(4);
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
    EXPECT_EQ(record.value(), 4);
}

TEST(OptionRecords, OneRecordPerSettingStartingAtItsDefault) {
    // Comparing addresses shows that callers share one record; with copies, a subscriber would
    // miss changes made elsewhere.
    EXPECT_EQ(&BoolOption(Setting::TagEditColorHightlighting),
              &BoolOption(Setting::TagEditColorHightlighting));
    EXPECT_EQ(BoolOption(Setting::PlayerNotifycation).value(),
              settingSpec(Setting::PlayerNotifycation).defaultText == "1");
    EXPECT_EQ(IntegerOption(Setting::TagFNameChError).value(),
              settingDefaultInteger(Setting::TagFNameChError));
}

}  // namespace
}  // namespace sv::test
