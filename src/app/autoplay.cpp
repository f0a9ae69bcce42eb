/*
 * Plays levels by turning each decision into a line of script that a ScriptRunner carries out on
 * the session. Run goes level by level: PlayLevel starts one, then repeats waiting for rest,
 * choosing a move and dragging it until the level ends or its time is up, and LeaveLevel moves on
 * to the next. The choice either takes the first free cell or scores each stack and cell pair with
 * Evaluate. Waits are measured on the world's clock, which advances as the runner steps frames.
 */
#include "app/autoplay.hpp"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/offer_slots.hpp"
#include "app/script_runner.hpp"
#include "board/grid_manager.hpp"
#include "board/info_manager.hpp"
#include "engine/ad_layer.hpp"
#include "engine/services/services.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"
#include "merge/cell_controller.hpp"
#include "persist/pref_keys.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_handover.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

// Slot 0 means no move, since real slots count from 1. The very low starting value lets a first
// candidate with a negative score still be chosen.
struct Move {
  int slot = 0;
  int x = 0;
  int y = 0;
  double value = -1e9;
};

// Counts equal kinds from the back of the list, which is the top of the stack: Red, Blue, Blue
// gives 2.
int TopRun(const std::vector<TextureEnum>& kinds) {
  if (kinds.empty()) return 0;
  int run = 0;
  for (size_t k = kinds.size(); k-- > 0 && kinds[k] == kinds.back();) ++run;
  return run;
}

std::vector<TextureEnum> KindsOf(const std::vector<HexagonController*>& tiles) {
  std::vector<TextureEnum> kinds;
  kinds.reserve(tiles.size());
  for (const HexagonController* h : tiles) kinds.push_back(h->texture);
  return kinds;
}

// How promising it is to drop a stack of `kinds` on `cell`: join matching
// tops, grow runs towards a blast, and keep unrelated stacks apart.
double Evaluate(const std::vector<TextureEnum>& kinds, const CellController& cell, int threshold) {
  GridManager& grid = *GridManager::instance;
  // Needs a non-empty list, which ChooseBest ensures by skipping stacks without tiles.
  const TextureEnum top = kinds.back();
  const int run = TopRun(kinds);
  // The kind that shows once the top run has gone, or None when the whole stack is one kind.
  const TextureEnum under = kinds.size() > static_cast<size_t>(run) ? kinds[kinds.size() - run - 1] : TextureEnum::None;
  int matches = 0, gain = 0, blockers = 0, neighbours = 0, underMatches = 0;
  for (const hive::Vector2 n : grid.GetNeighboursCoordinates(cell.GetCoordinates())) {
    const CellData* r = grid.RecordAt(n);
    if (r == nullptr || !r->isOpen || r->CellContentList.empty()) continue;
    ++neighbours;
    const TextureEnum theirs = r->CellContentList.back();
    if (theirs == top) {
      ++matches;
      gain += TopRun(r->CellContentList);
    } else {
      ++blockers;
      if (theirs == under) ++underMatches;
    }
  }
  double value = 0;
  if (matches > 0) {
    // With run 2, gain 9 and threshold 10 this gives 20 + 36 + 4 = 60, and since 11 reaches
    // threshold + 1 the bonus lifts it to 120.
    value += 20 + 4.0 * gain + 2.0 * run;
    if (run + gain >= threshold + 1) value += 60;
  } else {
    // Without a match every counted neighbour is also a blocker, so each costs 7.5: two of them
    // give -15.
    value -= 6.0 * blockers + 1.5 * neighbours;
  }
  value += 3.0 * underMatches;
  return value;
}

}  // namespace

struct AutoPlayer::Impl {
  GameSession& session;
  AutoplayOptions options;
  std::ostringstream quiet;
  ScriptRunner runner;
  hive::RandomSource random;

  // The runner is handed quiet, which must therefore be declared before it. The bot's random
  // source takes one number from the world as its seed.
  Impl(GameSession& s, AutoplayOptions o)
      : session(s), options(o), runner(s, quiet), random(s.world().random().NextU32()) {}

  // Runs one line of script, as a script would, once no ad's card stands in the way.
  bool Do(const std::string& line) {
    DismissAdCard();
    std::istringstream in(line);
    std::string error;
    const std::vector<ScriptCommand> commands = ParseScript(in, error);
    // Fails unless the line parses to exactly one command and Execute returns an empty result.
    return commands.size() == 1 && runner.Execute(commands.front()).empty();
  }

  double Now() { return session.world().clock().time; }

  // An ad's card on screen takes the pointer. The bot waits until the card may be closed and presses
  // its close button, as a player who wants the game back would; it never watches an ad for a reward.
  void DismissAdCard() {
    hive::World& world = session.world();
    const hive::IAdNetwork* ads = world.services().ads.get();
    // A minute of frames at most, whatever the game's time scale: a card that never closes ends no run.
    for (int frame = 0; ads != nullptr && ads->onScreen() && frame < 3600; ++frame) {
      if (!ads->onScreen()->closeActive) {
        runner.StepFrame();
        continue;
      }
      const hive::ScreenState& screen = world.screen();
      const hive::Vector2 close =
          hive::LayoutAdCard(static_cast<float>(screen.width), static_cast<float>(screen.height)).close.center();
      world.input().PressPointer(close);
      // Press and release get a frame each, so the game steps once with the button held before it
      // is let go.
      runner.StepFrame();
      world.input().ReleasePointer(close);
      runner.StepFrame();
    }
  }

  void WaitFor(double seconds) { runner.Advance(seconds); }

  bool OfferSettled() {
    StackSpawner* spawner = StackSpawner::instance.get();
    // Without a spawner the offer counts as unsettled, so WaitUntilIdle goes on stepping up to its
    // limit.
    if (spawner == nullptr) return false;
    for (auto& stack : spawner->stacks) {
      // The distance is squared, so 1e-4 allows a stack to be 0.01 units from its start position.
      // Empty slots are passed over.
      if (stack && (stack->transform().position() - stack->_startPos).sqrMagnitude() > 1e-4f) return false;
    }
    return true;
  }

  static bool BoardAtRest() { return !GridManager::instance || GridManager::instance->BoardAtRest(); }

  // Advances until no merge routine runs and the offer sits in its slots.
  void WaitUntilIdle(double limit) {
    // The limit is in game seconds and ends the wait even if the board never comes to rest.
    const double until = Now() + limit;
    while (Now() < until && (!BoardAtRest() || !OfferSettled())) runner.StepFrame();
  }

  Move Choose() { return options.bot == BotKind::Naive ? ChooseFirstFree() : ChooseBest(); }

  // The first offered stack on the first cell that takes it.
  static Move ChooseFirstFree() {
    StackSpawner* spawner = StackSpawner::instance.get();
    GridManager* grid = GridManager::instance.get();
    if (spawner == nullptr || grid == nullptr) return {};
    for (int slot = 1; slot <= StackSpawner::_count; ++slot) {
      const PickableStack* stack = StackInSlot(slot);
      if (stack == nullptr || stack->CurrentTiles().empty()) continue;
      for (auto& cell : grid->cells) {
        if (!cell || !CanTakeStack(*cell)) continue;
        const hive::Vector2 c = cell->GetCoordinates();
        return {slot, static_cast<int>(c.x), static_cast<int>(c.y), 0};
      }
    }
    return {};
  }

  Move ChooseBest() {
    Move best;
    StackSpawner* spawner = StackSpawner::instance.get();
    GridManager* grid = GridManager::instance.get();
    if (spawner == nullptr || grid == nullptr) return best;
    const int threshold = GameManager::instance->BlastObjectiveAmount;
    for (auto& stack : spawner->stacks) {
      if (!stack) continue;
      const std::vector<TextureEnum> kinds = KindsOf(stack->CurrentTiles());
      if (kinds.empty()) continue;
      const int slot = SlotOf(*stack);
      if (slot == 0) continue;
      for (auto& cell : grid->cells) {
        if (!cell || !CanTakeStack(*cell)) continue;
        // Evaluate's scores move in steps of 0.5, so this small random share serves to choose
        // among equal moves instead of always the first cell.
        const double value = Evaluate(kinds, *cell, threshold) + 0.5 * random.NextFloat01();
        if (value > best.value) {
          const hive::Vector2 c = cell->GetCoordinates();
          best = {slot, static_cast<int>(c.x), static_cast<int>(c.y), value};
        }
      }
    }
    return best;
  }

  LevelResult PlayLevel(const std::function<void()>& whenIdle) {
    LevelResult result;
    // The screen clears and the start panel fades in before the first tap.
    WaitFor(1.0);
    // Read before the level is played, because winning can raise the stage.
    result.stage = GameManager::GetTotalStagePlayed();
    const int layouts = static_cast<int>(InfoManager::instance->currentGridInfo.size());
    result.layout = InfoManager::LayoutIndexFor(result.stage, layouts);
    const double began = Now();
    Do("start");
    WaitFor(0.3);
    GameManager& game = *GameManager::instance;
    // The time limit is checked between moves only, so a level may overrun it by the last wait and
    // move.
    while (game.isLevelActive && Now() - began < options.maxLevelSeconds) {
      WaitUntilIdle(30);
      // Merges that finish during the wait can end the level, so it is checked again before a move
      // is chosen.
      if (!game.isLevelActive) break;
      if (whenIdle) whenIdle();
      const Move move = Choose();
      if (move.slot == 0) {
        // Lets game time pass; on a resting board the loop would otherwise spin without the clock
        // ever reaching the limit.
        WaitFor(0.5);
        continue;
      }
      Do("drag " + std::to_string(move.slot) + " " + std::to_string(move.x) + " " + std::to_string(move.y));
      ++result.placements;
      WaitFor(0.05);
    }
    // A level given up on time is still active, so it counts as lost.
    result.won = game.isLevelSuccessful && !game.isLevelActive;
    result.score = CanvasManager::instance->currentScore;
    result.target = game.MaxTargetScore;
    result.seconds = Now() - began;
    return result;
  }

  void LeaveLevel(bool won) {
    WaitFor(0.9);
    // Empty once the reload has destroyed this level's manager; an address could be reused by the next.
    const hive::Ref<GameManager> before = GameManager::instance;
    Do(won ? "continue" : "restart");
    // Waits at most 3 game seconds for the old manager to go, then steps one more frame.
    const double until = Now() + 3;
    while (Now() < until && before) runner.StepFrame();
    runner.StepFrame();
  }
};

AutoPlayer::AutoPlayer(GameSession& session, AutoplayOptions options)
    : impl_(std::make_unique<Impl>(session, options)) {
  // Stage 0 leaves the saved progress alone; a higher one is written now and kept by the hook
  // after each frame.
  if (options.stage > 0) {
    WritePref(PrefKeys::CumulativeStages, options.stage);
    const int stage = options.stage;
    // Continuing raises the stage; putting it back before the next board is built holds the layout.
    impl_->runner.afterFrame = [stage] {
      if (ReadPref(PrefKeys::CumulativeStages) != stage) WritePref(PrefKeys::CumulativeStages, stage);
    };
  }
}

AutoPlayer::~AutoPlayer() = default;

std::vector<LevelResult> AutoPlayer::Run(std::ostream& out) {
  std::vector<LevelResult> results;
  for (int level = 0; level < impl_->options.levels; ++level) {
    if (impl_->options.stage > 0 && level == 0) {
      // The session was started before the constructor wrote the stage, so the first level is
      // restarted to take it up.
      GameManager::instance->RestartStage();
      impl_->runner.StepFrame();
      impl_->runner.StepFrame();
    }
    const LevelResult r = impl_->PlayLevel(onIdle);
    char line[160];
    std::snprintf(line, sizeof line, "stage %3d  layout %2d  %-4s  %4d/%-4d  placements %3d  %6.1f s", r.stage,
                  r.layout, r.won ? "won" : "lost", r.score, r.target, r.placements, r.seconds);
    out << line << "\n";
    results.push_back(r);
    // The last level is not left, so the session stays where that level ended.
    if (level + 1 < impl_->options.levels) impl_->LeaveLevel(r.won);
  }
  return results;
}

void AutoPlayer::PrintSummary(const std::vector<LevelResult>& results, std::ostream& out) {
  std::map<int, std::pair<int, int>> byLayout;
  int won = 0;
  for (const LevelResult& r : results) {
    // A layout seen for the first time starts at 0 of 0 and is counted at once, so the division
    // below never meets a zero count; 3 wins of 4 print as 75.0%.
    auto& [w, n] = byLayout[r.layout];
    w += r.won ? 1 : 0;
    ++n;
    won += r.won ? 1 : 0;
  }
  char line[120];
  std::snprintf(line, sizeof line, "won %d of %d levels", won, static_cast<int>(results.size()));
  out << line << "\n";
  for (const auto& [layout, counts] : byLayout) {
    std::snprintf(line, sizeof line, "layout %2d  won %3d/%-3d  %5.1f%%", layout, counts.first, counts.second,
                  100.0 * counts.first / counts.second);
    out << line << "\n";
  }
}

}  // namespace stackhive
