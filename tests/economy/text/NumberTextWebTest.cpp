// The web build's number texts against this build's: the same random questions (decimals of every shape to round,
// doubles to write in any culture, texts typed in any culture to read or refuse) answered by number-check.js under
// node, with the web build's C library, and here, line by line. Here is held to std::from_chars by the other tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/DecimalCases.h"
#include "support/FloatBits.h"
#include "support/GameRun.h"
#include "support/NumberTextLines.h"
#include "support/TempFolder.h"

namespace corvalen {
namespace {

namespace fs = std::filesystem;
using testing::Bits;
using testing::DecimalCases;
using testing::NumberTextLines;

// Texts a reader must refuse, and the same with what strtod alone would take.
const char* const Refused[] = {"",    "abc", "12abc", "1e",    "1e+",  "--1",   "- 1", "1-",       "E5",
                               ".",   ",5",  "1,",    "1.2.3", "0x10", "0x1p3", "inf", "-inf",     "nan(1)",
                               "1_0", "1 2", "\v1",   "1e5x",  "1.5f", "1d",    "+-1", "infinity1"};

std::vector<std::string> Questions() {
    std::vector<std::string> questions;
    DecimalCases cases(31337);
    for (const DecimalCases::Shape shape : DecimalCases::Shapes()) {
        for (int i = 0; i < 4'000; ++i) {
            const testing::Decimal decimal = cases.Next(shape);
            questions.push_back("nearest " + decimal.digits + " " + std::to_string(decimal.exponent));
            const platform::Culture& culture = cases.AnyCulture();
            std::string text = cases.InCulture(decimal, culture);
            // One in eight gets a character that makes it no number, or one that changes nothing.
            if (i % 8 == 0) {
                const std::size_t at = static_cast<std::size_t>(i / 8) % (text.size() + 1);
                text.insert(at, 1, "x.,e+-0 \x01"[i / 8 % 9]);
            }
            questions.push_back("parse " + culture.name + " " + NumberTextLines::HexBytes(text));
        }
    }
    for (int i = 0; i < 30'000; ++i) {
        const double value = cases.NextDouble();
        questions.push_back("format " + cases.AnyCulture().name + " " + NumberTextLines::Hex(Bits(value)));
    }
    for (const std::string_view name : platform::Culture::Names()) {
        for (const char* text : Refused) {
            questions.push_back("parse " + std::string(name) + " " + NumberTextLines::HexBytes(text));
        }
    }
    return questions;
}

TEST(NumberTextWebTest, TheWebBuildAnswersEveryQuestionAsThisBuildDoes) {
    if (const std::string missing = testing::WebBuildMissing(CORVALEN_WEB_NUMBER_CHECK, "number check");
        !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    testing::TempFolder temp("corvalen-number-check");
    ASSERT_FALSE(temp.Path().empty());
    const std::vector<std::string> questions = Questions();
    std::string all;
    for (const std::string& question : questions) {
        all += question + "\n";
    }
    const fs::path in = temp.Path() / "questions.txt";
    const fs::path out = temp.Path() / "answers.txt";
    testing::TempFolder::Write(in, all);
    const std::string command =
        std::string("node '") + CORVALEN_WEB_NUMBER_CHECK + "' '" + in.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::istringstream answers(testing::TempFolder::Read(out));
    std::size_t lines = 0;
    int wrong = 0;
    int refused = 0;
    for (std::string answer; std::getline(answers, answer); ++lines) {
        ASSERT_LT(lines, questions.size()) << "more answers than questions";
        const std::string expected = NumberTextLines::Answer(questions[lines]);
        refused += expected == "refused" ? 1 : 0;
        if (answer != expected && ++wrong <= 5) {
            ADD_FAILURE() << questions[lines] << ": the web build answers " << answer << ", this build " << expected
                          << " (a number-check.js older than the sources: scripts/web.sh build)";
        }
    }
    EXPECT_EQ(lines, questions.size());
    EXPECT_EQ(wrong, 0);
    // The refusals are part of what is compared: every listed text, and some of the altered ones.
    EXPECT_GT(refused, static_cast<int>(std::size(Refused) * platform::Culture::Names().size()));
}

}  // namespace
}  // namespace corvalen
