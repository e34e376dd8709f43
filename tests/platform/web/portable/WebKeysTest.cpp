// The browser's key names as the game's keys: both cases of a letter, the digits, the named keys, and nothing
// for keys the game never reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/portable/WebKeys.h"

namespace corvalen::platform {
namespace {

struct KeyCase {
    const char* text;
    std::optional<Key> key;
};

class WebKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WebKeysTest, MapsTheKeyText) {
    EXPECT_EQ(WebKeys::FromKeyText(GetParam().text), GetParam().key) << "key \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeysTest,
    ::testing::Values(KeyCase{"a", Key::A}, KeyCase{"A", Key::A}, KeyCase{"k", Key::K}, KeyCase{"Q", Key::Q},
                      KeyCase{"z", Key::Z}, KeyCase{"0", Key::Digit0}, KeyCase{"9", Key::Digit9},
                      KeyCase{" ", Key::Space}, KeyCase{"ArrowLeft", Key::Left}, KeyCase{"ArrowRight", Key::Right},
                      KeyCase{"ArrowUp", Key::Up}, KeyCase{"ArrowDown", Key::Down}, KeyCase{"Escape", Key::Escape},
                      KeyCase{"Esc", Key::Escape}, KeyCase{"F11", Key::F11}, KeyCase{"F1", std::nullopt},
                      KeyCase{"Enter", std::nullopt}, KeyCase{"é", std::nullopt}, KeyCase{"-", std::nullopt},
                      KeyCase{"", std::nullopt}, KeyCase{"Shift", std::nullopt}, KeyCase{"AB", std::nullopt}));

}  // namespace
}  // namespace corvalen::platform
