#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/game_session.hpp"

namespace stackhive {

struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

// Reads a script: one command a line, '#' starts a comment. Stops at the
// first line it cannot use, with "line N: " and the problem in `error`.
std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error);

// Drives a game session through a parsed script, printing what commands ask
// for to `out`. Returns the process status: 0, or 2 after a bad argument.
class ScriptRunner {
 public:
  ScriptRunner(GameSession& session, std::ostream& out);
  ~ScriptRunner();
  int Run(const std::vector<ScriptCommand>& commands, std::ostream& err);
  // Runs one checked command; returns what was wrong, empty on success.
  std::string Execute(const ScriptCommand& c);
  void Advance(double seconds);
  void StepFrame();
  // Runs after every frame the runner steps.
  std::function<void()> afterFrame;
  // Writes a picture of the current frame to a file; returns the problem, empty on success. Set by
  // hosts that draw.
  std::function<std::string(const std::string&)> screenshot;

 private:
  struct Hooks;
  void HookEvents();
  std::string TapAt(hive::Vector2 screen);
  std::string State();
  std::string Place(const ScriptCommand& c);
  std::string Drag(const ScriptCommand& c);
  void DragPointer(hive::Vector2 from, hive::Vector2 to);
  std::string Neighbours(const ScriptCommand& c);
  std::string TapButton(bool continueButton);

  GameSession& session_;
  std::ostream& out_;
  std::unique_ptr<Hooks> hooks_;
};

}  // namespace stackhive
