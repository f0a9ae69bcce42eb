// The main menu and its settings screen, driven by a script as a player's finger would drive them.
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
#include "engine/services/player_prefs.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "meta/main_menu_manager.hpp"
#include "meta/settings_manager.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {
namespace {

using Json = nlohmann::json;

// One element of the state's `ui` list. Equality covers all three fields, so a changed label fails
// a comparison as surely as a missing element.
struct Shown {
  std::string name;
  std::string kind;
  std::string label;
  bool operator==(const Shown&) const = default;
};

// Lets a failed expectation print the element; the quotes keep an empty label, such as the
// wheel's, visible.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.name << " " << s.kind << " '" << s.label << "'";
}

// Each test gets its own game on the main menu, with its own data folder, and drives it through
// script lines. The game keeps running between calls of Run, so a screen opened by one call is
// still open in the next.
class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A returning player who has named themselves and claimed today's reward: nothing opens over the menu by
    // itself.
    std::ofstream(data_.path() / "SavedGame.json") << R"({"firstPlay": false})";
    Options options;
    options.prefs = StoredPrefs();
    // Puts the next daily claim far ahead, so the daily screen does not open by itself and cover
    // the menu.
    options.prefs.emplace_back("DailyRewardNextClaim", std::numeric_limits<int>::max());
    options.headless = true;
    options.dataDir = data_.path().string();
    options.scene = "MainMenu";
    std::string error;
    session_ = GameSession::Start(options, error);
    EXPECT_TRUE(session_) << error;
    runner_ = std::make_unique<ScriptRunner>(*session_, out_);
    Run("wait 1");
  }

  // What an earlier run left in the preferences.
  virtual std::vector<std::pair<std::string, int>> StoredPrefs() const { return {}; }

  // Runs script lines and returns the states they printed.
  std::vector<Json> Run(const std::string& text) {
    std::string error;
    std::istringstream script(text + "\n");
    const std::vector<ScriptCommand> commands = ParseScript(script, error);
    EXPECT_EQ(error, "");
    // The runner writes to this one stream for the whole test; emptying it keeps states of earlier
    // calls out of this result.
    out_.str("");
    EXPECT_EQ(runner_->Run(commands, std::cerr), 0) << text;
    std::vector<Json> states;
    std::istringstream lines(out_.str());
    // Every printed line must be a complete JSON document, since the parse throws on anything
    // else. A script with two `state` lines therefore returns two entries, in order.
    for (std::string line; std::getline(lines, line);) states.push_back(Json::parse(line));
    return states;
  }
  Json State() { return Run("state").at(0); }

  // Keeps the order of the state and any repeated names, so comparing two lists also checks order
  // and duplicates, such as the three OnWord texts of the settings screen.
  static std::vector<Shown> Ui(const Json& state, bool interactableOnly = false) {
    std::vector<Shown> list;
    for (const Json& e : state["ui"]) {
      if (!interactableOnly || e["interactable"]) list.push_back({e["name"], e["kind"], e["label"]});
    }
    return list;
  }

  // Members are destroyed in reverse order: the runner goes before the stream and session it was
  // given, and the folder goes last, after the game that uses it.
  hive::TemporaryFolder data_ = hive::TemporaryFolder::Create("stackhive-menu-test-");
  std::unique_ptr<GameSession> session_;
  std::ostringstream out_;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(MenuScreenTest, TheUiListsWhatCanBePressedAndTheSettingsScreenCoversTheMenu) {
  const std::vector<Shown> menuButtons = {
      {"PlayButton", "button", "PLAY\nLEVEL 1"},
      {"SpinButton", "button", "SPIN"},
      {"SettingsButton", "button", "SETTINGS"},
      {"PrivacyButton", "button", "Privacy policy"},
      {"Tab0", "button", "HOME"},
      {"Tab1", "button", "RANKS"},
      {"Tab2", "button", "EVENTS"},
  };
  // Serves twice: the listed buttons must be somewhere in it, with others allowed, and the whole
  // list is what closing either screen must bring back.
  const std::vector<Shown> menu = Ui(State(), true);
  for (const Shown& button : menuButtons) {
    EXPECT_NE(std::find(menu.begin(), menu.end(), button), menu.end()) << button;
  }

  // Only the screen on top is listed; the menu under its backdrop can be neither pressed nor read.
  const std::vector<Shown> settings = Ui(Run("click SettingsButton\nstate").at(0));
  const std::vector<Shown> expected = {
      {"Title", "text", "SETTINGS"},
      {"SettingsCloseButton", "button", "X"},
      {"MUSIC", "text", "MUSIC"},
      {"OnWord", "text", "ON"},
      {"MusicToggle", "toggle", "ON"},
      {"SOUND", "text", "SOUND"},
      {"OnWord", "text", "ON"},
      {"SfxToggle", "toggle", "ON"},
      {"VIBRATION", "text", "VIBRATION"},
      {"OnWord", "text", "ON"},
      {"HapticToggle", "toggle", "ON"},
      {"RateUsButton", "button", "RATE US"},
      {"PrivacyLink", "button", "Privacy policy"},
  };
  // Compared whole, unlike the menu, so an element showing through from underneath would fail
  // here.
  EXPECT_EQ(settings, expected);

  EXPECT_EQ(Ui(Run("click SettingsCloseButton\nstate").at(0), true), menu);
  const std::vector<Shown> spin = Ui(Run("click SpinButton\nstate").at(0));
  const std::vector<Shown> wheel = {
      {"Title", "text", "SPIN"},
      {"SpinCloseButton", "button", "X"},
      {"Wheel", "image", ""},
      {"Prize", "text", "10"},
      {"Prize", "text", "50"},
      {"Prize", "text", "20"},
      {"Prize", "text", "100"},
      {"Prize", "text", "30"},
      {"Prize", "text", "60"},
      {"Prize", "text", "40"},
      {"Prize", "text", "80"},
      {"Needle", "image", ""},
      {"SpinWheelButton", "button", "WATCH & SPIN"},
  };
  EXPECT_EQ(spin, wheel);
  EXPECT_EQ(Ui(Run("click SpinCloseButton\nstate").at(0), true), menu);
}

TEST_F(MenuScreenTest, ATabIsWhiteAndTheOthersWearTheDisabledTint) {
  MainMenuManager& manager = *MainMenuManager::instance;
  ASSERT_EQ(manager.menuBtns.size(), 3u);
  // Going down from 2 makes each later press move the selection, so the tab just left is checked
  // for the disabled tint as well as the new one for white.
  for (int selected : {2, 1, 0}) {
    SCOPED_TRACE(selected);
    const Json state = Run("click Tab" + std::to_string(selected) + "\nstate").at(0);
    // Exactly one sound is expected on every round, so a press must not play twice and the list
    // must not carry over sounds from the round before.
    EXPECT_EQ(state["sounds"], Json::array({"Click"}));
    for (int tab = 0; tab < 3; ++tab) {
      const hive::Color expected = tab == selected ? hive::Color::white() : manager.disabledColor;
      EXPECT_EQ(manager.menuBtns[static_cast<size_t>(tab)]->color, expected) << "tab " << tab;
    }
  }
}

TEST_F(MenuScreenTest, EachSwitchStoresItsKeyAndItsKnobShowsTheState) {
  struct SwitchCase {
    const char* name;
    const char* key;
  };
  const SwitchCase kSwitches[] = {
      {"MusicToggle", "MusicState"}, {"SfxToggle", "SFXState"}, {"HapticToggle", "HapticState"}};
  Run("click SettingsButton");
  auto* settings = session_->world().FindObjectOfType<SettingsManager>();
  ASSERT_NE(settings, nullptr);
  // Pairs the switches by position: entry `i` here must describe `toggleButtons[i]`, or the knob
  // checked belongs to another switch than the one pressed.
  for (size_t i = 0; i < 3; ++i) {
    const SwitchCase& c = kSwitches[i];
    SCOPED_TRACE(c.name);
    const hive::Image& knob = *settings->toggleButtons[i].toggleBtn->GetComponent<hive::Image>();
    // With nothing stored the switches start on, so the first press turns one off and the second
    // turns it on again.
    for (const bool on : {false, true}) {
      // The wait gives the knob time to reach its end; the position check below allows only
      // rounding error, so a knob still on its way would fail.
      const Json state = Run(std::string("click ") + c.name + "\nwait 0.3\nstate").at(0);
      // The fallback of -1 tells a key that was never written from a stored 0.
      EXPECT_EQ(hive::PlayerPrefs::GetInt(c.key, -1), on ? 1 : 0);
      EXPECT_EQ(knob.spriteName, on ? "SwitchOn" : "SwitchOff");
      const float x = settings->toggleButtons[i].toggleBtn->transform().localPosition.x;
      EXPECT_FLOAT_EQ(x, on ? ToggleButtons::kOnX : ToggleButtons::kOffX);
      const std::vector<Shown> ui = Ui(state);
      EXPECT_NE(std::find(ui.begin(), ui.end(), Shown{c.name, "toggle", on ? "ON" : "OFF"}), ui.end());
    }
  }
}

// SetUp asks for these preferences after construction, when the override is in force, so they are
// in place before the game starts.
class MenuAfterMusicOffTest : public MenuScreenTest {
 protected:
  std::vector<std::pair<std::string, int>> StoredPrefs() const override { return {{"MusicState", 0}}; }
};

// A switch turned off in an earlier run shows off, and its first press turns it on.
TEST_F(MenuAfterMusicOffTest, TheMusicSwitchShowsWhatIsStored) {
  const Json opened = Run("click SettingsButton\nwait 0.1\nstate").at(0);
  const std::vector<Shown> ui = Ui(opened);
  EXPECT_NE(std::find(ui.begin(), ui.end(), Shown{"MusicToggle", "toggle", "OFF"}), ui.end());
  // A switch without a stored key still shows on, so the one stored 0 affects the music alone.
  EXPECT_NE(std::find(ui.begin(), ui.end(), Shown{"SfxToggle", "toggle", "ON"}), ui.end());
  Run("click MusicToggle\nwait 0.3");
  EXPECT_EQ(hive::PlayerPrefs::GetInt("MusicState", -1), 1);
}

TEST_F(MenuScreenTest, EachPrivacyLinkOpensThePolicyOnceAndTheNextStateHasNoLinks) {
  for (const char* script : {"click PrivacyButton", "click SettingsButton\nclick PrivacyLink"}) {
    SCOPED_TRACE(script);
    // The two states follow each other with no action between them: the first reports the link
    // exactly once, and reading it empties the list for the second.
    const std::vector<Json> states = Run(std::string(script) + "\nstate\nstate");
    EXPECT_EQ(states.at(0)["links"], Json::array({GameplayValues{}.privacyPolicyLink}));
    EXPECT_EQ(states.at(1)["links"], Json::array());
  }
}

TEST(MenuLinksTest, TheLinksAreSceneValuesAndOnlyHttpsOnesAreTaken) {
  const struct {
    const char* name;
    const char* value;
    const char* error;
  } cases[] = {
      {"privacyPolicyLink", "https://example.org/policy", ""},
      {"storeLink", "https://example.org/store", ""},
      {"privacyPolicyLink", "http://example.org/policy", "privacyPolicyLink needs an https:// link"},
      {"storeLink", "file:///etc/passwd", "storeLink needs an https:// link"},
  };
  for (const auto& c : cases) {
    // Fresh values for each case, so a link taken by one cannot pass for the result of the next.
    GameplayValues values;
    EXPECT_EQ(values.Set(c.name, c.value), c.error) << c.name << " " << c.value;
    const std::string& link = std::string(c.name) == "storeLink" ? values.storeLink : values.privacyPolicyLink;
    EXPECT_EQ(link == c.value, *c.error == '\0') << c.name << " " << c.value;
  }
}

TEST_F(MenuScreenTest, AScriptReachesTheRewardsMovesTheClockAndReadsWheelDayAndPromptInTheState) {
  Json state = State();
  EXPECT_EQ(state["daily"]["ready"], false);
  EXPECT_EQ(state["daily"]["next"], 0);
  // A braced list of pairs that each start with a string becomes a JSON object, so this compares
  // the two named fields.
  EXPECT_EQ(state["rate"], (Json{{"open", false}, {"stars", 0}}));
  EXPECT_EQ(Run("clock +24\nstate").at(0)["daily"]["ready"], true);
  state = Run("click DailyButton\nclick DailyClaimButton\nstate").at(0);
  // The first claim moves `next` from 0 to 1, pays 50 and starts a wait of 24 hours, or 86400
  // seconds.
  EXPECT_EQ(state["daily"], (Json{{"next", 1}, {"ready", false}, {"secondsLeft", 86400}}));
  EXPECT_EQ(state["cash"], 50);
  // Half an hour back would by plain subtraction leave 86400 + 1800 = 88200 seconds; the wait
  // shown is held to one day.
  EXPECT_EQ(Run("clock -0.5\nstate").at(0)["daily"]["secondsLeft"], 86400) << "no longer than a day";

  state = Run("click DailyCloseButton\nclick SpinButton\nclick SpinWheelButton\nad finish\nwait 0.2\nstate").at(0);
  EXPECT_EQ(state["wheel"]["spinning"], true);
  // A spin takes three and a half seconds, slowing to its stop.
  state = Run("wait 3\nstate").at(0);
  // About 3.2 seconds into the spin, just short of its end; the next wait brings it to about 4.7,
  // well past it.
  EXPECT_EQ(state["wheel"]["spinning"], true);
  state = Run("wait 1.5\nstate").at(0);
  EXPECT_EQ(state["wheel"], (Json{{"angle", 270}, {"stop", 135}, {"prize", 20}, {"spinning", false}}));
  // The 50 from the daily claim plus the wheel's 20; the cash carries on through the whole test.
  EXPECT_EQ(state["cash"], 70);

  state = Run("click SpinCloseButton\nclick SettingsButton\nclick RateUsButton\nclick Star2\nstate").at(0);
  // Star names count from zero, so pressing Star2 gives three stars.
  EXPECT_EQ(state["rate"], (Json{{"open", true}, {"stars", 3}}));
  // The prompt thanks the player for a moment and closes.
  state = Run("click RateOkayButton\nstate").at(0);
  // Sending the rating resets the stars at once, while the prompt stays open for its thanks.
  EXPECT_EQ(state["rate"], (Json{{"open", true}, {"stars", 0}}));
  const std::vector<Shown> thanked = Ui(state);
  EXPECT_NE(std::find(thanked.begin(), thanked.end(), Shown{"Thanks", "text", "Thank you!"}), thanked.end());
  state = Run("wait 1.5\nstate").at(0);
  EXPECT_EQ(state["rate"], (Json{{"open", false}, {"stars", 0}}));
  // Covers only the time since the previous state, that is, the wait in which the prompt closed.
  EXPECT_EQ(state["links"], Json::array());
}

}  // namespace
}  // namespace stackhive
