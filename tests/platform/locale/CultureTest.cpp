// Tests of the built-in culture table: lookup by name and the choice of the system culture.
// The environment is injected so that the machine's own locale never decides a result.
#include "platform/locale/Culture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/base/Log.h"

namespace corvalen::platform {
namespace {

using Environment = std::map<std::string, std::string>;

// Checks how a culture is chosen and what it holds. FromMap feeds a map to
// Culture::FromEnvironment in place of the process environment, and the parameterised table runs
// through it to fix which variable wins and how its value is read. The other tests look cultures
// up by name, compare the list of names with the lookup, and fix the separators that number text
// depends on.
const Culture& FromMap(const Environment& environment) {
    return Culture::FromEnvironment([&](const char* variable) -> std::optional<std::string> {
        const auto found = environment.find(variable);
        if (found == environment.end()) {
            // A variable missing from the map is reported as unset, which is what lets the choice
            // move on to the next variable.
            return std::nullopt;
        }
        return found->second;
    });
}

struct EnvironmentCase {
    Environment environment;
    std::string expected;
};

class CultureEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(CultureEnvironmentTest, PicksTheCultureTheCLibraryWould) {
    EXPECT_EQ(FromMap(GetParam().environment).name, GetParam().expected);
}

// The rows fix the order LC_ALL, LC_NUMERIC, LC_TIME, LANG: with LC_NUMERIC=ru_RU.UTF-8,
// LC_TIME=en_GB.UTF-8 and LANG=en_US.UTF-8 the result is ru-RU. An encoding or modifier suffix
// such as .UTF-8 or @euro is dropped before the name is compared, and case is ignored. C and POSIX
// mean the invariant culture, and a language without a region, such as de, is not matched to a
// regional culture.
INSTANTIATE_TEST_SUITE_P(
    Table, CultureEnvironmentTest,
    ::testing::Values(EnvironmentCase{{}, "invariant"},
                      EnvironmentCase{{{"LANG", "de_DE.UTF-8"}}, "de-DE"},
                      EnvironmentCase{{{"LANG", "de_DE@euro"}}, "de-DE"},
                      EnvironmentCase{{{"LANG", "en_us.utf8"}}, "en-US"},
                      EnvironmentCase{{{"LANG", "ja_JP"}}, "ja-JP"},
                      EnvironmentCase{{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "ru_RU.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
                                      "fr-FR"},
                      EnvironmentCase{{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "ja-JP"},
                      EnvironmentCase{{{"LC_NUMERIC", "ru_RU.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                                      "ru-RU"},
                      EnvironmentCase{{{"LC_TIME", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en-GB"},
                      EnvironmentCase{{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "invariant"},
                      EnvironmentCase{{{"LANG", "C.UTF-8"}}, "invariant"},
                      EnvironmentCase{{{"LANG", "POSIX"}}, "invariant"},
                      // An unknown setting decides on its own: it does not fall through to LANG.
                      EnvironmentCase{{{"LC_ALL", "sv_SE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "invariant"},
                      EnvironmentCase{{{"LANG", "de"}}, "invariant"}));

TEST(CultureTest, AnUnknownSystemCultureIsLoggedWithTheWayOut) {
    // The captured log is shared by the whole process, so lines left by an earlier test, such as
    // the sv_SE row of the table above, would spoil the counts below.
    Log::ClearCapture();
    FromMap({{"LANG", "C.UTF-8"}});
    // C is a known setting that asks for the invariant culture, so ending up there is no reason
    // for a message, unlike the unknown sv_SE below.
    EXPECT_TRUE(Log::Captured().empty());

    FromMap({{"LANG", "sv_SE.UTF-8"}});
    const std::vector<std::string> lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    // The message must name the variable together with its value, the option that overrides it,
    // and the cultures to choose from, for which de-DE stands as a sample.
    EXPECT_NE(lines[0].find("LANG=sv_SE.UTF-8"), std::string::npos);
    EXPECT_NE(lines[0].find("--culture"), std::string::npos);
    EXPECT_NE(lines[0].find("de-DE"), std::string::npos);
    Log::ClearCapture();
}

TEST(CultureTest, FindIgnoresCaseAndAcceptsAnUnderscore) {
    for (const char* name : {"de-DE", "de_DE", "DE-de", "de_de"}) {
        const Culture* culture = Culture::Find(name);
        ASSERT_NE(culture, nullptr) << name;
        EXPECT_EQ(culture->name, "de-DE");
    }
    // Comparing addresses shows that the lookup hands out the one shared invariant object and not
    // an equal copy.
    EXPECT_EQ(Culture::Find("Invariant"), &Culture::Invariant());
    // Find wants a full name: de-AT does not fall back to de-DE, and the encoding suffix that
    // FromEnvironment accepts is refused here.
    for (const char* name : {"", "de", "de-AT", "de-DE.UTF-8", "xx-YY"}) {
        EXPECT_EQ(Culture::Find(name), nullptr) << name;
    }
}

TEST(CultureTest, EveryListedNameFindsItsCulture) {
    const std::vector<std::string_view> names = Culture::Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "invariant");
    for (const char* required : {"en-US", "en-GB", "de-DE", "fr-FR", "ru-RU", "ja-JP"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    }
    for (const std::string_view name : names) {
        const Culture* culture = Culture::Find(name);
        ASSERT_NE(culture, nullptr) << name;
        // The list must hold names in the exact spelling of the culture itself, since the lookup
        // alone would also accept a different case or an underscore.
        EXPECT_EQ(culture->name, name);
    }
    // Sixteen characters cover exactly the first two names and the comma and space between them (9
    // + 2 + 5), so cultures added later in the list do not break this.
    EXPECT_EQ(Culture::NamesList().substr(0, 16), "invariant, en-US");
}

TEST(CultureTest, SeparatorsFollowEachCulture) {
    struct Expected {
        const char* name;
        const char* decimalSeparator;
        const char* groupSeparator;
    };
    // The French and Russian group separators take three bytes and two bytes, so code that uses a
    // separator must treat it as a string and not as a single char.
    for (const Expected& expected : {Expected{"invariant", ".", ","}, Expected{"en-US", ".", ","},
                                     Expected{"en-GB", ".", ","}, Expected{"de-DE", ",", "."},
                                     Expected{"fr-FR", ",", "\xE2\x80\xAF"}, Expected{"ru-RU", ",", "\xC2\xA0"},
                                     Expected{"ja-JP", ".", ","}}) {
        const Culture* culture = Culture::Find(expected.name);
        ASSERT_NE(culture, nullptr) << expected.name;
        EXPECT_EQ(culture->decimalSeparator, expected.decimalSeparator) << expected.name;
        EXPECT_EQ(culture->groupSeparator, expected.groupSeparator) << expected.name;
        EXPECT_EQ(culture->negativeSign, "-") << expected.name;
    }
}

}  // namespace
}  // namespace corvalen::platform
