/*
 * Plays a parsed script against the running game. Run hands each command to Execute, which finds
 * its table row, checks the values and calls the handler; a handler returns what went wrong, or an
 * empty string, and the first problem ends the run. Pointer handlers put input into the world and
 * then step frames through StepFrame, which also watches any newly arrived managers for events,
 * while Place and Offer change the offered stacks directly. State gathers the scene into one JSON
 * line and takes the events, log lines, sounds and analytics recorded since the last one.
 */
#include "app/script_runner.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/offer_slots.hpp"
#include "app/script_ads.hpp"
#include "app/script_command_row.hpp"
#include "app/script_rewards.hpp"
#include "app/script_ui.hpp"
#include "board/grid_manager.hpp"
#include "board/info_manager.hpp"
#include "engine/bounded_record.hpp"
#include "engine/camera/camera.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/local_analytics.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"
#include "game/game_starter.hpp"
#include "hud/board_signs.hpp"
#include "hud/economy_system.hpp"
#include "hud/ui_manager.hpp"
#include "merge/cell_controller.hpp"
#include "persist/save_data.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"
#include "stacks/stack_handover.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

using Json = nlohmann::ordered_json;

// Leaves `screen` as it was and returns false when there is no main camera, so a caller must test
// the result or already know that a camera exists.
bool ScreenPointOf(hive::Vector3 world, hive::Vector2& screen) {
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return false;
  const hive::Vector3 p = camera->WorldToScreenPoint(world);
  screen = {p.x, p.y};
  return true;
}

// A script's point of the 1080 x 1920 screen, on the screen the world has (a window's may be smaller).
hive::Vector2 OnScreen(const ScreenPoint& point) {
  // On a 540 x 960 screen the script's point (540, 960) becomes (270, 480). The two axes scale
  // separately, so a screen of another shape still maps corner to corner.
  const hive::ScreenState& screen = hive::World::current().screen();
  return {point.at.x * static_cast<float>(screen.width) / 1080.0f,
          point.at.y * static_cast<float>(screen.height) / 1920.0f};
}

// Null when the scene has no grid as well as when the grid gives no record for the cell. Handlers
// report both as a cell outside the board, and a result that is not null also proves that
// GridManager::instance is set.
CellData* RecordAt(const BoardCell& cell) {
  GridManager* grid = GridManager::instance.get();
  return grid != nullptr ? grid->RecordAt({static_cast<float>(cell.x), static_cast<float>(cell.y)}) : nullptr;
}

// Quotes the coordinates from `written`, so the cell 9 9 reads "(9, 9) is outside the board".
std::string OutsideTheBoard(const BoardCell& cell) { return "(" + cell.written + ") is outside the board"; }

// Starts from an explicit array because a default Json is null: an empty stack must print as []
// and not as null.
Json Kinds(const std::vector<TextureEnum>& kinds) {
  Json list = Json::array();
  for (TextureEnum k : kinds) list.push_back(std::string(ToString(k)));
  return list;
}

}  // namespace

// A new command is a row here and its handler; tests hold the README's table and --help to these rows.
std::span<const ScriptCommandRow> ScriptCommands() {
  using R = ScriptRunner;
  // Static, because the returned span only points at the rows. Each name is the usage up to its
  // first space, and the word counts come from the handler's parameters: `place` takes two words
  // for the cell and at least one kind, so its minimum is 3 and its maximum -1, while `drag` takes
  // exactly 1 + 2 = 3.
  static const ScriptCommandRow rows[] = {
      Row<&R::Wait>("wait SECONDS", "advance the virtual clock"),
      Row<&R::Start>("start", "tap the start surface"),
      Row<&R::Place>("place X Y KIND...",
                     "drop a stack of those tiles on cell (X, Y) as a finger would; a hole, locked or occupied "
                     "cell takes nothing, and nothing is dropped before the level starts or while a stack is held"),
      Row<&R::Continue>("continue", "tap the success panel's continue button"),
      Row<&R::Restart>("restart", "tap the fail panel's restart button"),
      Row<&R::Neighbours>("neighbours X Y", "print the cell's usable neighbours, clockwise from the top"),
      Row<&R::PrintState>("state",
                          "print one JSON line: the scene and its time scale, the level, the cells, the offer, the UI "
                          "a player can read or press, and the events, log lines, sounds, analytics events and "
                          "links opened since the last state"),
      Row<&R::Offer>("offer SLOT KIND...", "give the stack offered in SLOT those tiles instead of its own"),
      Row<&R::Drag>("drag SLOT X Y", "carry the stack offered in SLOT onto cell (X, Y) with the pointer and let go"),
      Row<&R::DragOff>("drag-off SLOT",
                       "carry the stack offered in SLOT away from the board and let go, so that it goes back"),
      Row<&R::Press>("press SX SY", "put the pointer down at screen point (SX, SY) and step a frame"),
      Row<&R::Move>("move SX SY", "move the pointer to screen point (SX, SY) and step a frame"),
      Row<&R::Release>("release SX SY", "lift the pointer at screen point (SX, SY) and step a frame"),
      Row<&R::Tap>("tap X Y",
                   "tap cell (X, Y) where the camera shows it: an ad-locked cell asks for its ad, and in hammer "
                   "mode a cell with tiles is struck"),
      Row<&R::Hammer>("hammer", "press the hammer button, which asks for a rewarded ad"),
      Row<&R::Respawn>("respawn", "press the NEW STACKS button, which asks for a rewarded ad"),
      Row<&R::Click>("click NAME",
                     "press and release the pointer on the middle of the visible UI element of that object name, "
                     "such as PauseButton, ResumeButton, HomeButton, RestartButton or PlayButton; one that is "
                     "missing, hidden, switched off or covered is an error"),
      Row<&R::Type>("type TEXT",
                    "type TEXT into the focused text field, such as NameField after a click on it: the rest of the "
                    "line as it stands, spaces and # included; with no field focused it is an error"),
      Row<&R::PressKey>("key NAME",
                        "press and release a key: enter (ends the typing), backspace (erases the last character), "
                        "space or escape"),
      Row<&R::ShiftClock>("clock +HOURS",
                          "move the time of day that the daily rewards go by HOURS forwards (or, as -HOURS, "
                          "backwards), as a player setting the device's clock would"),
      Row<&R::SaveScreenshot>("screenshot FILE", "save the current frame as a PNG (window only)"),
      Row<&R::ChangeAds>("ads SETTING...",
                         "change the house ad network: fill on or fill off (whether a load finds an ad), latency "
                         "SECONDS (how long each load takes), fail-load (the next load fails) or fail-show (the next "
                         "ad fails to open)"),
      Row<&R::EndAd>("ad END",
                     "end the ad on screen: finish plays it to its end and closes it, so a rewarded ad "
                     "pays; close closes it at once and nothing is earned"),
      Row<&R::ChangeApp>("app STATE",
                         "what the platform does to the app: pause or resume (the app's pause callback), "
                         "background or foreground (the ad network's app-state notice)"),
  };
  return rows;
}

// What happened since the last state line, gathered from the level's events. Its
// handlers go with it, so a runner that ends before the game leaves none behind.
struct ScriptRunner::Hooks : hive::Object {
  // These three remember which manager instances are already watched. HookEvents compares them
  // with the current instances to notice a new one.
  hive::Ref<GameManager> game;
  hive::Ref<CanvasManager> panels;
  hive::Ref<InputManager> input;
  // Names of the events in the order they were raised, emptied into the state line by TakeNew.
  hive::BoundedRecord<std::string> events;
};

// hooks_ has to exist before the body runs, since StepFrame goes on to HookEvents, which
// dereferences it.
ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out)
    : session_(session), out_(out), hooks_(std::make_unique<Hooks>()) {
  // The scene's first frame builds the board, so the first state shows it.
  StepFrame();
}

// Defined here, where Hooks is a complete type, because destroying the pointer to it needs the
// full definition.
ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& err) {
  for (const ScriptCommand& c : commands) {
    if (std::string problem = Execute(c); !problem.empty()) {
      err << "line " << c.line << ": " << problem << "\n";
      return 2;
    }
  }
  return 0;
}

std::string ScriptRunner::Execute(const ScriptCommand& c) {
  const ScriptCommandRow* row = FindScriptCommand(c.name);
  if (row == nullptr) return "unknown command '" + c.name + "'";
  // Commands can be built without ParseScript. The row's `run` indexes the values and takes each
  // by its type without checking the count, so a wrong list has to be turned away here.
  if (!row->fits(c.args)) return "expected '" + std::string(row->usage) + "'";
  return row->run(*this, c.args);
}

// The one place where the runner moves time on. Hooks are renewed after the host's frame, so a
// manager created during that frame is watched from then on, and afterFrame comes last and sees
// the finished frame.
void ScriptRunner::StepFrame() {
  session_.host().StepFrame();
  HookEvents();
  if (afterFrame) afterFrame();
}

// Turns a duration into whole frames of the host's step: at 1/60 s, half a second is about 30
// frames. A count of zero steps nothing.
void ScriptRunner::Advance(double seconds) {
  for (int64_t frame = hive::HeadlessHost::StepsFor(seconds, session_.host().step()); frame > 0; --frame) StepFrame();
}

// Runs after each frame but adds watches only when an instance differs from the remembered one.
// Without that comparison each frame would add another set and an event would be recorded many
// times. A missing manager is passed over until a new one appears.
void ScriptRunner::HookEvents() {
  Hooks& h = *hooks_;
  if (GameManager::instance && h.game.get() != GameManager::instance.get()) {
    h.game = GameManager::instance;
    GameManager& g = *h.game;
    // Watching rather than handling: an event a handler raises comes after the one that caused it.
    auto add = [&h](hive::Event<>& e, const char* name) { e.Watch(h, [&h, name] { h.events.Add(name); }); };
    add(g.LevelStartedEvent, "LevelStartedEvent");
    add(g.LevelEndedEvent, "LevelEndedEvent");
    add(g.LevelSuccessEvent, "LevelSuccessEvent");
    add(g.LevelFailedEvent, "LevelFailedEvent");
    add(g.LevelAboutToChangeEvent, "LevelAboutToChangeEvent");
  }
  if (InputManager::instance && h.input.get() != InputManager::instance.get()) {
    h.input = InputManager::instance;
    // Only the event's name is kept, so the record never holds on to the stack.
    h.input->StackPlacedOnGridEvent.Watch(h, [&h](PickableStack*) { h.events.Add("StackPlacedOnGridEvent"); });
  }
  if (CanvasManager::instance && h.panels.get() != CanvasManager::instance.get()) {
    h.panels = CanvasManager::instance;
    // The new total goes into the entry, as in "ScoreUpdatedEvent 40".
    h.panels->ScoreUpdatedEvent.Watch(h,
                                      [&h](int total) { h.events.Add("ScoreUpdatedEvent " + std::to_string(total)); });
  }
}

// Press and release each get a frame of their own, so the game sees the pointer down before it
// sees it go up. The result is always empty, which lets callers return it directly; it says that
// the tap was sent, not that anything responded.
std::string ScriptRunner::TapAt(hive::Vector2 screen) {
  hive::InputState& input = session_.world().input();
  input.PressPointer(screen);
  StepFrame();
  input.ReleasePointer(screen);
  StepFrame();
  return {};
}

// True picks the success panel's button, false the fail panel's. The tap lands on the middle of
// the button's rectangle and takes the same path as a player's pointer, so the button itself
// decides what happens.
std::string ScriptRunner::TapButton(bool continueButton) {
  if (!CanvasManager::instance) return "there are no result panels in this scene";
  hive::CanvasGroup* panel =
      (continueButton ? CanvasManager::instance->successCanvasGroup : CanvasManager::instance->failCanvasGroup).get();
  hive::Button* button = panel != nullptr ? panel->GetComponentInChildren<hive::Button>(true) : nullptr;
  auto* rect = button != nullptr ? button->GetComponent<hive::RectTransform>() : nullptr;
  if (rect == nullptr) return std::string("there is no ") + (continueButton ? "continue" : "restart") + " button";
  return TapAt(rect->GetScreenRect().center());
}

// Finds the point where a drag takes hold of the stack: 0.35 units above its position, as the
// camera shows it. `grip` is set only when the returned problem is empty.
std::string ScriptRunner::GripInSlot(const OfferSlot& slot, hive::Vector2& grip) {
  PickableStack* stack = StackInSlot(slot.number);
  if (stack == nullptr) return "slot " + slot.written + " holds no stack";
  if (!ScreenPointOf(stack->transform().position() + hive::Vector3(0, 0.35f, 0), grip)) {
    return "there is no camera to drag through";
  }
  return {};
}

// Takes ten frames: one for the press, eight for the moves and one for the release.
void ScriptRunner::DragPointer(hive::Vector2 from, hive::Vector2 to) {
  hive::InputState& input = session_.world().input();
  input.PressPointer(from);
  StepFrame();
  constexpr int kSteps = 8;
  for (int k = 1; k <= kSteps; ++k) {
    // k runs from 1 to 8, so the first move already leaves `from` and the last lands on `to`. From
    // x = 200 to x = 1000 the pointer visits 300, 400 and so on up to 1000. The cast matters: in
    // whole numbers the fraction would be 0 until the last step.
    const float f = static_cast<float>(k) / kSteps;
    input.MovePointer(from + (to - from) * f);
    StepFrame();
  }
  input.ReleasePointer(to);
  StepFrame();
}

std::string ScriptRunner::Wait(const Seconds& seconds) {
  Advance(seconds.value);
  return {};
}

std::string ScriptRunner::Start() {
  GameStarter* starter = session_.world().FindObjectOfType<GameStarter>();
  auto* rect = starter != nullptr ? starter->GetComponent<hive::RectTransform>() : nullptr;
  if (rect == nullptr) return "there is no start surface in this scene";
  return TapAt(rect->GetScreenRect().center());
}

// The member pointer says which button of the HUD to press, so Hammer and Respawn share the lookup
// and the error. The HUD is tested before the member is read through it.
std::string ScriptRunner::TapHudButton(hive::Ref<hive::Button> UiManager::*button, const char* what) {
  UiManager* hud = UiManager::instance.get();
  auto* rect = hud != nullptr && (hud->*button) ? (hud->*button)->GetComponent<hive::RectTransform>() : nullptr;
  if (rect == nullptr) return std::string("there is no ") + what + " button in this scene";
  return TapAt(rect->GetScreenRect().center());
}

std::string ScriptRunner::Hammer() { return TapHudButton(&UiManager::hammerBtn, "hammer"); }

std::string ScriptRunner::Respawn() { return TapHudButton(&UiManager::respawnBtn, "NEW STACKS"); }

// Skips the pointer and drops the stack directly. An ad on screen, a cell outside the board or an
// empty offer is an error that ends the script, while a cell that takes nothing, or a moment when
// no stack can be picked, counts as success and changes nothing. No frame is stepped here; time
// moves on with a later command such as `wait`.
std::string ScriptRunner::Place(const BoardCell& at, const TileKinds& tiles) {
  // A finger could not reach the board through an ad's card.
  if (const hive::IAdNetwork* ads = session_.world().services().ads.get(); ads != nullptr && ads->onScreen()) {
    return "an ad is on screen; end it first (ad finish or ad close)";
  }
  CellData* r = RecordAt(at);
  if (r == nullptr) return OutsideTheBoard(at);
  CellController* cell = r->CellObject ? r->CellObject->GetComponent<CellController>() : nullptr;
  // A hole, a locked or an occupied cell takes nothing, as a dropped stack would glide back; before the
  // level starts, or while another stack is held, a finger could not pick one up.
  if (cell == nullptr || !CanTakeStack(*cell)) return {};
  // Tested before an offered stack is looked up, so a refused pick leaves the offer's tiles as
  // they were.
  if (!InputManager::instance || !InputManager::instance->CanPick()) return {};
  PickableStack* stack = nullptr;
  // Takes the first slot that still has a stack: with slot 1 used up, slot 2 supplies it.
  for (int slot = 1; slot <= StackSpawner::_count && stack == nullptr; ++slot) stack = StackInSlot(slot);
  if (stack == nullptr) return "there is no offered stack to place";
  // The tiles are swapped before the drop, so the cell receives the script's kinds and not those
  // that were dealt.
  stack->ReplaceTiles(tiles.kinds);
  stack->DropOn(*cell);
  return {};
}

std::string ScriptRunner::Continue() { return TapButton(true); }

std::string ScriptRunner::Restart() { return TapButton(false); }

std::string ScriptRunner::Neighbours(const BoardCell& cell) {
  // Besides catching a bad cell, this guards the use of GridManager::instance below, which is not
  // tested again.
  if (RecordAt(cell) == nullptr) return OutsideTheBoard(cell);
  Json list = Json::array();
  const hive::Vector2 at(static_cast<float>(cell.x), static_cast<float>(cell.y));
  for (hive::Vector2 n : GridManager::instance->GetNeighboursCoordinates(at)) {
    // As `list` is an array, each pair is added as one element, giving a line such as
    // {"neighbours":[[2,3],[3,2]]}.
    list.push_back({static_cast<int>(n.x), static_cast<int>(n.y)});
  }
  out_ << Json{{"neighbours", list}}.dump() << "\n";
  return {};
}

std::string ScriptRunner::PrintState() {
  out_ << State() << "\n";
  return {};
}

// Changes the tiles in place and steps no frame, so a `state` right after it already lists the new
// kinds at the same time `t`.
std::string ScriptRunner::Offer(const OfferSlot& slot, const TileKinds& tiles) {
  PickableStack* stack = StackInSlot(slot.number);
  if (stack == nullptr) return "slot " + slot.written + " holds no stack";
  stack->ReplaceTiles(tiles.kinds);
  return {};
}

// The slot, the camera and the cell are all checked before the pointer goes down, so a failed drag
// leaves no half-finished press behind.
std::string ScriptRunner::Drag(const OfferSlot& slot, const BoardCell& cell) {
  hive::Vector2 from;
  if (std::string problem = GripInSlot(slot, from); !problem.empty()) return problem;
  if (RecordAt(cell) == nullptr) return OutsideTheBoard(cell);
  // The finger goes where it carries the stack over the cell, a little below it.
  const auto* carrier = StackInSlot(slot.number)->GetComponent<StackFollower>();
  const hive::Vector3 spot = GridManager::CellPosition(cell.x, cell.y);
  hive::Vector2 to;
  // PointerFor fills `to` when it succeeds; otherwise the finger goes to the cell itself. The
  // result of ScreenPointOf can be ignored because GripInSlot has just found a camera and no frame
  // has run since.
  if (carrier == nullptr || !carrier->PointerFor(spot, to)) ScreenPointOf(spot, to);
  DragPointer(from, to);
  return {};
}

// Uses the same press, moves and release as Drag, but ends away from the cells, so the game's own
// handling of a missed drop is what runs.
std::string ScriptRunner::DragOff(const OfferSlot& slot) {
  hive::Vector2 from;
  if (std::string problem = GripInSlot(slot, from); !problem.empty()) return problem;
  // Well away from the board, near the top corner of the screen.
  DragPointer(from, {1000, 1880});
  return {};
}

// The pointer stays down after this command, so a script can spell out a drag over several lines
// with `move` and `release`, one frame each.
std::string ScriptRunner::Press(const ScreenPoint& point) {
  session_.world().input().PressPointer(OnScreen(point));
  StepFrame();
  return {};
}

std::string ScriptRunner::Move(const ScreenPoint& point) {
  session_.world().input().MovePointer(OnScreen(point));
  StepFrame();
  return {};
}

std::string ScriptRunner::Release(const ScreenPoint& point) {
  session_.world().input().ReleasePointer(OnScreen(point));
  StepFrame();
  return {};
}

// The point comes from the camera and is used as it is; only points written in a script go through
// OnScreen.
std::string ScriptRunner::Tap(const BoardCell& cell) {
  if (RecordAt(cell) == nullptr) return OutsideTheBoard(cell);
  hive::Vector2 screen;
  if (!ScreenPointOf(GridManager::CellPosition(cell.x, cell.y), screen)) return "there is no camera to tap through";
  return TapAt(screen);
}

// The callback's text is returned as the command's problem, so it must be empty when the picture
// was saved.
std::string ScriptRunner::SaveScreenshot(const FilePath& file) {
  if (!screenshot) return "screenshot needs the window; run without --headless";
  return screenshot(file.path);
}

// Reading the state also uses it up: the events, log, sounds and analytics come from TakeNew, so a
// second call straight after shows those lists without the entries already taken. A manager the
// scene lacks gives a plain value such as false, 0 or an empty list, so the line can be printed in
// any scene.
std::string ScriptRunner::State() {
  hive::World& world = session_.world();
  Json level;
  GameManager* game = GameManager::instance.get();
  const int stage = game != nullptr ? game->StageOnBoard() : GameManager::GetTotalStagePlayed();
  const int layouts = InfoManager::instance ? static_cast<int>(InfoManager::instance->currentGridInfo.size()) : 0;
  level["active"] = game != nullptr && game->isLevelActive;
  level["successful"] = game != nullptr && game->isLevelSuccessful;
  level["stage"] = stage;
  // The index is worked out only when there is at least one layout; otherwise it reads 0.
  level["layout"] = layouts > 0 ? InfoManager::LayoutIndexFor(stage, layouts) : 0;
  level["target"] = game != nullptr ? game->MaxTargetScore : 0;
  level["score"] = CanvasManager::instance ? CanvasManager::instance->currentScore : 0;

  Json cells = Json::array();
  if (GridManager* grid = GridManager::instance.get()) {
    for (const auto& column : grid->GridPlan) {
      for (const CellData& r : column) {
        // A record without a cell object still gets its entry, with the flags false and no tiles.
        const CellController* cell = r.CellObject ? r.CellObject->GetComponent<CellController>() : nullptr;
        Json j;
        j["x"] = r.PosX;
        j["y"] = r.PosY;
        j["open"] = r.isOpen;
        j["locked"] = cell != nullptr && cell->isLocked;
        j["adLock"] = cell != nullptr && cell->lockedWithAd;
        // The controller's score comes first, and the record's is used only where there is no
        // controller.
        j["scoreToUnlock"] = cell != nullptr ? cell->scoreToUnlock : r.scoreToUnlock;
        j["occupied"] = cell != nullptr && cell->isOccupied;
        j["busy"] = cell != nullptr && cell->IsAction;
        std::vector<TextureEnum> tiles;
        if (cell != nullptr) {
          for (const HexagonController* h : cell->hexagons) tiles.push_back(h->texture);
        }
        // "tiles" lists the hexagons on the cell and "record" what the grid's data holds for it,
        // so a script can compare the two.
        j["tiles"] = Kinds(tiles);
        j["record"] = Kinds(r.CellContentList);
        // What the sign over the cell shows: its run's length, or the score a lock opens at.
        j["label"] = cell != nullptr && BoardSigns::instance ? BoardSigns::instance->LabelOn(*cell) : "";
        cells.push_back(std::move(j));
      }
    }
  }

  Json log = Json::array();
  for (const hive::LogEntry& e : world.log().TakeNew()) {
    log.push_back({{"level", hive::ToString(e.level)}, {"text", e.text}});
  }
  Json sounds = Json::array();
  // With another audio service the cast gives null and the list stays empty.
  if (auto* audio = dynamic_cast<hive::RecordingAudio*>(world.services().audio.get())) {
    for (const auto& play : audio->TakeNew()) {
      // TakeNew has already taken the plays skipped here, so muted sounds and those that are not
      // one-shots do not turn up in a later state either.
      if (play.kind == hive::AudioPlayKind::OneShot && !play.muted) sounds.push_back(play.clip);
    }
  }
  Json analytics = Json::array();
  if (auto* events = dynamic_cast<hive::LocalAnalytics*>(world.services().analytics.get())) {
    for (const auto& e : events->TakeNew()) analytics.push_back(e.name);
  }

  Json offer = Json::array();
  if (StackSpawner* spawner = StackSpawner::instance.get()) {
    for (auto& stack : spawner->stacks) {
      // Entries whose stack is gone are left out, so a reader should go by "slot" and not by the
      // position in the list. A carried stack still has its slot, and 0 means that it matches
      // none.
      if (!stack) continue;
      std::vector<TextureEnum> kinds;
      for (const HexagonController* h : stack->CurrentTiles()) kinds.push_back(h->texture);
      const std::string label = BoardSigns::instance ? BoardSigns::instance->LabelOnOffer(*stack) : "";
      offer.push_back(
          {{"slot", SlotOf(*stack)}, {"tiles", Kinds(kinds)}, {"picked", stack->IsPicked}, {"label", label}});
    }
  }

  Json state;
  // Rounded to four decimals to keep floating-point noise out of the line: 61 frames of 1/60 s
  // print as 1.0167. The keys print in the order they are assigned from here on.
  state["t"] = std::round(world.clock().time * 10000.0) / 10000.0;
  state["scene"] = world.scenes().active().name;
  state["timeScale"] = world.clock().timeScale;
  state["level"] = level;
  state["cells"] = cells;
  state["offer"] = offer;
  bool hammerMode = false;
  if (GridManager* grid = GridManager::instance.get()) {
    // Hammer mode is read from the cells: one that can be hammered is enough.
    for (const auto& cell : grid->cells) hammerMode = hammerMode || (cell && cell->canHammer);
  }
  state["hammerMode"] = hammerMode;
  state["blockPicking"] = InputManager::instance && InputManager::instance->blockPicking;
  state["events"] = hooks_->events.TakeNew();
  state["log"] = log;
  state["sounds"] = sounds;
  state["analytics"] = analytics;
  // Without an economy system in the scene, the saved amount is shown.
  state["cash"] = EconomySystem::instance ? EconomySystem::instance->cash : SaveData::Instance().cash;
  state["ads"] = AdsState(world);
  state["links"] = LinksState(world);
  AddRewardsState(state);
  state["ui"] = UiState(world);
  // A log line can quote a bad file's bytes, which need not be UTF-8.
  return state.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace stackhive
