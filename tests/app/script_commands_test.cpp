/*
 * Checks the script language that drives the game, from its text to its effect on the board. The
 * first tests turn text into commands and look only at the parsed values or at the one error
 * message. The next ones hold the table of commands against the README and the help text. The rest
 * start a headless game, run scripts on it through a runner and read the JSON line that the state
 * command prints. A game keeps its state from one script to the next, so within a test the order
 * of the runs matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/offer_slots.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "board/grid_manager.hpp"
#include "engine/camera/camera.hpp"
#include "engine/ui/input_field.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"

namespace stackhive {
namespace {

// Wraps the text in a stream, as ParseScript reads from one. The message comes back through
// `error`, which callers pass in empty and compare with "" when the script should parse.
std::vector<ScriptCommand> Parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return ParseScript(in, error);
}

TEST(ScriptParseTest, ReadsEveryKindOfArgumentIntoValues) {
  std::string error;
  const auto commands = Parse(
      "# a comment line, then a blank one\n"
      "\n"
      "wait 1.5  # trailing comment\n"
      "drag 02 -1 4\n"
      "press 0 1920\n"
      "place 1 2 Red Blue\n"
      "screenshot out/shot.png\n"
      "state\n",
      error);
  ASSERT_EQ(error, "");
  // Eight lines give six commands: the comment line and the blank one add none.
  ASSERT_EQ(commands.size(), 6u);

  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].name, "wait");
  // std::get throws if the argument holds another type and at() throws if it is absent, so a wrong
  // parse fails the test instead of reading garbage.
  EXPECT_DOUBLE_EQ(std::get<Seconds>(commands[0].args.at(0)).value, 1.5);

  const auto& slot = std::get<OfferSlot>(commands[1].args.at(0));
  const auto& cell = std::get<BoardCell>(commands[1].args.at(1));
  EXPECT_EQ(slot.number, 2);
  // The number is used for play and the written form for messages, so the leading zero must
  // survive: "02" is slot 2 but is quoted as 02.
  EXPECT_EQ(slot.written, "02");
  EXPECT_EQ(cell.x, -1);
  EXPECT_EQ(cell.y, 4);
  // The two words of a cell become one argument, whose written form joins them with a comma. A
  // negative coordinate parses too, since whether a cell is on the board is only decided when the
  // command runs.
  EXPECT_EQ(cell.written, "-1, 4");

  // Both words make a single point. 1920 is accepted because the far edge of the screen counts as
  // part of it; 1921 is refused in the next test.
  const auto& point = std::get<ScreenPoint>(commands[2].args.at(0));
  EXPECT_FLOAT_EQ(point.at.x, 0);
  EXPECT_FLOAT_EQ(point.at.y, 1920);

  // The cell is argument 0, so the tile kinds are argument 1: however many words follow, they are
  // gathered into one list in the order written.
  EXPECT_EQ(std::get<TileKinds>(commands[3].args.at(1)).kinds,
            (std::vector<TextureEnum>{TextureEnum::Red, TextureEnum::Blue}));
  EXPECT_EQ(std::get<FilePath>(commands[4].args.at(0)).path, "out/shot.png");
  EXPECT_TRUE(commands[5].args.empty());
  EXPECT_EQ(commands[5].line, 8);
}

TEST(ScriptParseTest, BadLinesNameTheLineAndTheProblem) {
  // The cases also pin the order of the checks. The number of words comes first, then the values
  // from left to right, so "drag 4 2 y" complains of the slot and not of the y. Limits are tried
  // one step beyond: 13 tiles where 12 fit, and 87601 hours where ten years of 365 days are 87600.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"start\nfly\n", "line 2: unknown command 'fly'"},
      {"Start", "line 1: unknown command 'Start'"},
      {"wait", "line 1: expected 'wait SECONDS'"},
      {"wait 1 2", "line 1: expected 'wait SECONDS'"},
      {"start now", "line 1: expected 'start'"},
      {"place 1 2", "line 1: expected 'place X Y KIND...'"},
      {"drag 1 2", "line 1: expected 'drag SLOT X Y'"},
      {"drag 1 2 3 4", "line 1: expected 'drag SLOT X Y'"},
      {"screenshot a b", "line 1: expected 'screenshot FILE'"},
      {"wait -1", "line 1: wait needs a number of seconds, got '-1'"},
      {"wait 86401", "line 1: wait needs a number of seconds, got '86401'"},
      {"wait nan", "line 1: wait needs a number of seconds, got 'nan'"},
      {"wait inf", "line 1: wait needs a number of seconds, got 'inf'"},
      {"place 1.5 2 Red", "line 1: place needs whole-number coordinates, got '1.5'"},
      {"neighbours 1 y", "line 1: neighbours needs whole-number coordinates, got 'y'"},
      {"tap 1.0 2", "line 1: tap needs whole-number coordinates, got '1.0'"},
      {"drag 1 2 y", "line 1: drag needs whole-number coordinates, got 'y'"},
      {"place 1 2 Red Pink", "line 1: unknown tile kind 'Pink' (kinds: Red, Green, Blue, Yellow, Purple)"},
      {"offer 1 red", "line 1: unknown tile kind 'red' (kinds: Red, Green, Blue, Yellow, Purple)"},
      {"offer 0 Red", "line 1: SLOT must be 1, 2 or 3, got '0'"},
      {"drag 4 2 y", "line 1: SLOT must be 1, 2 or 3, got '4'"},
      {"drag-off x", "line 1: SLOT must be 1, 2 or 3, got 'x'"},
      {"press 1081 0", "line 1: press needs a point of the 1080 x 1920 screen, got '1081'"},
      {"move 0 1921", "line 1: move needs a point of the 1080 x 1920 screen, got '1921'"},
      {"release -1 a", "line 1: release needs a point of the 1080 x 1920 screen, got '-1'"},
      {"press 1 inf", "line 1: press needs a point of the 1080 x 1920 screen, got 'inf'"},
      {"place 0 0 Red Red Red Red Red Red Red Red Red Red Red Red Red",
       "line 1: a stack holds at most 12 tiles, not 13"},
      {"offer 2 Red Red Red Red Red Red Red Red Red Red Red Red Red", "line 1: a stack holds at most 12 tiles, not 13"},
      {"clock soon", "line 1: clock needs +HOURS or -HOURS, at most ten years, got 'soon'"},
      {"clock ++1", "line 1: clock needs +HOURS or -HOURS, at most ten years, got '++1'"},
      {"clock +87601", "line 1: clock needs +HOURS or -HOURS, at most ten years, got '+87601'"},
      {"clock", "line 1: expected 'clock +HOURS'"},
      {"ads", "line 1: expected 'ads SETTING...'"},
      {"ads fill maybe", "line 1: ads takes fill on, fill off, latency SECONDS, fail-load or fail-show"},
      {"ads fail-load now", "line 1: ads takes fill on, fill off, latency SECONDS, fail-load or fail-show"},
      {"ads latency -2", "line 1: ads latency needs a number of seconds from 0 to 60, got '-2'"},
      {"ad skip", "line 1: ad is finish or close, not 'skip'"},
      {"ad", "line 1: expected 'ad END'"},
      {"type", "line 1: expected 'type TEXT'"},
      {"type ", "line 1: expected 'type TEXT'"},
      {"key", "line 1: expected 'key NAME'"},
      {"key tab", "line 1: key is enter, backspace, space or escape, not 'tab'"},
      {"key Enter", "line 1: key is enter, backspace, space or escape, not 'Enter'"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto commands = Parse(c.script, error);
    EXPECT_EQ(error, c.error) << c.script;
    // One bad line empties the whole result, even when good lines come before it, as in
    // "start\nfly\n". A script with a mistake is therefore never run halfway.
    EXPECT_TRUE(commands.empty()) << c.script;
  }
}

// A name may hold spaces and '#', so type keeps its line as written after the one space that follows it.
TEST(ScriptParseTest, TypeTakesTheRestOfItsLineAsItStands) {
  // Exactly one space or tab after the word is dropped. In the second case the other space stays
  // in front of "two", and the one at the end stays too. The third case shows that an indent
  // before the command and the carriage return of a Windows line ending are not part of the text.
  const struct {
    const char* line;
    const char* text;
  } cases[] = {
      {"type Ann", "Ann"},
      {"type  two  spaces # and a hash ", " two  spaces # and a hash "},
      {"  type\tZoë\r", "Zoë"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The second line proves that the raw reading stops at the line's end: there a '#' starts a
    // comment again.
    const auto commands = Parse(std::string(c.line) + "\nkey enter # a comment\n", error);
    ASSERT_EQ(error, "") << c.line;
    ASSERT_EQ(commands.size(), 2u) << c.line;
    EXPECT_EQ(std::get<TypedText>(commands[0].args.at(0)).text, c.text) << c.line;
    EXPECT_EQ(std::get<KeyName>(commands[1].args.at(0)).key, hive::KeyCode::Return);
  }
}

// The lines that --help and the README's table show for every command.
class ScriptCommandDocsTest : public ::testing::Test {
 protected:
  // Rebuilds a table row as the README must have it. The comparison is by whole line, so a change
  // to a command's usage or description needs the same change in the README, down to the spaces.
  static std::string ReadmeRow(const ScriptCommandRow& row) {
    return "| `" + std::string(row.usage) + "` | " + row.about + " |";
  }
  // The rows of the table of commands under "## Scripted games".
  static std::set<std::string> ReadmeTable() {
    // If the file can't be opened the loop reads nothing and the set stays empty, which the
    // caller's first assertion reports.
    std::ifstream file(STACKHIVE_README);
    std::set<std::string> rows;
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
      // Each second-level heading opens or closes the section. A "### " heading doesn't begin with
      // "## ", so it leaves the section open.
      if (line.rfind("## ", 0) == 0) inSection = line == "## Scripted games";
      // Only rows whose first cell opens with a backtick count, which leaves out the table's
      // header and its line of dashes.
      if (inSection && line.rfind("| `", 0) == 0) rows.insert(line);
    }
    return rows;
  }
};

TEST_F(ScriptCommandDocsTest, TheReadmeTableListsExactlyTheCommands) {
  const std::set<std::string> readme = ReadmeTable();
  ASSERT_FALSE(readme.empty()) << "no table of commands under '## Scripted games' in " << STACKHIVE_README;
  std::set<std::string> expected;
  for (const ScriptCommandRow& row : ScriptCommands()) {
    expected.insert(ReadmeRow(row));
    EXPECT_TRUE(readme.count(ReadmeRow(row))) << "README.md lacks this row:\n" << ReadmeRow(row);
  }
  // The other direction: a row left behind in the README after a command is removed or reworded
  // fails here.
  for (const std::string& line : readme) {
    EXPECT_TRUE(expected.count(line)) << "README.md lists a command the game does not have:\n" << line;
  }
}

TEST_F(ScriptCommandDocsTest, HelpListsEveryCommandWithItsUsage) {
  const std::string help = Help();
  std::set<std::string_view> names;
  for (const ScriptCommandRow& row : ScriptCommands()) {
    EXPECT_TRUE(names.insert(row.name).second) << "two commands are called " << row.name;
    // The line break and indent before the usage and the space after it tie the match to a whole
    // entry at the start of a line. Without them a short usage could be found inside a longer one
    // or in running text.
    const size_t at = help.find("\n  " + std::string(row.usage) + " ");
    ASSERT_NE(at, std::string::npos) << "--help lacks " << row.usage;
    // `at` is the line break before the entry, so the line starts at `at + 1` and ends at the next
    // break. If it is the last line, find gives npos, the length becomes huge and substr stops at
    // the end of the text.
    const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find(row.about), std::string::npos) << "--help shows '" << row.usage << "' as:\n" << line;
  }
}

// A headless game with a script runner, as `--headless --script` starts one.
class ScriptedGame {
 public:
  explicit ScriptedGame(const char* scene = "") {
    Options options;
    options.headless = true;
    options.scene = scene;
    std::string error;
    session_ = GameSession::Start(options, error);
    EXPECT_TRUE(session_) << error;
    runner_ = std::make_unique<ScriptRunner>(*session_, out_);
  }

  // Runs a script that must parse; returns what the runner wrote to stderr.
  std::string Run(const std::string& script) {
    // Each script is parsed on its own, so line numbers in messages start again at 1 with every
    // call, though the game goes on from where the last script left it.
    std::string error;
    const auto commands = Parse(script, error);
    EXPECT_EQ(error, "") << script;
    std::ostringstream err;
    runner_->Run(commands, err);
    return err.str();
  }

  // The last state line printed.
  nlohmann::json LastState() {
    // The output is never emptied, so this walks through everything printed since the game began
    // and keeps the latest match. If no state was printed yet, parsing the empty text throws.
    std::istringstream lines(out_.str());
    std::string last;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("{\"t\"", 0) == 0) last = line;
    }
    return nlohmann::json::parse(last);
  }

  ScriptRunner& runner() { return *runner_; }
  hive::World& world() { return session_->world(); }

 private:
  // The runner writes to this stream and plays on the session, so it is declared after both:
  // members are destroyed in reverse order, and the runner goes first.
  std::ostringstream out_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<ScriptRunner> runner_;
};

// Gives the tiles in the order the state lists them, or an empty list if no stack is offered in
// that slot.
std::vector<std::string> OfferedTiles(const nlohmann::json& state, int slot) {
  for (const auto& stack : state["offer"]) {
    if (stack["slot"] == slot) return stack["tiles"].get<std::vector<std::string>>();
  }
  return {};
}

// A cell that the state doesn't list comes back as a null value.
nlohmann::json CellAt(const nlohmann::json& state, int x, int y) {
  for (const auto& cell : state["cells"]) {
    if (cell["x"] == x && cell["y"] == y) return cell;
  }
  return {};
}

// A script's words for the point where the world's screen shows `world`, that screen being `scale`
// times smaller than the script's.
std::string ScreenWords(hive::Vector3 world, float scale = 1) {
  // Uses the main camera, so a game must be running. On a world screen 540 wide, `scale` is 2 and
  // a point at x 270 is written as 540.000000; press, move and release accept such fractions.
  const hive::Vector3 p = hive::Camera::main()->WorldToScreenPoint(world);
  return std::to_string(p.x * scale) + " " + std::to_string(p.y * scale);
}

TEST(ScriptRunnerTest, MessagesQuoteTheScriptAsWritten) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"start\nwait 0.5\nplace 9 09 Red\n", "line 3: (9, 09) is outside the board\n"},
      {"start\ntap -0 99\n", "line 2: (-0, 99) is outside the board\n"},
      {"start\nneighbours 5 0\n", "line 2: (5, 0) is outside the board\n"},
      {"start\nwait 1.5\ndrag 002 9 9\n", "line 3: (9, 9) is outside the board\n"},
      // The slot a placed stack came from stays empty until the whole offer is used.
      {"start\nwait 1.5\ndrag 1 2 3\nwait 1\noffer 01 Red\n", "line 5: slot 01 holds no stack\n"},
      {"start\nwait 1.5\ndrag 3 2 3\nwait 1\ndrag-off 3\n", "line 5: slot 3 holds no stack\n"},
      {"screenshot shot.png\n", "line 1: screenshot needs the window; run without --headless\n"},
      {"click PlayButton\n", "line 1: there is no UI element named PlayButton in this scene\n"},
      // The HUD shows once the level starts; the pause panel once paused, and then it covers the HUD.
      {"click PauseButton\n", "line 1: PauseButton is hidden\n"},
      {"start\nclick ResumeButton\n", "line 2: ResumeButton is hidden\n"},
      {"start\nwait 1\nclick PauseButton\nclick HammerButton\n", "line 4: HammerButton is covered by PausePanel\n"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh game, as the messages depend on what has happened in it.
    ScriptedGame game;
    EXPECT_EQ(game.Run(c.script), c.error) << c.script;
  }
}

TEST(ScriptRunnerTest, OfferSetsTheTilesAndDragOffBringsTheStackBack) {
  ScriptedGame game;
  ASSERT_EQ(game.Run("start\nwait 1.5\noffer 2 Purple Yellow Yellow\ndrag-off 2\nwait 1\nstate\n"), "");
  const nlohmann::json state = game.LastState();
  EXPECT_EQ(OfferedTiles(state, 2), (std::vector<std::string>{"Purple", "Yellow", "Yellow"}));
  // The board must be empty as well: a stack that had landed on a cell would not have come back.
  for (const auto& cell : state["cells"]) EXPECT_TRUE(cell["tiles"].empty()) << cell.dump();
  // Still in its slot, it can be dragged again.
  ASSERT_EQ(game.Run("drag 2 1 1\nwait 1\nstate\n"), "");
  EXPECT_EQ(CellAt(game.LastState(), 1, 1)["record"], (nlohmann::json{"Purple", "Yellow", "Yellow"}));
}

TEST(ScriptRunnerTest, PlaceGoesThroughTheGatesAFingerWould) {
  ScriptedGame game;
  // Before the start tap a finger picks nothing up.
  ASSERT_EQ(game.Run("wait 1.5\nplace 1 1 Red\nwait 1\nstate\n"), "");
  EXPECT_TRUE(CellAt(game.LastState(), 1, 1)["tiles"].empty());
  ASSERT_EQ(game.Run("start\nwait 0.5\n"), "");
  // With a stack held by the pointer, no other can be picked.
  const PickableStack* held = StackInSlot(1);
  ASSERT_NE(held, nullptr);
  // Grips the stack a little above its position. The point is worked out from where the stack is
  // now, so it must be pressed before the stack moves.
  const std::string grip = ScreenWords(held->transform().position() + hive::Vector3(0, 0.35f, 0));
  // The place command reports no error here, as before the start tap. It acts like a finger that
  // finds nothing to pick up, so only the state shows that nothing was placed.
  ASSERT_EQ(game.Run("press " + grip + "\nplace 2 2 Red\nwait 1\nstate\n"), "");
  EXPECT_TRUE(CellAt(game.LastState(), 2, 2)["tiles"].empty());
  // Letting go near the bottom right corner ends the hold, and after a second the same cell takes
  // a stack. Twelve tiles is the most the parser lets through, and all of them must arrive.
  ASSERT_EQ(game.Run("release 1000 1880\nwait 1\nplace 2 2 Red Red Red Red Red Red Red Red Red Red Red Red\n"
                     "wait 0.2\nstate\n"),
            "");
  EXPECT_EQ(CellAt(game.LastState(), 2, 2)["tiles"].size(), 12u);
}

TEST(ScriptRunnerTest, PressMoveAndReleaseCarryAStackAsAFingerWould) {
  // A script's points are on the 1080 x 1920 screen, also where the world's is smaller, as a window's may be.
  for (const int width : {1080, 540}) {
    ScriptedGame game;
    // For 540 the height is 540 * 16 / 9 = 960 and the scale 1080 / 540 = 2; for 1080 they are
    // 1920 and 1. The screen must be set before any point is worked out, since ScreenWords
    // projects onto it.
    game.world().screen().width = width;
    game.world().screen().height = width * 16 / 9;
    const float scale = 1080.0f / static_cast<float>(width);
    ASSERT_EQ(game.Run("start\nwait 1.5\noffer 1 Blue Blue\n"), "");
    const PickableStack* stack = StackInSlot(1);
    ASSERT_NE(stack, nullptr);
    const std::string grip = ScreenWords(stack->transform().position() + hive::Vector3(0, 0.35f, 0), scale);
    // The finger goes a little below the cell, to carry the stack over it.
    const std::string cell =
        ScreenWords(stack->GetComponent<StackFollower>()->FingerSpot(GridManager::CellPosition(2, 3)), scale);
    ASSERT_EQ(game.Run("press " + grip + "\nmove " + grip + "\nmove " + cell + "\nmove " + cell + "\nrelease " + cell +
                       "\nwait 1\nstate\n"),
              "");
    EXPECT_EQ(CellAt(game.LastState(), 2, 3)["record"], (nlohmann::json{"Blue", "Blue"})) << width;
  }
}

// The hammer's rewarded ad takes the screen: the pointer goes to its card, whose close button (top right)
// ends it unpaid, and a stack cannot be set down through it.
TEST(ScriptRunnerTest, AnAdOnScreenTakesThePointerUntilItsCloseButtonIsPressed) {
  ScriptedGame game;
  ASSERT_EQ(game.Run("wait 1.5\nstart\nwait 1\nhammer\nwait 0.5\n"), "");
  // The place command is refused with a message, while the drag below runs without one: it only
  // moves the pointer, and the ad swallows that.
  EXPECT_EQ(game.Run("wait 0.1\nplace 2 2 Red\n"),
            "line 2: an ad is on screen; end it first (ad finish or ad close)\n");
  ASSERT_EQ(game.Run("drag 1 2 3\nwait 1\nstate\n"), "");
  nlohmann::json state = game.LastState();
  EXPECT_EQ(state["ads"]["onScreen"], "rewarded");
  EXPECT_TRUE(CellAt(state, 2, 3)["tiles"].empty()) << "the drag went to the card";
  // Script points count y from the bottom, so 980 1820 lies 100 from the right edge and 100 below
  // the top.
  ASSERT_EQ(game.Run("press 980 1820\nrelease 980 1820\nwait 0.5\nstate\n"), "");
  state = game.LastState();
  EXPECT_TRUE(state["ads"]["onScreen"].is_null());
  EXPECT_FALSE(state["hammerMode"]) << "closed early, the ad pays nothing";
  // The same drag as before now lands, so it was the ad that stopped it and not the cell or the
  // slot.
  ASSERT_EQ(game.Run("drag 1 2 3\nwait 1\nstate\n"), "");
  EXPECT_FALSE(CellAt(game.LastState(), 2, 3)["tiles"].empty());
}

// Typing goes to the focused field only, a long text over several frames without a character cut in
// two; backspace erases a character, space types one, enter ends the typing.
TEST(ScriptRunnerTest, TypeAndKeyEditTheFocusedTextField) {
  ScriptedGame game("MainMenu");
  EXPECT_EQ(game.Run("type Ann\n"), "line 1: type needs a focused text field; click one first\n");
  ASSERT_EQ(game.Run("wait 0.5\nclick NameField\ntype Ann Lee\nkey backspace\nkey space\ntype Z\n"), "");
  const hive::InputField* field = game.world().FindObjectOfType<hive::InputField>();
  // Backspace takes the last e of "Ann Lee", the space key adds a space and Z follows, which makes
  // 8 characters.
  EXPECT_EQ(field->text, "Ann Le Z");
  std::string bees;
  // One bee is a single character of four bytes in UTF-8, so a cut by bytes would show up as a
  // broken one.
  for (int i = 0; i < 20; ++i) bees += "\xF0\x9F\x90\x9D";
  ASSERT_EQ(game.Run("type " + bees + "\n"), "");
  // The field stops at 16 characters: 8 are there already, so 8 of the 20 bees fit, which is 8 * 4
  // = 32 bytes.
  EXPECT_EQ(field->text, "Ann Le Z" + bees.substr(0, 8 * 4));
  ASSERT_EQ(game.Run("key enter\n"), "");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(game.Run("type more\n"), "line 1: type needs a focused text field; click one first\n");
}

TEST(ScriptRunnerTest, CommandsPutTogetherByHandMustFitTheirHandler) {
  ScriptedGame game;
  // Execute takes a command without the parser's checks, so it has to check the name and the
  // arguments itself. It returns the bare message; the "line N:" in front is seen only when a
  // whole script is run.
  EXPECT_EQ(game.runner().Execute({0, "fly", {}}), "unknown command 'fly'");
  // One argument of the wrong type, where drag needs a slot and a cell, gives the usage message
  // and not an exception.
  EXPECT_EQ(game.runner().Execute({0, "drag", {Seconds{1}}}), "expected 'drag SLOT X Y'");
  EXPECT_EQ(game.runner().Execute({0, "wait", {}}), "expected 'wait SECONDS'");
  const double before = game.world().clock().time;
  EXPECT_EQ(game.runner().Execute({0, "wait", {Seconds{0.5}}}), "");
  // Waiting moves the world's clock on by the time asked for, to within a millisecond.
  EXPECT_NEAR(game.world().clock().time - before, 0.5, 1e-3);
}

}  // namespace
}  // namespace stackhive
