#include "engine/services/ad_network.hpp"

#include "engine/world.hpp"

namespace hive {

IAdNetwork* AdNetwork::current() {
  World* world = World::currentOrNull();
  return world != nullptr ? world->services().ads.get() : nullptr;
}

}  // namespace hive
