#include "app/script_runner.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "board/grid_manager.hpp"
#include "board/info_manager.hpp"
#include "engine/services/local_analytics.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"
#include "game/game_starter.hpp"
#include "hud/economy_system.hpp"
#include "merge/cell_controller.hpp"
#include "persist/save_data.hpp"
#include "engine/camera/camera.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_handover.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

using Json = nlohmann::ordered_json;

struct Shape {
  const char* name;
  int minArgs;
  int maxArgs;  // -1: any number
  const char* usage;
};

constexpr Shape kCommands[] = {
    {"wait", 1, 1, "wait SECONDS"},
    {"start", 0, 0, "start"},
    {"place", 3, -1, "place X Y KIND..."},
    {"continue", 0, 0, "continue"},
    {"restart", 0, 0, "restart"},
    {"neighbours", 2, 2, "neighbours X Y"},
    {"state", 0, 0, "state"},
    {"offer", 2, -1, "offer SLOT KIND..."},
    {"drag", 3, 3, "drag SLOT X Y"},
    {"drag-off", 1, 1, "drag-off SLOT"},
    {"press", 2, 2, "press SX SY"},
    {"move", 2, 2, "move SX SY"},
    {"release", 2, 2, "release SX SY"},
    {"tap", 2, 2, "tap X Y"},
    {"screenshot", 1, 1, "screenshot FILE"},
};

bool ParseScreen(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseSeconds(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out <= 24 * 3600;
}

std::string CheckKinds(const ScriptCommand& c, size_t from) {
  for (size_t i = from; i < c.args.size(); ++i) {
    if (!TileKindFromString(c.args[i])) {
      return "unknown tile kind '" + c.args[i] + "' (kinds: Red, Green, Blue, Yellow, Purple)";
    }
  }
  return {};
}

std::string CheckArgs(const ScriptCommand& c) {
  if (c.name == "offer" || c.name == "drag" || c.name == "drag-off") {
    int slot = 0;
    if (!ParseInt(c.args[0], slot) || slot < 1 || slot > 3) return "SLOT must be 1, 2 or 3, got '" + c.args[0] + "'";
    if (c.name == "offer") return CheckKinds(c, 1);
    if (c.name == "drag") {
      int v = 0;
      for (size_t i = 1; i < 3; ++i) {
        if (!ParseInt(c.args[i], v)) return "drag needs whole-number coordinates, got '" + c.args[i] + "'";
      }
    }
    return {};
  }
  if (c.name == "press" || c.name == "move" || c.name == "release") {
    float v = 0;
    const float limits[2] = {1080, 1920};
    for (size_t i = 0; i < 2; ++i) {
      if (!ParseScreen(c.args[i], v) || v < 0 || v > limits[i]) {
        return c.name + " needs a point of the 1080 x 1920 screen, got '" + c.args[i] + "'";
      }
    }
    return {};
  }
  if (c.name == "tap") {
    int v = 0;
    for (size_t i = 0; i < 2; ++i) {
      if (!ParseInt(c.args[i], v)) return "tap needs whole-number coordinates, got '" + c.args[i] + "'";
    }
    return {};
  }
  if (c.name == "wait") {
    double s = 0;
    if (!ParseSeconds(c.args[0], s)) return "wait needs a number of seconds, got '" + c.args[0] + "'";
  }
  if (c.name == "place" || c.name == "neighbours") {
    int v = 0;
    for (size_t i = 0; i < 2; ++i) {
      if (!ParseInt(c.args[i], v)) return c.name + " needs whole-number coordinates, got '" + c.args[i] + "'";
    }
  }
  if (c.name == "place") return CheckKinds(c, 2);
  return {};
}

std::vector<TextureEnum> KindsFrom(const std::vector<std::string>& args, size_t from) {
  std::vector<TextureEnum> kinds;
  for (size_t i = from; i < args.size(); ++i) kinds.push_back(*TileKindFromString(args[i]));
  return kinds;
}

// The offered stack waiting for (or carried from) slot 1 to 3.
PickableStack* StackInSlot(int slot) {
  StackSpawner* spawner = StackSpawner::instance.get();
  if (spawner == nullptr || slot < 1 || slot >= static_cast<int>(spawner->spawnPoints.size())) return nullptr;
  const hive::Vector3 home = spawner->spawnPoints[static_cast<size_t>(slot)]->position();
  for (auto& stack : spawner->stacks) {
    if (stack && (stack->_startPos - home).sqrMagnitude() < 1e-6f) return stack.get();
  }
  return nullptr;
}

int SlotOf(const PickableStack& stack) {
  for (int slot = 1; slot <= StackSpawner::_count; ++slot) {
    if (StackInSlot(slot) == &stack) return slot;
  }
  return 0;
}

bool ScreenPointOf(hive::Vector3 world, hive::Vector2& screen) {
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return false;
  const hive::Vector3 p = camera->WorldToScreenPoint(world);
  screen = {p.x, p.y};
  return true;
}

Json Kinds(const std::vector<TextureEnum>& kinds) {
  Json list = Json::array();
  for (TextureEnum k : kinds) list.push_back(std::string(ToString(k)));
  return list;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream words(text);
    ScriptCommand c;
    c.line = line;
    if (!(words >> c.name)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    const Shape* shape = nullptr;
    for (const Shape& s : kCommands) {
      if (c.name == s.name) shape = &s;
    }
    const std::string where = "line " + std::to_string(line) + ": ";
    if (shape == nullptr) {
      error = where + "unknown command '" + c.name + "'";
      return {};
    }
    const int n = static_cast<int>(c.args.size());
    if (n < shape->minArgs || (shape->maxArgs >= 0 && n > shape->maxArgs)) {
      error = where + "expected '" + shape->usage + "'";
      return {};
    }
    if (std::string problem = CheckArgs(c); !problem.empty()) {
      error = where + problem;
      return {};
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

// What happened since the last state line, gathered from the level's events.
struct ScriptRunner::Hooks {
  hive::Ref<GameManager> game;
  hive::Ref<CanvasManager> panels;
  hive::Ref<InputManager> input;
  std::vector<std::string> events;
};

ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out)
    : session_(session), out_(out), hooks_(std::make_unique<Hooks>()) {
  // The scene's first frame builds the board, so the first state shows it.
  StepFrame();
}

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
  if (c.name == "wait") {
    double seconds = 0;
    ParseSeconds(c.args[0], seconds);
    Advance(seconds);
    return {};
  }
  if (c.name == "start") {
    GameStarter* starter = session_.world().FindObjectOfType<GameStarter>();
    auto* rect = starter != nullptr ? starter->GetComponent<hive::RectTransform>() : nullptr;
    if (rect == nullptr) return "there is no start surface in this scene";
    return TapAt(rect->GetScreenRect().center());
  }
  if (c.name == "screenshot") {
    if (!screenshot) return "screenshot needs the window; run without --headless";
    return screenshot(c.args[0]);
  }
  if (c.name == "continue") return TapButton(true);
  if (c.name == "restart") return TapButton(false);
  if (c.name == "place") return Place(c);
  if (c.name == "neighbours") return Neighbours(c);
  if (c.name == "state") {
    out_ << State() << "\n";
    return {};
  }
  if (c.name == "offer") {
    int slot = 0;
    ParseInt(c.args[0], slot);
    PickableStack* stack = StackInSlot(slot);
    if (stack == nullptr) return "slot " + c.args[0] + " holds no stack";
    stack->ReplaceTiles(KindsFrom(c.args, 1));
    return {};
  }
  if (c.name == "drag" || c.name == "drag-off") return Drag(c);
  if (c.name == "press" || c.name == "move" || c.name == "release") {
    float x = 0, y = 0;
    ParseScreen(c.args[0], x);
    ParseScreen(c.args[1], y);
    hive::InputState& input = session_.world().input();
    if (c.name == "press") input.PressPointer({x, y});
    if (c.name == "move") input.MovePointer({x, y});
    if (c.name == "release") input.ReleasePointer({x, y});
    StepFrame();
    return {};
  }
  if (c.name == "tap") {
    int x = 0, y = 0;
    ParseInt(c.args[0], x);
    ParseInt(c.args[1], y);
    CellData* r = GridManager::instance ? GridManager::instance->RecordAt({static_cast<float>(x), static_cast<float>(y)})
                                        : nullptr;
    if (r == nullptr) return "(" + c.args[0] + ", " + c.args[1] + ") is outside the board";
    hive::Vector2 screen;
    if (!ScreenPointOf(GridManager::CellPosition(x, y), screen)) return "there is no camera to tap through";
    return TapAt(screen);
  }
  return "unknown command '" + c.name + "'";
}

void ScriptRunner::StepFrame() {
  session_.host().StepFrame();
  HookEvents();
  if (afterFrame) afterFrame();
}

void ScriptRunner::Advance(double seconds) {
  const float step = session_.host().step();
  for (double left = seconds; left > step * 0.5; left -= step) StepFrame();
}

void ScriptRunner::HookEvents() {
  Hooks& h = *hooks_;
  if (GameManager::instance && h.game.get() != GameManager::instance.get()) {
    h.game = GameManager::instance;
    GameManager& g = *h.game;
    auto add = [&h, this](hive::Event<>& e, const char* name, uintptr_t tag) {
      e.Add({this, tag}, [&h, name] { h.events.emplace_back(name); });
    };
    add(g.LevelStartedEvent, "LevelStartedEvent", 1);
    add(g.LevelEndedEvent, "LevelEndedEvent", 2);
    add(g.LevelSuccessEvent, "LevelSuccessEvent", 3);
    add(g.LevelFailedEvent, "LevelFailedEvent", 4);
    add(g.LevelAboutToChangeEvent, "LevelAboutToChangeEvent", 5);
  }
  if (InputManager::instance && h.input.get() != InputManager::instance.get()) {
    h.input = InputManager::instance;
    h.input->StackPlacedOnGridEvent.Add({this, 7}, [&h](PickableStack*) { h.events.emplace_back("StackPlacedOnGridEvent"); });
  }
  if (CanvasManager::instance && h.panels.get() != CanvasManager::instance.get()) {
    h.panels = CanvasManager::instance;
    h.panels->ScoreUpdatedEvent.Add({this, 6}, [&h](int total) {
      h.events.push_back("ScoreUpdatedEvent " + std::to_string(total));
    });
  }
}

std::string ScriptRunner::TapAt(hive::Vector2 screen) {
  hive::InputState& input = session_.world().input();
  input.PressPointer(screen);
  StepFrame();
  input.ReleasePointer(screen);
  StepFrame();
  return {};
}

std::string ScriptRunner::TapButton(bool continueButton) {
  if (!CanvasManager::instance) return "there are no result panels in this scene";
  hive::CanvasGroup* panel = (continueButton ? CanvasManager::instance->successCanvasGroup
                                             : CanvasManager::instance->failCanvasGroup)
                                 .get();
  hive::Button* button = panel != nullptr ? panel->GetComponentInChildren<hive::Button>(true) : nullptr;
  auto* rect = button != nullptr ? button->GetComponent<hive::RectTransform>() : nullptr;
  if (rect == nullptr) return std::string("there is no ") + (continueButton ? "continue" : "restart") + " button";
  return TapAt(rect->GetScreenRect().center());
}

std::string ScriptRunner::Neighbours(const ScriptCommand& c) {
  int x = 0, y = 0;
  ParseInt(c.args[0], x);
  ParseInt(c.args[1], y);
  GridManager* grid = GridManager::instance.get();
  if (grid == nullptr || grid->RecordAt({static_cast<float>(x), static_cast<float>(y)}) == nullptr) {
    return "(" + c.args[0] + ", " + c.args[1] + ") is outside the board";
  }
  Json list = Json::array();
  for (hive::Vector2 n : grid->GetNeighboursCoordinates({static_cast<float>(x), static_cast<float>(y)})) {
    list.push_back({static_cast<int>(n.x), static_cast<int>(n.y)});
  }
  out_ << Json{{"neighbours", list}}.dump() << "\n";
  return {};
}

std::string ScriptRunner::Drag(const ScriptCommand& c) {
  int slot = 0;
  ParseInt(c.args[0], slot);
  PickableStack* stack = StackInSlot(slot);
  if (stack == nullptr) return "slot " + c.args[0] + " holds no stack";
  hive::Vector2 from, to;
  if (!ScreenPointOf(stack->transform().position() + hive::Vector3(0, 0.35f, 0), from)) {
    return "there is no camera to drag through";
  }
  if (c.name == "drag") {
    int x = 0, y = 0;
    ParseInt(c.args[1], x);
    ParseInt(c.args[2], y);
    if (!GridManager::instance || !GridManager::instance->RecordAt({static_cast<float>(x), static_cast<float>(y)})) {
      return "(" + c.args[1] + ", " + c.args[2] + ") is outside the board";
    }
    ScreenPointOf(GridManager::CellPosition(x, y), to);
  } else {
    // Well away from the board, near the top corner of the screen.
    to = {1000, 1880};
  }
  DragPointer(from, to);
  return {};
}

void ScriptRunner::DragPointer(hive::Vector2 from, hive::Vector2 to) {
  hive::InputState& input = session_.world().input();
  input.PressPointer(from);
  StepFrame();
  constexpr int kSteps = 8;
  for (int k = 1; k <= kSteps; ++k) {
    const float f = static_cast<float>(k) / kSteps;
    input.MovePointer(from + (to - from) * f);
    StepFrame();
  }
  input.ReleasePointer(to);
  StepFrame();
}

std::string ScriptRunner::Place(const ScriptCommand& c) {
  int x = 0, y = 0;
  ParseInt(c.args[0], x);
  ParseInt(c.args[1], y);
  GridManager* grid = GridManager::instance.get();
  CellData* r = grid != nullptr ? grid->RecordAt({static_cast<float>(x), static_cast<float>(y)}) : nullptr;
  if (r == nullptr) return "(" + c.args[0] + ", " + c.args[1] + ") is outside the board";
  CellController* cell = r->CellObject ? r->CellObject->GetComponent<CellController>() : nullptr;
  // A hole, a locked or an occupied cell takes nothing, as a dropped stack would glide back.
  if (cell == nullptr || !CanTakeStack(*cell)) return {};
  PickableStack* stack = nullptr;
  for (int slot = 1; slot <= StackSpawner::_count && stack == nullptr; ++slot) stack = StackInSlot(slot);
  if (stack == nullptr) return "there is no offered stack to place";
  stack->ReplaceTiles(KindsFrom(c.args, 2));
  stack->DropOn(*cell);
  return {};
}

std::string ScriptRunner::State() {
  hive::World& world = session_.world();
  Json level;
  GameManager* game = GameManager::instance.get();
  const int stage = GameManager::GetTotalStagePlayed();
  const int layouts = InfoManager::instance ? static_cast<int>(InfoManager::instance->currentGridInfo.size()) : 0;
  level["active"] = game != nullptr && game->isLevelActive;
  level["successful"] = game != nullptr && game->isLevelSuccessful;
  level["stage"] = stage;
  level["layout"] = layouts > 0 ? InfoManager::LayoutIndexFor(stage, layouts) : 0;
  level["target"] = game != nullptr ? game->MaxTargetScore : 0;
  level["score"] = CanvasManager::instance ? CanvasManager::instance->currentScore : 0;

  Json cells = Json::array();
  if (GridManager* grid = GridManager::instance.get()) {
    for (const auto& column : grid->GridPlan) {
      for (const CellData& r : column) {
        const CellController* cell = r.CellObject ? r.CellObject->GetComponent<CellController>() : nullptr;
        Json j;
        j["x"] = r.PosX;
        j["y"] = r.PosY;
        j["open"] = r.isOpen;
        j["locked"] = cell != nullptr && cell->isLocked;
        j["adLock"] = cell != nullptr && cell->lockedWithAd;
        j["scoreToUnlock"] = cell != nullptr ? cell->scoreToUnlock : r.scoreToUnlock;
        j["occupied"] = cell != nullptr && cell->isOccupied;
        j["busy"] = cell != nullptr && cell->IsAction;
        std::vector<TextureEnum> tiles;
        if (cell != nullptr) {
          for (const HexagonController* h : cell->hexagons) tiles.push_back(h->texture);
        }
        j["tiles"] = Kinds(tiles);
        j["record"] = Kinds(r.CellContentList);
        cells.push_back(std::move(j));
      }
    }
  }

  Json log = Json::array();
  for (const hive::LogEntry& e : world.log().TakeNew()) {
    log.push_back({{"level", hive::ToString(e.level)}, {"text", e.text}});
  }
  Json sounds = Json::array();
  if (auto* audio = dynamic_cast<hive::RecordingAudio*>(world.services().audio.get())) {
    for (const auto& play : audio->TakeNew()) {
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
      if (!stack) continue;
      std::vector<TextureEnum> kinds;
      for (const HexagonController* h : stack->CurrentTiles()) kinds.push_back(h->texture);
      offer.push_back({{"slot", SlotOf(*stack)}, {"tiles", Kinds(kinds)}, {"picked", stack->IsPicked}});
    }
  }

  Json state;
  state["t"] = std::round(world.clock().time * 10000.0) / 10000.0;
  state["scene"] = world.scenes().active().name;
  state["level"] = level;
  state["cells"] = cells;
  state["offer"] = offer;
  state["blockPicking"] = InputManager::instance && InputManager::instance->blockPicking;
  state["events"] = hooks_->events;
  hooks_->events.clear();
  state["log"] = log;
  state["sounds"] = sounds;
  state["analytics"] = analytics;
  state["cash"] = EconomySystem::instance ? EconomySystem::instance->cash : SaveData::Instance().cash;
  // A log line can quote a bad file's bytes, which need not be UTF-8.
  return state.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace stackhive
