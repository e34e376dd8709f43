// A built-in culture by its name, for tests that write and read texts in several: a name the table lacks fails the
// test, which goes on in the invariant culture rather than stopping at a null culture.
#pragma once

#include <gtest/gtest.h>

#include "platform/locale/Culture.h"

namespace corvalen::testing {

inline const platform::Culture& Named(const char* name) {
    const platform::Culture* culture = platform::Culture::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture != nullptr ? *culture : platform::Culture::Invariant();
}

}  // namespace corvalen::testing
