#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/game_session.hpp"

namespace stackhive {

struct LevelResult {
  int stage = 0;
  int layout = 0;
  bool won = false;
  int score = 0;
  int target = 0;
  int placements = 0;
  double seconds = 0;
};

struct AutoplayOptions {
  int levels = 1;
  // Holds every level on this stage (and so on one layout) when above 0.
  int stage = 0;
  // Gives up on a level after this much game time.
  double maxLevelSeconds = 900;
  BotKind bot = BotKind::Tuned;
};

// Plays levels through the pointer, as a player would: taps start, drags
// offered stacks onto cells, continues after a win and restarts after a loss.
// An ad's card that comes up is closed through its close button as soon as
// it may be; the bot asks for no rewarded ad.
class AutoPlayer {
 public:
  AutoPlayer(GameSession& session, AutoplayOptions options);
  ~AutoPlayer();

  // Plays the levels, printing one line per level; returns every result.
  std::vector<LevelResult> Run(std::ostream& out);
  static void PrintSummary(const std::vector<LevelResult>& results, std::ostream& out);
  // Called whenever the board has come to rest between moves.
  std::function<void()> onIdle;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stackhive
