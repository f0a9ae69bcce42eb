/*
 * Passes requests for sounds and vibrations through routes stored with the current world, so
 * Install replaces both routes for that world alone.
 */
#include "engine/services/feedback.hpp"

#include <utility>

#include "engine/services/haptics.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
Feedback::Routes& RoutesOf(World& world) { return world.Local<Feedback::Routes>(); }
}  // namespace

void Feedback::Install(Routes routes) { RoutesOf(World::current()) = std::move(routes); }

void Feedback::Play(std::string_view name) {
  const Routes& routes = RoutesOf(World::current());
  if (routes.play) routes.play(name);
}

void Feedback::Vibrate(Vibration kind) {
  const Routes& routes = RoutesOf(World::current());
  // An empty route counts as permission; only an installed one that returns false blocks the
  // vibration.
  if (routes.vibrationAllowed && !routes.vibrationAllowed()) return;
  if (kind == Vibration::Pop) {
    Haptics::Pop();
  } else {
    Haptics::Peek();
  }
}

}  // namespace hive
