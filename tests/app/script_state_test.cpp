// The script's state line stays one line of JSON whatever the log quotes from a bad file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "hud/ui_manager.hpp"
#include "support/case_names.hpp"

namespace stackhive {
namespace {

// Runs a script headless on the data folder and returns the state it printed last.
nlohmann::json FinalState(const hive::TemporaryFolder& data, const std::string& text) {
  Options options;
  options.headless = true;
  options.dataDir = data.path().string();
  std::string error;
  auto session = GameSession::Start(options, error);
  EXPECT_TRUE(session) << error;
  // ASSERT can't be used in a function that returns a value, so a failed start is recorded above
  // and a null state returned here, before the session is dereferenced.
  if (!session) return {};
  std::ostringstream out;
  ScriptRunner runner(*session, out);
  std::istringstream script(text);
  const std::vector<ScriptCommand> commands = ParseScript(script, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(runner.Run(commands, std::cerr), 0);
  // The whole output is parsed as one JSON document, so the script must print its state exactly
  // once. A second state line would make the parse throw.
  return nlohmann::json::parse(out.str());
}

TEST(ScriptStateTest, ALogLineQuotingBytesThatAreNotUtf8IsDumpedWithReplacements) {
  const hive::TemporaryFolder data = hive::TemporaryFolder::Create("stackhive-state-test-");
  // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte character that the end of
  // the file cuts off. The stream is a temporary, so the file is written and closed before the
  // game starts.
  std::ofstream(data.path() / "SavedGame.json", std::ios::binary) << "{\"userName\": \"Ada\xff\xfe\xc3";
  // The wallet reads the save half a second in.
  const nlohmann::json state = FinalState(data, "wait 1\nstate\n");
  // The loop skips lines that don't match, so without this flag the test would pass if the log
  // never mentioned the file.
  bool quoted = false;
  for (const auto& line : state["log"]) {
    const std::string text = line["text"];
    if (text.find("SavedGame.json: not valid JSON") == std::string::npos) continue;
    quoted = true;
    // By default the JSON library throws when it dumps invalid UTF-8. The replacement character in
    // the text shows that the bad bytes were swapped and the state line could be printed.
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << "the bad bytes read as U+FFFD: " << text;
  }
  EXPECT_TRUE(quoted) << state.dump();
}

// Each cell and each offered stack says what its sign shows: the top run's length, none when empty.
TEST(ScriptStateTest, TheStateTellsWhatEachSignShows) {
  const hive::TemporaryFolder data = hive::TemporaryFolder::Create("stackhive-state-test-");
  const nlohmann::json state =
      FinalState(data, "wait 1.5\nstart\noffer 3 Blue Red Red Red\nplace 0 0 Green Red Red\nwait 0.1\nstate\n");
  // A failed start gives a null state, on which the loops below would check nothing.
  ASSERT_TRUE(state.is_object());
  for (const auto& cell : state["cells"]) {
    const bool placed = cell["x"] == 0 && cell["y"] == 0;
    // Tiles are written from the bottom up, so Green Red Red has a top run of two. Blue Red Red
    // Red in the offer likewise shows 3, the Blue below not being counted.
    EXPECT_EQ(cell["label"], placed ? "2" : "") << cell.dump();
  }
  bool sawOffer = false;
  for (const auto& stack : state["offer"]) {
    if (stack["slot"] != 3) continue;
    sawOffer = true;
    EXPECT_EQ(stack["label"], "3") << stack.dump();
  }
  EXPECT_TRUE(sawOffer) << state["offer"].dump();
}

TEST(ScriptStateTest, AClickPressesAButtonByItsNameAndTheStateShowsThePause) {
  const hive::TemporaryFolder data = hive::TemporaryFolder::Create("stackhive-state-test-");
  const nlohmann::json state = FinalState(data, "start\nwait 1\nclick PauseButton\nstate\n");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"], "PokerGameplay");
  EXPECT_EQ(state["timeScale"], 0.0);
  EXPECT_EQ(state["blockPicking"], true);
  // The list must match as a whole, so a second click or some other sound in it would fail.
  EXPECT_EQ(state["sounds"], nlohmann::json::array({"Click"}));
}

TEST(ScriptStateTest, TheAdsAreStartedAndHoldARewardedAdAfterAMoment) {
  const hive::TemporaryFolder data = hive::TemporaryFolder::Create("stackhive-state-test-");
  // The wait is well over the 0.2 seconds that an ad now takes to load.
  const nlohmann::json state = FinalState(data, "ads latency 0.2\nads fill on\nwait 1\nstate\n");
  const nlohmann::json& ads = state["ads"];
  EXPECT_EQ(ads["initialized"], true) << ads.dump();
  EXPECT_EQ(ads["rewarded"], "ready") << ads.dump();
  EXPECT_TRUE(ads["onScreen"].is_null()) << ads.dump();
  // Loading an ad ahead of time is not a request. The count goes up when the player asks for one,
  // as the tests below show.
  EXPECT_EQ(ads["requests"]["rewarded"], 0) << ads.dump();
}

TEST(ScriptStateTest, EndingAnAdWhenNoneIsOnScreenIsAnError) {
  Options options;
  options.headless = true;
  std::string error;
  auto session = GameSession::Start(options, error);
  ASSERT_TRUE(session) << error;
  std::ostringstream out;
  std::ostringstream err;
  ScriptRunner runner(*session, out);
  std::istringstream script("wait 1\nad close\n");
  // A command that fails while running makes Run return 2, against 0 for a script that went
  // through, and the message goes to the error stream with its line.
  EXPECT_EQ(runner.Run(ParseScript(script, error), err), 2);
  EXPECT_EQ(err.str(), "line 2: there is no ad on screen\n");
}

// A headless game that runs one script after another; each run returns the last state it printed.
class ScriptedGame {
 public:
  // The options are taken by value, so a test can set what it needs and headless is still forced
  // here.
  explicit ScriptedGame(Options options = {}) {
    options.headless = true;
    std::string error;
    session_ = GameSession::Start(options, error);
    EXPECT_TRUE(session_) << error;
    if (session_) runner_ = std::make_unique<ScriptRunner>(*session_, out_);
  }
  nlohmann::json Run(const std::string& text) {
    // After a failed start there is no runner, and each run gives a null state instead of
    // crashing.
    if (!runner_) return {};
    std::istringstream script(text);
    std::string error;
    EXPECT_EQ(runner_->Run(ParseScript(script, error), std::cerr), 0) << text;
    // Reads on from where the last run stopped, so only new lines are seen. A script that prints
    // no line returns the state of the run before it.
    for (std::string line; std::getline(out_, line);) last_ = line;
    // Reading to the end leaves the stream in a failed state, in which the runner's next output
    // would be lost.
    out_.clear();
    return nlohmann::json::parse(last_);
  }
  GameSession& session() { return *session_; }
  // The last state line as printed, in its own key order.
  nlohmann::ordered_json LastInOrder() const { return nlohmann::ordered_json::parse(last_); }

 private:
  // The runner uses the session and the stream, so it is declared after them and destroyed before
  // them.
  std::unique_ptr<GameSession> session_;
  std::stringstream out_;
  std::unique_ptr<ScriptRunner> runner_;
  std::string last_;
};

TEST(ScriptStateTest, ANewOfferIsPaidForByAnAdThatAScriptPlaysToItsEnd) {
  ScriptedGame game;
  GameSession* session = &game.session();
  auto run = [&game](const std::string& text) { return game.Run(text); };
  run("wait 1.5\nstart\nwait 1\nstate\n");
  const hive::Rect button = UiManager::instance->respawnBtn->GetComponent<hive::RectTransform>()->GetScreenRect();
  const hive::ScreenState& screen = session->world().screen();
  // Turns the button's centre from the world's pixels into the 1080 x 1920 points of a script. On
  // a screen 540 wide, a centre at x 135 becomes 135 * 1080 / 540 = 270.
  const std::string at = std::to_string(std::lround(button.center().x * 1080 / static_cast<float>(screen.width))) +
                         " " +
                         std::to_string(std::lround(button.center().y * 1920 / static_cast<float>(screen.height)));

  const nlohmann::json showing = run("press " + at + "\nrelease " + at + "\nwait 0.5\nstate\n");
  EXPECT_EQ(showing["ads"]["onScreen"], "rewarded") << showing["ads"].dump();
  EXPECT_EQ(showing["ads"]["rewarded"], "showing");
  EXPECT_EQ(showing["ads"]["requests"]["rewarded"], 1);

  const nlohmann::json paid = run("ad finish\nwait 0.1\nstate\n");
  EXPECT_TRUE(paid["ads"]["onScreen"].is_null());
  // The ad that was shown is used up, and the next one is already being fetched.
  EXPECT_EQ(paid["ads"]["rewarded"], "loading");
  EXPECT_NE(paid["analytics"].dump().find("Rewarded_Spawn_Stack"), std::string::npos) << paid["analytics"].dump();
}

// The script changes the app as the platform would, and the state line follows the ads through a
// continue: the overlay, the interstitial, the resume after it and the app-open ads after that.
TEST(ScriptStateTest, TheStateFollowsTheBannerTheInterstitialAndTheAppOpenAds) {
  const hive::TemporaryFolder data = hive::TemporaryFolder::Create("stackhive-state-test-");
  Options options;
  options.levelsFile = (data.path() / "levels.json").string();
  // The level comes from a file the test writes, one layout with no stacks set out, so a change to
  // the game's own levels doesn't touch this test.
  std::ofstream(options.levelsFile) << R"({"layouts":[{"scoreToWin":10,"startInfos":[]}]})";
  options.sets = {{"BlastObjectiveAmount", "3"}};
  ScriptedGame game(options);

  const nlohmann::json playing = game.Run("wait 1.5\nstart\nplace 0 0 Red Red Red Red\nwait 3\nstate\n");
  const nlohmann::json& ads = playing["ads"];
  std::vector<std::string> keys;
  // Plain json sorts its keys, so their printed order can only be checked on the ordered kind. The
  // value needs a name of its own, because items() refers into it and a temporary would be gone
  // before the loop ran.
  const nlohmann::ordered_json inOrder = game.LastInOrder();
  for (const auto& item : inOrder["ads"].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"initialized", "rewarded", "onScreen", "interstitial", "appOpen", "banner",
                                            "customBanner", "overlay", "requests"}));
  EXPECT_EQ(ads["banner"], nlohmann::json::parse(R"({"position":"TopCenter","showing":true,"visible":true})"));
  EXPECT_EQ(ads["customBanner"]["visible"], false);
  EXPECT_EQ(ads["interstitial"], true);
  EXPECT_EQ(ads["appOpen"], true);
  EXPECT_TRUE(ads["overlay"].is_null());

  // The overlay is up at once, while the ad comes later: the next state, 2.1 seconds on, has both
  // the ad and the changed text.
  EXPECT_EQ(game.Run("continue\nstate\n")["ads"]["overlay"], "Ad is loading. Please Wait...");
  const nlohmann::json shown = game.Run("wait 2.1\nstate\n")["ads"];
  EXPECT_EQ(shown["overlay"], "Please Wait...");
  EXPECT_EQ(shown["onScreen"], "interstitial");
  EXPECT_EQ(shown["interstitial"], true) << "held until it closes";
  // A resume straight after the interstitial closes brings no app-open ad. A second later the same
  // pause and resume does.
  EXPECT_TRUE(game.Run("ad close\napp pause\napp resume\nstate\n")["ads"]["onScreen"].is_null());
  EXPECT_EQ(game.Run("wait 1\napp pause\napp resume\nstate\n")["ads"]["onScreen"], "appOpen");
  // Here the app-open ad comes up on the move to the background, and the return to the foreground
  // adds none.
  EXPECT_EQ(game.Run("ad close\nwait 1\napp background\nstate\n")["ads"]["onScreen"], "appOpen");
  EXPECT_TRUE(game.Run("ad close\nwait 1\napp foreground\nstate\n")["ads"]["onScreen"].is_null());
}

TEST(ScriptStateTest, RespawnPressesTheNewStacksButtonWhichAsksForAnAd) {
  ScriptedGame game;
  // Does by command what the test of the paid offer does with a press at the button's centre, and
  // must lead to the same ad and the same count of one.
  const nlohmann::json ads = game.Run("wait 1.5\nstart\nwait 1\nrespawn\nwait 0.5\nstate\n")["ads"];
  EXPECT_EQ(ads["onScreen"], "rewarded") << ads.dump();
  EXPECT_EQ(ads["requests"]["rewarded"], 1);
}

struct NoVideoButton {
  const char* name;
  const char* scene;
  // Brings the button into view.
  const char* open;
  // A tap on it, which asks for a video.
  const char* tap;
  // GoogleTest finds this function through the type of its argument and prints the case by its
  // name, not as raw bytes.
  friend void PrintTo(const NoVideoButton& c, std::ostream* os) { *os << c.name; }
};

bool ListsTheNote(const nlohmann::json& state) {
  for (const auto& element : state["ui"]) {
    // Settles on the first element with this label, so one of another kind, such as a button,
    // makes the answer false.
    if (element["label"] == "No video available right now") return element["kind"] == "text";
  }
  return false;
}

class NoVideoButtonTest : public ::testing::TestWithParam<NoVideoButton> {};

// The network stops filling after the first video; the player tries again.
TEST_P(NoVideoButtonTest, AfterANoFillATapSaysThereIsNoVideoForTwoSecondsAndALaterTapFindsOne) {
  const NoVideoButton& button = GetParam();
  const hive::TemporaryFolder data = hive::TemporaryFolder::Create("stackhive-state-test-");
  Options options;
  options.scene = button.scene;
  options.levelsFile = (data.path() / "levels.json").string();
  // The level locks cell 2 6 behind an ad, which is the cell that the Watch case taps.
  std::ofstream(options.levelsFile)
      << R"({"layouts":[{"scoreToWin":100,"startInfos":[{"Coordinates":[2,6],"isLocked":true,"unlockWithAd":true}]}]})";
  ScriptedGame game(options);
  const std::string tap = std::string(button.tap) + "\n";
  // Filling is turned off before the first tap, yet that tap still gets the ad loaded earlier;
  // otherwise "ad close" would fail the run. The second after it is for the next load to come back
  // empty.
  game.Run(std::string(button.open) + "\nads fill off\n" + tap + "wait 0.5\nad close\nwait 1\nstate\n");
  const nlohmann::json refused = game.Run(tap + "wait 0.1\nstate\n");
  EXPECT_TRUE(refused["ads"]["onScreen"].is_null());
  EXPECT_TRUE(ListsTheNote(refused)) << refused["ui"].dump();
  // 0.1 + 1.8 = 1.9 seconds after the tap the note still stands, and 0.2 later, at 2.1, it is
  // gone. The waits add up over the runs, so changing one shifts the checks after it.
  EXPECT_TRUE(ListsTheNote(game.Run("wait 1.8\nstate\n")));
  EXPECT_FALSE(ListsTheNote(game.Run("wait 0.2\nstate\n")));
  // With filling back on, six seconds are enough for a new ad to be loaded without another tap.
  const nlohmann::json later = game.Run("ads fill on\nwait 6\n" + tap + "wait 0.1\nstate\n");
  EXPECT_EQ(later["ads"]["onScreen"], "rewarded");
  EXPECT_FALSE(ListsTheNote(later));
}

// Every case must leave its button within reach after `open`, since the same tap is sent three
// times without opening anything again.
INSTANTIATE_TEST_SUITE_P(
    RewardedButtons, NoVideoButtonTest,
    ::testing::Values(NoVideoButton{"NewStacks", "PokerGameplay", "wait 1.5\nstart\nwait 1", "respawn"},
                      NoVideoButton{"Hammer", "PokerGameplay", "wait 1.5\nstart\nwait 1", "hammer"},
                      NoVideoButton{"Watch", "PokerGameplay", "wait 1.5\nstart\nwait 1", "tap 2 6"},
                      NoVideoButton{"Spin", "MainMenu", "wait 1\nclick ProfileCloseButton\nclick SpinButton\nwait 0.3",
                                    "click SpinWheelButton"}),
    hive::test::PrintedName());

TEST(ScriptStateTest, TheAppIsPausedResumedOrMovedToTheBackgroundOrForegroundAndNothingElse) {
  std::string error;
  // The word after app is checked while parsing, so no game is needed. The first line is valid,
  // and the message names the second.
  std::istringstream script("app pause\napp sleep\n");
  ParseScript(script, error);
  EXPECT_EQ(error, "line 2: app is pause, resume, background or foreground, not 'sleep'");
}

}  // namespace
}  // namespace stackhive
