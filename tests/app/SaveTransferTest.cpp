// Reading a save from bytes already in hand (a browser's picked file) is reading it from a file: the same entries
// from the same text, and the same refusals, which name the file as it was given.
#include "app/SaveTransfer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/SaveFile.h"
#include "platform/locale/Culture.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

using Entry = SaveTransfer::Entry;

std::vector<Entry> Played() {
    return {
        {"curLvlPlayer", std::int32_t{7}},
        {"curMoney", std::string("1234.5")},
        {"curLvlTicket_1", std::int32_t{3}},
        {"MaximumTimeOffline", 3600.0f},
    };
}

TEST(SaveTransferTest, BytesInHandReadAsTheFileTheyCameFrom) {
    testing::TempFolder temp("corvalen-transfer-text");
    ASSERT_FALSE(temp.Path().empty());
    const std::string path = (temp.Path() / SaveFile::WindowName).string();
    std::string error;
    ASSERT_TRUE(SaveTransfer::WriteFile(path, Played(), error)) << error;
    const std::string text = testing::TempFolder::Read(path);
    EXPECT_EQ(text, SaveFile::Write(Played()));

    std::vector<Entry> fromFile;
    std::vector<Entry> fromText;
    ASSERT_TRUE(SaveTransfer::ReadFile(path, platform::Culture::Invariant(), fromFile, error)) << error;
    ASSERT_TRUE(SaveTransfer::ReadText(text, "picked.json", platform::Culture::Invariant(), fromText, error)) << error;
    ASSERT_EQ(fromText.size(), Played().size());
    for (std::size_t i = 0; i < fromText.size(); ++i) {
        EXPECT_EQ(fromText[i].key, fromFile[i].key);
        EXPECT_EQ(fromText[i].value, fromFile[i].value) << fromText[i].key;
    }
}

TEST(SaveTransferTest, BytesInHandAreRefusedAsAFileIsAndNamedAsGiven) {
    const std::string good = SaveFile::Write(Played());
    std::string edited = good;
    edited.replace(edited.find("\"integer\": 3"), 12, "\"integer\": 4");
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(SaveTransfer::ReadText(edited, "picked.json", platform::Culture::Invariant(), entries, error));
    EXPECT_EQ(error.rfind("the file picked.json was changed after it was exported", 0), 0u) << error;
    EXPECT_TRUE(entries.empty());

    // A level the game would have to correct passes the file's own checksum, and still is no save to import.
    std::vector<Entry> outOfRange = Played();
    outOfRange[2].value = std::int32_t{-5};
    EXPECT_FALSE(SaveTransfer::ReadText(SaveFile::Write(outOfRange), "picked.json", platform::Culture::Invariant(),
                                        entries, error));
    EXPECT_EQ(error.rfind("the file picked.json does not hold a save the game can load: ", 0), 0u) << error;
    EXPECT_NE(error.find("curLvlTicket_1"), std::string::npos) << error;
    EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace corvalen::app
