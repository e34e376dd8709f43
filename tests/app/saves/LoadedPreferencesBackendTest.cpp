// The store's values are read once, before the store is made: a failure is known before any game could be
// played on it, and a success reaches the store without a second read.
#include "app/saves/LoadedPreferencesBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/Preferences.h"

namespace corvalen::app {
namespace {

using platform::PreferencesBackend;

// Counts loads, and fails or throws as told.
class CountingBackend final : public PreferencesBackend {
public:
    // The counter belongs to the test, because the backend itself is moved away and can no longer
    // be asked. When throws is set it wins over failure.
    explicit CountingBackend(int* loads, std::string failure = {}, bool throws = false)
        : loads_(loads), failure_(std::move(failure)), throws_(throws) {}
    LoadResult Load() override {
        // Counted before the throw or the failure, so a load that goes wrong is still counted.
        ++*loads_;
        if (throws_) {
            throw std::runtime_error("the disk went away");
        }
        if (!failure_.empty()) {
            return LoadResult{false, failure_, {}};
        }
        return LoadResult{true, {}, {Entry{"curMoney", Value(std::in_place_type<std::string>, "4200")}}};
    }
    CommitResult Commit(bool, const std::vector<Entry>&) override { return {}; }

private:
    int* loads_;
    std::string failure_;
    bool throws_;
};

TEST(LoadedPreferencesBackendTest, AStoreMadeOnItReadsTheValuesLoadedOnce) {
    int loads = 0;
    auto loaded = std::make_unique<LoadedPreferencesBackend>(std::make_unique<CountingBackend>(&loads));
    // Both checks must come before the store is made, since the move below leaves this pointer
    // null.
    EXPECT_EQ(loaded->Failure(), "");
    EXPECT_EQ(loads, 1);
    const platform::Preferences store(std::move(loaded));
    EXPECT_EQ(store.GetString("curMoney"), "4200");
    // Still 1: the store's own load was answered with the values already held.
    EXPECT_EQ(loads, 1) << "the store got what was read, without reading again";
}

TEST(LoadedPreferencesBackendTest, AFailureIsKnownBeforeAnyStoreExists) {
    struct Case {
        const char* name;
        std::string failure;
        bool throws;
        const char* reason;
    };
    // In the second case the failure text stays empty, because Load throws first; the exception's
    // own words must come back as the reason.
    const Case cases[] = {
        {"a reason", "prefs.sqlite was saved by a newer version of Corvalen; start that version", false,
         "prefs.sqlite was saved by a newer version of Corvalen; start that version"},
        {"a throw", "", true, "the disk went away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int loads = 0;
        LoadedPreferencesBackend loaded(std::make_unique<CountingBackend>(&loads, c.failure, c.throws));
        EXPECT_EQ(loaded.Failure(), c.reason);
        // A failed or throwing load is not tried a second time.
        EXPECT_EQ(loads, 1);
    }
    // A null backend gives a reason like any other failure instead of a crash.
    EXPECT_EQ(LoadedPreferencesBackend(nullptr).Failure(), "no preferences backend was given");
}

TEST(LoadedPreferencesBackendTest, CommitsReachTheRealBackendAndALaterLoadReadsIt) {
    auto memory = std::make_unique<platform::MemoryPreferencesBackend>();
    // Taken before the move; it stays valid because the loaded backend then owns the same object.
    platform::MemoryPreferencesBackend& durable = *memory;
    LoadedPreferencesBackend loaded(std::move(memory));
    ASSERT_EQ(loaded.Failure(), "");
    EXPECT_TRUE(loaded.Load().ok);
    const std::vector<PreferencesBackend::Entry> changed = {
        {"curLvlPlayer", PreferencesBackend::Value(std::in_place_type<std::int32_t>, 3)}};
    EXPECT_TRUE(loaded.Commit(false, changed).ok);
    EXPECT_EQ(durable.CommitCalls(), 1);
    // This entry did not exist when the values were first read, so finding it shows that the load
    // went to the real backend and not to the values kept from the start.
    const PreferencesBackend::LoadResult again = loaded.Load();
    ASSERT_EQ(again.entries.size(), 1u);
    EXPECT_EQ(again.entries[0].key, "curLvlPlayer");
}

}  // namespace
}  // namespace corvalen::app
