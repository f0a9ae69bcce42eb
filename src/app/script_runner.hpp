#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/script_args.hpp"
#include "app/script_commands.hpp"

namespace hive {
class Button;
}

namespace stackhive {

class UiManager;

// Drives a game session through a parsed script, printing what commands ask
// for to `out`. Returns the process status: 0, or 2 after a bad argument.
class ScriptRunner {
 public:
  ScriptRunner(GameSession& session, std::ostream& out);
  ~ScriptRunner();
  int Run(const std::vector<ScriptCommand>& commands, std::ostream& err);
  // Runs one parsed command; returns what was wrong, empty on success.
  std::string Execute(const ScriptCommand& c);
  void Advance(double seconds);
  void StepFrame();
  // Runs after every frame the runner steps.
  std::function<void()> afterFrame;
  // Writes a picture of the current frame to a file; returns the problem, empty on success. Set by
  // hosts that draw.
  std::function<std::string(const std::string&)> screenshot;

 private:
  // The table of commands names the handlers below.
  friend std::span<const ScriptCommandRow> ScriptCommands();
  struct Hooks;
  void HookEvents();

  std::string Wait(const Seconds& seconds);
  std::string Start();
  std::string Place(const BoardCell& cell, const TileKinds& tiles);
  std::string Continue();
  std::string Restart();
  std::string Neighbours(const BoardCell& cell);
  std::string PrintState();
  std::string Offer(const OfferSlot& slot, const TileKinds& tiles);
  std::string Drag(const OfferSlot& slot, const BoardCell& cell);
  std::string DragOff(const OfferSlot& slot);
  std::string Press(const ScreenPoint& point);
  std::string Move(const ScreenPoint& point);
  std::string Release(const ScreenPoint& point);
  std::string Tap(const BoardCell& cell);
  std::string Hammer();
  std::string Respawn();
  std::string SaveScreenshot(const FilePath& file);
  std::string ChangeAds(const AdsChange& change);
  std::string EndAd(const AdEnd& end);
  std::string ChangeApp(const AppChange& change);
  std::string Click(const ObjectName& element);
  std::string Type(const TypedText& typed);
  std::string PressKey(const KeyName& key);
  std::string ShiftClock(const ClockShift& shift);

  std::string TapAt(hive::Vector2 screen);
  std::string TapButton(bool continueButton);
  std::string TapHudButton(hive::Ref<hive::Button> UiManager::*button, const char* what);
  std::string GripInSlot(const OfferSlot& slot, hive::Vector2& grip);
  void DragPointer(hive::Vector2 from, hive::Vector2 to);
  std::string State();

  GameSession& session_;
  std::ostream& out_;
  std::unique_ptr<Hooks> hooks_;
};

}  // namespace stackhive
