// A game killed at any instant of a rewarding action, and started again: the data folder holds the state from
// before the action or from after it, never a mix, and the wallet holds exactly what the totals say it earned.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/file_io.hpp"
#include "engine/services/services.hpp"
#include "engine/services/temporary_folder.hpp"
#include "game/level_chests.hpp"

namespace stackhive {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// What a player keeps from a run.
struct Kept {
  int cash = 0;
  int dailyCash = 0;
  int wheelCash = 0;
  int stage = 1;
  int nextDay = 0;
  long long nextClaim = 0;
  int owedSpins = 0;
  int owedNewStacks = 0;
  int lastChest = 0;
  std::string name;
  bool firstPlay = true;
  bool operator==(const Kept&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kept& k) {
  return out << "cash " << k.cash << ", daily " << k.dailyCash << ", wheel " << k.wheelCash << ", stage " << k.stage
             << ", day " << k.nextDay << " at " << k.nextClaim << ", owed spins " << k.owedSpins << ", owed new stacks "
             << k.owedNewStacks << ", last chest " << k.lastChest << ", name '" << k.name << "', first play "
             << k.firstPlay;
}

struct KillCase {
  const char* what;
  const char* scene;
  const char* savedGame;  // the save file before the run; none when empty
  const char* before;     // script lines before the action
  const char* action;     // the action, any of whose steps the kill may cut
  const char* settle;     // a later run: whatever the game still owes it pays here
  // Whether the action leaves anything on disk; new stacks are earned and dealt in one step that owes nothing.
  bool changesTheDisk = true;
  // The stage the first run starts on.
  int firstStage = 1;
};

// The chests a player starting on `firstStage` has opened, up to the last one's level.
int ChestsOpened(int firstStage, int lastChest) {
  if (lastChest < firstStage) return 0;
  return lastChest / kChestEvery - (firstStage - 1) / kChestEvery;
}

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.what; }

class CommitKillTest : public ::testing::TestWithParam<KillCase> {
 protected:
  // A fresh run starts on the case's stage; a restart goes on from what the disk says.
  std::unique_ptr<GameSession> Start(const KillCase& c, bool fresh) {
    Options options;
    if (fresh && c.firstStage != 1) options.prefs = {{"n_cumulativeStages", c.firstStage}};
    options.headless = true;
    options.dataDir = data_.path().string();
    options.scene = c.scene;
    options.levelsFile = STACKHIVE_TEST_SCRIPTS "/one_layout.json";
    options.sets = {{"BlastObjectiveAmount", "3"}};
    std::string error;
    auto session = GameSession::Start(options, error);
    EXPECT_TRUE(session) << error;
    return session;
  }
  static void Run(GameSession& session, const std::string& text) {
    std::istringstream script(text);
    std::string error;
    const auto commands = ParseScript(script, error);
    ASSERT_EQ(error, "");
    std::ostringstream out;
    ScriptRunner runner(session, out);
    std::ostringstream err;
    // A killed game goes on in memory; only the disk stops hearing from it.
    runner.Run(commands, err);
  }
  static hive::DataCommits& Commits(GameSession& session) { return *session.world().services().commits; }

  // One run from a fresh folder: the lines before, then the action with a kill after `steps` durable steps
  // (none when unset). Returns the steps the action took.
  int Play(const KillCase& c, std::optional<int> steps) {
    fs::remove_all(data_.path());
    fs::create_directories(data_.path());
    if (*c.savedGame != '\0') std::ofstream(data_.path() / "SavedGame.json") << c.savedGame;
    auto session = Start(c, true);
    Run(*session, c.before);
    const int begun = Commits(*session).steps();
    if (steps) Commits(*session).StopAfterSteps(*steps);
    Run(*session, c.action);
    return Commits(*session).steps() - begun;
  }
  // The next run, which finishes what a kill cut short and pays what is owed, and what it leaves on disk.
  Kept Restart(const KillCase& c) {
    {
      auto session = Start(c, false);
      Run(*session, c.settle);
    }
    EXPECT_FALSE(fs::exists(data_.path() / "commit.json"));
    const Json prefs = Json::parse(hive::ReadWholeFile(data_.path() / "prefs.json").value_or("{}"));
    const Json saved = Json::parse(hive::ReadWholeFile(data_.path() / "SavedGame.json").value_or("{}"));
    Kept k;
    k.cash = saved.value("cash", 0);
    k.name = saved.value("userName", "");
    k.firstPlay = saved.value("firstPlay", true);
    k.dailyCash = prefs.value("DailyCashTotal", 0);
    k.wheelCash = prefs.value("WheelCashTotal", 0);
    k.stage = prefs.value("n_cumulativeStages", 1);
    k.nextDay = prefs.value("DailyRewardNextDay", 0);
    k.nextClaim = prefs.value("DailyRewardNextClaim", 0LL);
    k.owedSpins = prefs.value("OwedSpins", 0);
    k.owedNewStacks = prefs.value("OwedNewStacks", 0);
    k.lastChest = prefs.value("LastChestLevel", 0);
    return k;
  }

  hive::TemporaryFolder data_ = hive::TemporaryFolder::Create("stackhive-kill-");
};

TEST_P(CommitKillTest, EveryKillLeavesTheStateBeforeOrAfterAndTheCashItsTotals) {
  const KillCase& c = GetParam();
  Play(c, 0);
  const Kept before = Restart(c);
  const int steps = Play(c, std::nullopt);
  const Kept after = Restart(c);
  ASSERT_EQ(before != after, c.changesTheDisk) << before << "\n" << after;
  ASSERT_GT(steps, 0);
  for (int k = 0; k <= steps; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + " of " + std::to_string(steps) + " steps");
    Play(c, k);
    const Kept found = Restart(c);
    EXPECT_TRUE(found == before || found == after) << found << "\nbefore: " << before << "\nafter:  " << after;
    EXPECT_EQ(found.cash, found.dailyCash + found.wheelCash + 10 * (found.stage - c.firstStage) +
                              kChestCash * ChestsOpened(c.firstStage, found.lastChest))
        << found;
  }
}

constexpr const char* kReturning = R"({"firstPlay": false})";

INSTANTIATE_TEST_SUITE_P(
    Actions, CommitKillTest,
    ::testing::Values(
        // The daily screen opens by itself with a claim ready.
        KillCase{"DailyClaim", "MainMenu", kReturning, "wait 1\n", "click DailyClaimButton\nwait 0.5\n", "wait 1\n"},
        // The video earns a spin, the wheel turns and pays; a spin earned and not paid turns at the next start.
        KillCase{"WheelPayout", "MainMenu", kReturning, "wait 1\nclick DailyCloseButton\nclick SpinButton\nwait 0.3\n",
                 "click SpinWheelButton\nad finish\nwait 4\n", "wait 5\n"},
        KillCase{"WonLevel", "PokerGameplay", kReturning, "wait 1.5\n", "start\nplace 0 0 Red Red Red Red\nwait 3\n",
                 "wait 1\n"},
        // Level 10 holds a chest: its cash and its mark go with the level's pay and the next stage.
        KillCase{"WonChestLevel", "PokerGameplay", kReturning, "wait 1.5\n",
                 "start\nplace 0 0 Red Red Red Red\nwait 3\n", "wait 1\n", true, 10},
        KillCase{"NewStacks", "PokerGameplay", kReturning, "wait 1.5\nstart\nwait 0.5\n",
                 "respawn\nad finish\nwait 0.5\n", "wait 1\n", false},
        KillCase{"ProfileDone", "MainMenu", "", "wait 1\nclick NameField\ntype Ann\n", "click ProfileCloseButton\n",
                 "wait 1\n"}),
    [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace stackhive
