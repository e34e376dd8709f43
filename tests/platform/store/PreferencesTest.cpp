// The preferences store's own rules, over the in-memory backend: kinds and defaults, what a flush
// sends, erase-all, and what happens when the backend cannot load or commit.
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/Preferences.h"
#include "platform/base/Log.h"
#include "platform/store/SaveBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvalen::platform {
namespace {

using Entry = PreferencesBackend::Entry;
using Value = PreferencesBackend::Value;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log state is shared between tests, so each one starts with an empty capture; several
        // tests count exact numbers of lines.
        Log::SetEcho(false);
        Log::ClearCapture();
    }
    void TearDown() override { Log::SetEcho(true); }

    // The store owns the backend; the fixture keeps a view of it to see what was made durable.
    Preferences Open(const std::vector<Entry>& stored = {}, const std::string& loadFailure = {}) {
        auto backend = std::make_unique<MemoryPreferencesBackend>(stored);
        // Set before the store is built, because the store loads while it is constructed. An empty
        // text means that loading works.
        backend->FailLoads(loadFailure);
        // Taken before the move, which leaves the unique_ptr empty. The pointer is good only while
        // the store returned here lives, and another Open points it at the new backend.
        backend_ = backend.get();
        return Preferences(std::move(backend));
    }

    // Keeps the order of the entries, so tests that compare the result also check the order in
    // which keys are sent.
    static std::vector<std::string> Keys(const std::vector<Entry>& entries) {
        std::vector<std::string> keys;
        for (const Entry& entry : entries) {
            keys.push_back(entry.key);
        }
        return keys;
    }

    // Counts lines, not occurrences: a line that holds the text twice counts once.
    static int LinesContaining(const std::string& text) {
        int count = 0;
        for (const std::string& line : Log::Captured()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    MemoryPreferencesBackend* backend_ = nullptr;
};

TEST_F(PreferencesTest, ReadsOfAbsentKeysOrAnotherKindGiveTheReadersDefault) {
    // The type given to Value sets the kind. "12" is text even though it looks like a number, so
    // reading it as an int below gives -1 and not 12.
    Preferences prefs = Open({{"int", Value(std::int32_t{7})}, {"float", Value(2.5f)}, {"text", Value("12")}});

    EXPECT_EQ(prefs.GetInt("int", -1), 7);
    EXPECT_EQ(prefs.GetFloat("float", -1.0f), 2.5f);
    EXPECT_EQ(prefs.GetString("text", "none"), "12");

    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("int", "none"), "none");
    EXPECT_EQ(prefs.GetString("float", "none"), "none");

    EXPECT_FALSE(prefs.HasKey("absent"));
    // Without a default from the reader, an absent key gives 0, 0.0f or an empty string.
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetFloat("absent"), 0.0f);
    EXPECT_EQ(prefs.GetString("absent"), "");
    EXPECT_EQ(prefs.GetInt("absent", 1), 1);

    // A write of another kind replaces the kind, it does not add a second value.
    prefs.SetString("int", "seven");
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    EXPECT_EQ(prefs.GetString("int"), "seven");
}

TEST_F(PreferencesTest, WritesAreVisibleAtOnceAndDurableOnlyAfterFlush) {
    Preferences prefs = Open();
    prefs.SetInt("curLvlPlayer", 4);
    prefs.SetFloat("MaximumTimeOffline", 7200.0f);
    prefs.SetString("curMoney", "1234.5");

    EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 4);
    EXPECT_EQ(prefs.GetFloat("MaximumTimeOffline"), 7200.0f);
    EXPECT_EQ(prefs.GetString("curMoney"), "1234.5");
    // The backend still holds nothing, so the reads above were answered from the store's memory.
    EXPECT_TRUE(backend_->Stored().empty());

    ASSERT_TRUE(prefs.Flush());
    ASSERT_EQ(backend_->Stored().size(), 3u);
    EXPECT_EQ(backend_->Stored().at("curLvlPlayer"), Value(std::int32_t{4}));
    EXPECT_EQ(backend_->Stored().at("curMoney"), Value("1234.5"));
    EXPECT_EQ(prefs.PendingCount(), 0u);
}

TEST_F(PreferencesTest, FlushSendsOnlyKeysChangedSinceTheLastSuccessfulFlush) {
    Preferences prefs = Open({{"a", Value(std::int32_t{1})}, {"b", Value(std::int32_t{2})}, {"zero", Value(0.0f)}});

    prefs.SetInt("b", 20);
    prefs.SetInt("a", 1);  // the value it already has
    prefs.SetInt("new", 3);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(backend_->CommitCalls(), 1);
    EXPECT_FALSE(backend_->LastEraseAll());
    // Three keys were set but only two are sent: b went from 2 to 20 and new did not exist, while
    // a was 1 before and after.
    EXPECT_EQ(Keys(backend_->LastChanged()), (std::vector<std::string>{"b", "new"}));

    // Saving unchanged values, as every pause does, reaches no backend at all.
    prefs.SetInt("b", 20);
    prefs.SetFloat("zero", 0.0f);
    // With nothing changed, Flush reports success without calling the backend, so the commit count
    // stays at 1.
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(backend_->CommitCalls(), 1);

    // Equality is by bits: a negative zero is a different value to store.
    prefs.SetFloat("zero", -0.0f);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(backend_->CommitCalls(), 2);
    // The sign is checked directly because -0.0f == 0.0f, and an ordinary comparison would pass
    // even if the old zero were still stored.
    EXPECT_TRUE(std::signbit(std::get<float>(backend_->Stored().at("zero"))));
}

TEST_F(PreferencesTest, DeleteAllEmptiesAtOnceAndErasesDurablyWithLaterWritesInOneCommit) {
    Preferences prefs = Open({{"a", Value(std::int32_t{1})}, {"b", Value("x")}});

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("b", "default"), "default");
    prefs.SetInt("c", 5);
    // The backend keeps both old entries until the flush, although the store already answers as if
    // it were empty.
    EXPECT_EQ(backend_->Stored().size(), 2u);

    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(backend_->CommitCalls(), 1);
    EXPECT_TRUE(backend_->LastEraseAll());
    EXPECT_EQ(Keys(backend_->LastChanged()), (std::vector<std::string>{"c"}));
    // The backend has to erase before it applies the changes. The other way round, c would be lost
    // as well.
    EXPECT_EQ(Keys(backend_->StoredEntries()), (std::vector<std::string>{"c"}));

    // An erase-all alone is still something to commit; once done, it is not repeated.
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(backend_->CommitCalls(), 2);
    EXPECT_TRUE(backend_->Stored().empty());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(backend_->CommitCalls(), 2);
}

TEST_F(PreferencesTest, FailedFlushLogsOneLineKeepsEverythingAndTheNextFlushRetries) {
    Preferences prefs = Open({{"old", Value(std::int32_t{1})}});
    backend_->FailCommits("the disk is full");
    prefs.DeleteAll();
    prefs.SetInt("a", 1);

    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(LinesContaining("the disk is full"), 1);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_FALSE(prefs.HasKey("old"));
    // The count covers changed keys only: a is pending, while the waiting erase-all is not
    // counted.
    EXPECT_EQ(prefs.PendingCount(), 1u);
    EXPECT_EQ(Keys(backend_->StoredEntries()), (std::vector<std::string>{"old"}));

    prefs.SetString("b", "later");
    // An empty text ends the fault, so commits work again.
    backend_->FailCommits({});
    ASSERT_TRUE(prefs.Flush());
    // The erase-all outlives the failed commit. Were it forgotten, the retry would add a and b but
    // leave old in place.
    EXPECT_TRUE(backend_->LastEraseAll());
    EXPECT_EQ(Keys(backend_->LastChanged()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Keys(backend_->StoredEntries()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PreferencesTest, UnreadableBackendStartsFromDefaultsAndIsNeverCommittedTo) {
    Preferences prefs = Open({{"curMoney", Value("1000000")}}, "the file is locked");

    EXPECT_EQ(LinesContaining("the file is locked"), 1);
    EXPECT_EQ(prefs.GetString("curMoney", "12"), "12");
    prefs.SetString("curMoney", "13");
    EXPECT_EQ(prefs.GetString("curMoney", "12"), "13");

    EXPECT_FALSE(prefs.Flush());
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(LinesContaining("could not save"), 2);
    // After a failed load the store refuses by itself and never asks the backend. A commit could
    // put 13 over the 1000000 that was never read.
    EXPECT_EQ(backend_->CommitCalls(), 0);
    EXPECT_EQ(backend_->Stored().at("curMoney"), Value("1000000"));
}

TEST_F(PreferencesTest, ASaveBatchCommitsEveryFlushInsideItOnceAtTheOutermostEnd) {
    Preferences prefs = Open();
    {
        SaveBatch outer(prefs);
        prefs.SetInt("curLvlStation_1", 2);
        // Inside a batch, true means only that the save was noted. Whether it reached the backend
        // is known when the batch ends.
        EXPECT_TRUE(prefs.Flush());
        {
            // Batches nest. The end of this one commits nothing because the outer one is still
            // open.
            SaveBatch inner(prefs);
            prefs.SetInt("IsBuyedStation_21", 1);
            EXPECT_TRUE(prefs.Flush());
        }
        prefs.SetString("TimeWhenGameClose", "01/01/2026 12:00:00");
        EXPECT_TRUE(prefs.Flush());
        EXPECT_EQ(backend_->CommitCalls(), 0);  // nothing is durable while the save point is open
        EXPECT_TRUE(prefs.InBatch());
    }
    EXPECT_FALSE(prefs.InBatch());
    EXPECT_EQ(backend_->CommitCalls(), 1);
    EXPECT_EQ(Keys(backend_->LastChanged()),
              (std::vector<std::string>{"IsBuyedStation_21", "TimeWhenGameClose", "curLvlStation_1"}));

    // A batch in which nobody flushed commits nothing; its writes wait for the next flush, as outside a batch.
    {
        SaveBatch quiet(prefs);
        prefs.SetInt("curLvlStation_1", 3);
    }
    EXPECT_EQ(backend_->CommitCalls(), 1);
    EXPECT_EQ(prefs.PendingCount(), 1u);
}

TEST_F(PreferencesTest, ASaveBatchReportsAFailedCommitAndKeepsItsWritesForTheNextSave) {
    Preferences prefs = Open();
    backend_->FailCommits("the disk is full");
    // Declared after the store, so it is destroyed first and never outlives the store it refers
    // to.
    SaveBatch batch(prefs);
    prefs.SetInt("curLvlPlayer", 4);
    EXPECT_TRUE(prefs.Flush());
    // Ending the batch runs the real commit, so this is where the failure shows, although Flush
    // above returned true. A second End has nothing left to do, reports success and logs no
    // further line.
    EXPECT_FALSE(batch.End());
    EXPECT_TRUE(batch.End());  // already ended
    EXPECT_EQ(LinesContaining("the disk is full"), 1);
    EXPECT_EQ(prefs.PendingCount(), 1u);

    backend_->FailCommits({});
    // The batch object still exists but has ended, so this flush commits at once. It sends the
    // level kept from the failed attempt.
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(std::get<std::int32_t>(backend_->Stored().at("curLvlPlayer")), 4);
}

}  // namespace
}  // namespace corvalen::platform
