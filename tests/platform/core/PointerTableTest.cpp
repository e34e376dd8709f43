// The address map the tweens look their targets up in: lookups after every mix of sets and erases agree with a
// plain map, including runs of keys that collide and wrap round the end of the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/PointerTable.h"

namespace corvalen::testing {
namespace {

using platform::PointerTable;

TEST(PointerTableTest, SetFindAndEraseAgreeWithAPlainMapThroughGrowthAndErasure) {
    // Addresses one apart and a few thousand of them: the table grows several times and its runs get long.
    std::vector<char> storage(5000);
    PointerTable table;
    std::map<const void*, std::uint32_t> expected;
    std::uint32_t state = 7;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int round = 0; round < 40000; ++round) {
        const void* key = &storage[next() % storage.size()];
        const std::uint32_t action = next() % 3;
        if (action == 0) {
            table.Erase(key);
            expected.erase(key);
        } else {
            const std::uint32_t value = next() % 1000;
            table.Set(key, value);
            expected[key] = value;
        }
        if (round % 97 == 0) {
            for (std::size_t i = 0; i < storage.size(); i += 13) {
                const auto found = expected.find(&storage[i]);
                EXPECT_EQ(table.Find(&storage[i]), found == expected.end() ? PointerTable::Missing : found->second)
                    << "round " << round << ", key " << i;
            }
        }
    }
    EXPECT_EQ(table.Size(), expected.size());
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(table.Find(key), value);
    }
}

TEST(PointerTableTest, RoomMadeAheadKeepsEveryEntryAndTakesMoreKeys) {
    std::vector<char> storage(3000);
    PointerTable table;
    for (std::size_t i = 0; i < 100; ++i) {
        table.Set(&storage[i], static_cast<std::uint32_t>(i));
    }
    table.Reserve(storage.size());
    table.Reserve(10);  // never less than there is
    for (std::size_t i = 100; i < storage.size(); ++i) {
        table.Set(&storage[i], static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(table.Size(), storage.size());
    for (std::size_t i = 0; i < storage.size(); ++i) {
        ASSERT_EQ(table.Find(&storage[i]), i) << i;
    }
}

TEST(PointerTableTest, AbsentAndNullKeysAreMissing) {
    PointerTable table;
    int a = 0;
    int b = 0;
    EXPECT_EQ(table.Find(&a), PointerTable::Missing);
    table.Erase(&a);  // erasing from an empty table is harmless
    table.Set(nullptr, 3);
    EXPECT_EQ(table.Size(), 0u);
    table.Set(&a, 1);
    table.Set(&a, 2);
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.Find(&a), 2u);
    EXPECT_EQ(table.Find(&b), PointerTable::Missing);
    table.Erase(&a);
    EXPECT_EQ(table.Find(&a), PointerTable::Missing);
    EXPECT_EQ(table.Size(), 0u);
}

}  // namespace
}  // namespace corvalen::testing
