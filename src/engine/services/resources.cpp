/*
 * Forwards loads and registrations to the resources backend in the services of whichever world is
 * current at the time of the call.
 */
#include "engine/services/resources.hpp"

#include <utility>

#include "engine/world.hpp"

namespace hive {

std::optional<std::string> Resources::Load(std::string_view name) {
  return World::current().services().resources->Load(name);
}

void Resources::Register(std::string name, std::string data) {
  World::current().services().resources->Register(std::move(name), std::move(data));
}

}  // namespace hive
