// The script's view of the menu's rewards, and its hand on the time of day they go by.
#include "app/script_rewards.hpp"

#include <cmath>
#include <string>

#include "app/script_runner.hpp"
#include "engine/parse.hpp"
#include "engine/services/services.hpp"
#include "engine/services/wall_clock.hpp"
#include "engine/world.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/rate_us_screen.hpp"
#include "meta/spin_wheel.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

namespace {

// Ten years either way is further than any player sets a clock.
constexpr double kMostHours = 24 * 365 * 10;

}  // namespace

// Accepts up to 87600 hours in either direction. A number without a sign moves the clock forwards,
// just as one with a plus does.
std::string ReadArg(const std::string& command, ArgWords words, ClockShift& out) {
  std::string_view text = words[0];
  // Only the plus is taken off; a minus stays in the text and makes the parsed hours negative.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (!hive::ParseNumber(text, out.hours) || std::fabs(out.hours) > kMostHours) {
    return command + " needs +HOURS or -HOURS, at most ten years, got '" + words[0] + "'";
  }
  return {};
}

std::string ScriptRunner::ShiftClock(const ClockShift& shift) {
  // The cast gives null both when there is no clock and when the clock is of another kind, so one
  // message serves both.
  auto* clock = dynamic_cast<hive::MovableWallClock*>(session_.world().services().wallClock.get());
  if (clock == nullptr) return "clock needs the game's own time of day; this run goes by the system's";
  // The clock moves by whole seconds: 0.5 hours is 1800, and -0.001 hours, or -3.6 seconds,
  // becomes -4.
  clock->Move(std::llround(shift.hours * 3600));
  return {};
}

void AddRewardsState(nlohmann::ordered_json& state) {
  // The key is left out altogether when no wheel is found, so a reader must not expect it.
  if (const SpinWheel* wheel = hive::World::current().FindObjectOfType<SpinWheel>(true)) {
    state["wheel"] = {{"angle", wheel->Angle()},
                      {"stop", wheel->currentRotationAmount},
                      {"prize", wheel->coins},
                      {"spinning", wheel->spinning()}};
  }
  nlohmann::ordered_json daily;
  // The same three keys come from the live timer if there is one and from the stored values
  // otherwise, so "daily" has one shape in any scene.
  if (DailyRewardTimer* timer = DailyRewardTimer::instance.get()) {
    daily = {{"next", timer->currentIndex()}, {"ready", timer->ClaimReady()}, {"secondsLeft", timer->SecondsLeft()}};
  } else {
    const int64_t left = DailyRewardTimer::SecondsLeftFromStore();
    daily = {{"next", ReadPref(DailyRewardTimer::kNextIndexKey, 0)}, {"ready", left == 0}, {"secondsLeft", left}};
  }
  state["daily"] = daily;
  const RateUsScreen* rate = RateUsScreen::instance.get();
  // Without an instance this still writes the key, as closed with 0 stars. The panel reference is
  // tested before it is asked whether it is active.
  state["rate"] = {{"open", rate != nullptr && rate->rateUsPanel && rate->rateUsPanel->activeSelf()},
                   {"stars", rate != nullptr ? rate->StarsShown() : 0}};
}

}  // namespace stackhive
