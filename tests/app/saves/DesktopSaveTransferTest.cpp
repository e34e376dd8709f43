// The settings window's transfer on the desktop, in a running game on a real store: export holds the game as it
// is now; import replaces it, restarts the world from it and keeps the old store; a bad file changes nothing.
#include "app/saves/DesktopSaveTransfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/saves/SaveTransfer.h"
#include "economy/GameController.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/ForkedChild.h"
#include "support/GameSession.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;

struct Answer {
    bool called = false;
    bool ok = false;
    std::string line;
};

// A running game on a store file in its own folder, with the desktop transfer attached.
struct Game {
    explicit Game(const fs::path& folder) {
        fs::create_directories(folder);
        auto backend = std::make_unique<platform::SqlitePreferencesBackend>((folder / "prefs.sqlite").string(), 0);
        store = backend.get();
        session = std::make_unique<testing::GameSession>(std::move(backend), platform::Culture::Invariant(),
                                                         *platform::DateTime::FromFields(2026, 1, 1, 8));
        transfer = std::make_unique<DesktopSaveTransfer>(session->Engine(), *store, folder.string());
    }

    Answer Export() {
        Answer answer;
        transfer->Export([&answer](bool ok, const std::string& line) { answer = {true, ok, line}; });
        return answer;
    }
    Answer Import() {
        Answer answer;
        transfer->Import([&answer](bool ok, const std::string& line) { answer = {true, ok, line}; });
        return answer;
    }

    platform::SqlitePreferencesBackend* store = nullptr;
    std::unique_ptr<testing::GameSession> session;
    std::unique_ptr<DesktopSaveTransfer> transfer;
};

class DesktopSaveTransferTest : public ::testing::Test {
protected:
    testing::TempFolder temp{"corvalen-transfer-window"};
    const fs::path here = temp.Path() / "here";
    const fs::path there = temp.Path() / "there";

    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }
};

TEST_F(DesktopSaveTransferTest, AnExportHoldsTheGameAsItIsNowNotAsItWasLastSaved) {
    Game game(here);
    game.session->Frames(10);
    ASSERT_TRUE(game.session->Press("TicketBuy"));
    ASSERT_EQ(game.session->Game().curLvlTicket, 2);  // bought, and not saved: nothing saves after a purchase
    const Answer answer = game.Export();
    ASSERT_TRUE(answer.called);
    EXPECT_TRUE(answer.ok) << answer.line;
    EXPECT_NE(answer.line.find(game.transfer->Where()), std::string::npos) << answer.line;

    std::vector<SaveTransfer::Entry> entries;
    std::string error;
    ASSERT_TRUE(SaveTransfer::ReadFile(game.transfer->Where(), platform::Culture::Invariant(), entries, error))
        << error;
    bool ticket = false;
    for (const auto& entry : entries) {
        ticket = ticket || (entry.key == "curLvlTicket_1" && std::get<std::int32_t>(entry.value) == 2);
    }
    EXPECT_TRUE(ticket);
}

TEST_F(DesktopSaveTransferTest, TheWindowsExportWritesAsTheCommandDoesAndClearsWhatAKilledOneLeft) {
    Game game(here);
    game.session->Frames(10);
    // A killed export's temporary beside the file: its process, a child that has ended, is gone.
    const pid_t child = testing::ForkedChild::Ended();
    const fs::path leftover =
        game.transfer->Where() + SaveTransfer::TemporaryMark + std::to_string(child) + SaveTransfer::TemporaryEnd;
    std::ofstream(leftover) << "{\n  \"game\": \"Corv";
    const Answer answer = game.Export();
    ASSERT_TRUE(answer.ok) << answer.line;
    EXPECT_FALSE(fs::exists(leftover));
    for (const auto& entry : fs::directory_iterator(here)) {
        EXPECT_EQ(entry.path().filename().string().find(SaveTransfer::TemporaryMark), std::string::npos);
    }
    // A folder where the file should be is refused, and stays a folder.
    fs::remove(game.transfer->Where());
    fs::create_directory(game.transfer->Where());
    const Answer refused = game.Export();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.line, "Nothing was exported: \"" + game.transfer->Where() +
                                "\" is a folder, not a file; name a file to write the save to");
    EXPECT_TRUE(fs::is_directory(game.transfer->Where()));
}

TEST_F(DesktopSaveTransferTest, AnImportRestartsTheWorldFromTheFileAndKeepsTheOldStore) {
    {
        Game other(there);
        other.session->Frames(10);
        for (int i = 0; i < 3; ++i) {
            other.session->Game().curMoney = 1000.0;
            ASSERT_TRUE(other.session->Press("SpeedBuy"));
        }
        ASSERT_EQ(other.session->Game().curLvlSpeed, 4);
        ASSERT_TRUE(other.Export().ok);
    }
    Game game(here);
    game.session->Frames(10);
    ASSERT_TRUE(game.session->Press("TicketBuy"));
    fs::copy_file(there / DesktopSaveTransfer::FileName, here / DesktopSaveTransfer::FileName);

    const Answer answer = game.Import();
    ASSERT_TRUE(answer.ok) << answer.line;
    game.session->Frames(5);
    const GameController& now = game.session->Game();
    EXPECT_EQ(now.curLvlSpeed, 4);
    EXPECT_EQ(now.curLvlTicket, 1);  // this game's unsaved purchase did not survive into the imported one
    // A quit saves the new world's components; the store holds the imported game.
    game.session->Engine().NotifyQuit();
    EXPECT_EQ(game.session->Prefs().GetInt("curLvlSpeed_1", 0), 4);

    // The store as it was before the import is kept beside it.
    const auto kept = answer.line.substr(answer.line.rfind(' ') + 1);
    ASSERT_TRUE(fs::exists(kept)) << answer.line;
    EXPECT_EQ(kept.rfind((here / "prefs.sqlite.before-import-").string(), 0), 0u) << kept;
}

TEST_F(DesktopSaveTransferTest, ABadFileChangesNothing) {
    Game game(here);
    game.session->Frames(10);
    ASSERT_TRUE(game.session->Press("TicketBuy"));
    const GameController* before = GameController::Instance;

    std::ofstream(here / DesktopSaveTransfer::FileName) << "{\"game\": \"Corvalen\", \"format\": 1, \"keys\": [";
    const Answer cut = game.Import();
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.line.rfind("Nothing was imported: the file \"" + game.transfer->Where() + "\" is cut short", 0), 0u)
        << cut.line;
    fs::remove(here / DesktopSaveTransfer::FileName);
    const Answer missing = game.Import();
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.line.find("cannot read"), std::string::npos) << missing.line;

    game.session->Frames(5);
    EXPECT_EQ(GameController::Instance, before);  // the world did not restart
    EXPECT_EQ(game.session->Game().curLvlTicket, 2);
    for (const auto& entry : fs::directory_iterator(here)) {
        EXPECT_EQ(entry.path().filename().string().find("before-import"), std::string::npos);
    }
}

}  // namespace
}  // namespace corvalen::app
