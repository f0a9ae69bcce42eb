// Back (Escape on the desktop, the browser's back gesture) on every screen the game opens: it closes the
// one on top the way its own close does, the pause panel resuming the game, and with nothing open on the
// menu it does nothing. The platform hears how many screens back could close.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "engine/services/app_settings.hpp"
#include "engine/services/services.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace stackhive {
namespace {

using Json = nlohmann::json;

struct BackCase {
  const char* what;
  const char* scene;
  const char* open;    // script lines that open the screens
  const char* closed;  // the screen back closes; none when empty
  const char* stays;   // a screen still open after it; none when empty
  int before;          // screens open before back
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << c.what; }

class BackKeyTest : public ::testing::TestWithParam<BackCase> {
 protected:
  void Start(const BackCase& c) {
    // A returning player who has claimed today's reward: nothing opens over the menu by itself.
    std::ofstream(data_.path() / "SavedGame.json") << R"({"firstPlay": false})";
    Options options;
    options.prefs = {{"DailyRewardNextClaim", std::numeric_limits<int>::max()}};
    options.headless = true;
    options.dataDir = data_.path().string();
    options.scene = c.scene;
    std::string error;
    session_ = GameSession::Start(options, error);
    ASSERT_TRUE(session_) << error;
    runner_ = std::make_unique<ScriptRunner>(*session_, out_);
  }
  Json Run(const std::string& text) {
    std::string error;
    std::istringstream script(text + "\nstate\n");
    const std::vector<ScriptCommand> commands = ParseScript(script, error);
    EXPECT_EQ(error, "");
    out_.str("");
    EXPECT_EQ(runner_->Run(commands, std::cerr), 0) << text;
    std::string last;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) last = line;
    return Json::parse(last);
  }
  bool Open(const std::string& name) {
    for (hive::RectTransform* rect : session_->world().FindObjectsOfType<hive::RectTransform>(true)) {
      if (rect->gameObject().name == name) return rect->gameObject().activeInHierarchy();
    }
    ADD_FAILURE() << "no screen named " << name;
    return false;
  }
  int BackSteps() { return session_->world().services().app->backSteps(); }

  hive::TemporaryFolder data_ = hive::TemporaryFolder::Create("stackhive-back-test-");
  std::unique_ptr<GameSession> session_;
  std::ostringstream out_;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_P(BackKeyTest, BackClosesTheScreenOnTop) {
  const BackCase& c = GetParam();
  Start(c);
  const Json before = Run(std::string("wait 1.5\n") + c.open + "\nwait 0.1");
  if (*c.closed != '\0') {
    ASSERT_TRUE(Open(c.closed));
  }
  EXPECT_EQ(BackSteps(), c.before);
  const Json after = Run("key escape\nwait 0.1");
  if (*c.closed != '\0') {
    EXPECT_FALSE(Open(c.closed));
  }
  if (*c.stays != '\0') {
    EXPECT_TRUE(Open(c.stays));
  }
  EXPECT_EQ(BackSteps(), c.before > 0 ? c.before - 1 : 0);
  // Paused or not, the game's clock runs again once nothing covers it.
  EXPECT_EQ(after["timeScale"], 1.0);
  if (*c.closed == '\0') {
    EXPECT_EQ(after["ui"], before["ui"]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(BackCase{"NothingOnTheMenu", "MainMenu", "", "", "", 0},
                      BackCase{"Settings", "MainMenu", "click SettingsButton", "SettingsPanel", "", 1},
                      BackCase{"Wheel", "MainMenu", "click SpinButton", "SpinPanel", "", 1},
                      BackCase{"Profile", "MainMenu", "click ProfileButton", "ProfilePanel", "", 1},
                      BackCase{"Daily", "MainMenu", "click DailyButton", "DailyPanel", "", 1},
                      BackCase{"RatingOverSettings", "MainMenu", "click SettingsButton\nclick RateUsButton",
                               "RateUsPanel", "SettingsPanel", 2},
                      BackCase{"Pause", "PokerGameplay", "start\nwait 0.5\nclick PauseButton", "PausePanel", "", 1},
                      BackCase{"NothingInPlay", "PokerGameplay", "start\nwait 0.5", "", "", 0}),
    [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace stackhive
