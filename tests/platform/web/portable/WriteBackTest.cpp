// The store's write-back on the page: a commit is reported only when it succeeded, and the game counts as kept only
// while every copy handed to IndexedDB has landed and none failed since the last that did.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/Preferences.h"
#include "platform/web/portable/StoreWriteBack.h"
#include "platform/web/portable/WriteBackPreferencesBackend.h"

namespace corvalen::platform {
namespace {

TEST(WriteBackPreferencesBackendTest, ReportsEverySuccessfulCommitAndNoFailedOne) {
    auto owned = std::make_unique<MemoryPreferencesBackend>();
    // Taken before owned is moved away: moving a unique_ptr passes on the pointer and leaves the
    // object where it is, so the test can still make the store inside prefs fail. The reference is
    // good only while prefs lives.
    MemoryPreferencesBackend& backend = *owned;
    int reported = 0;
    Preferences prefs(std::make_unique<WriteBackPreferencesBackend>(std::move(owned), [&reported] { ++reported; }));
    prefs.SetInt("curLvlTicket1", 2);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(prefs.Flush());  // nothing changed, so nothing was committed
    EXPECT_EQ(reported, 1);
    backend.FailCommits("the disk is full");
    prefs.SetInt("curLvlTicket1", 3);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(reported, 1);
    backend.FailCommits("");
    // No new SetInt comes before this flush, so it succeeds with a report only because the failed
    // one left the 3 pending; the count goes from 1 to 2.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(reported, 2);
}

TEST(WriteBackPreferencesBackendTest, ReadsAndWritesThroughToTheStoreItWraps) {
    auto owned = std::make_unique<MemoryPreferencesBackend>();
    MemoryPreferencesBackend& backend = *owned;
    Preferences prefs(std::make_unique<WriteBackPreferencesBackend>(std::move(owned), [] {}));
    prefs.SetString("curMoney", "15");
    ASSERT_TRUE(prefs.Flush());
    // Loading from the wrapped store itself, not through prefs, shows that the entry got there and
    // is not just held in memory above it.
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok);
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(loaded.entries[0].key, "curMoney");
    EXPECT_EQ(std::get<std::string>(loaded.entries[0].value), "15");
}

TEST(StoreWriteBackTest, IsKeptOnceEveryCopyHandedOverHasLanded) {
    StoreWriteBack copies(true);
    // With storage available and nothing handed over yet, no copy is outstanding, so the state
    // starts as kept.
    EXPECT_TRUE(copies.Kept());
    copies.Started();
    copies.Started();
    EXPECT_TRUE(copies.Writing());
    EXPECT_FALSE(copies.Kept());
    copies.Finished(true, "");
    // Two copies were started and one has landed, so one is still under way and a single success
    // is not enough.
    EXPECT_FALSE(copies.Kept());
    copies.Finished(true, "");
    EXPECT_TRUE(copies.Kept());
    EXPECT_EQ(copies.Copies(), 2u);
    copies.Finished(true, "");  // a completion that was never started changes nothing
    EXPECT_EQ(copies.Copies(), 2u);
}

TEST(StoreWriteBackTest, AFailureStaysUntilALaterCopyLands) {
    StoreWriteBack copies(true);
    copies.Started();
    copies.Finished(false, "QuotaExceededError: the quota was exceeded");
    EXPECT_FALSE(copies.Kept());
    EXPECT_EQ(copies.Failure(), "QuotaExceededError: the quota was exceeded");
    copies.Started();
    // A second failure in a row replaces the first one's text, so Failure tells of the latest.
    copies.Finished(false, "");
    EXPECT_EQ(copies.Failure(), "the browser refused to store the game");
    copies.Started();
    copies.Finished(true, "");
    EXPECT_TRUE(copies.Kept());
    EXPECT_EQ(copies.Failure(), "");
    // Only landed copies count: three were started, two failed, one landed.
    EXPECT_EQ(copies.Copies(), 1u);
}

TEST(StoreWriteBackTest, WithoutStorageNothingIsEverKept) {
    StoreWriteBack copies(false);
    EXPECT_FALSE(copies.Available());
    EXPECT_FALSE(copies.Kept());
    // Without storage a start is not recorded, so the completion below has nothing to match and
    // the count stays 0.
    copies.Started();
    EXPECT_FALSE(copies.Writing());
    copies.Finished(true, "");
    EXPECT_FALSE(copies.Kept());
    EXPECT_EQ(copies.Copies(), 0u);
}

}  // namespace
}  // namespace corvalen::platform
