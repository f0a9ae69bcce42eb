/*
 * Supplies the defaults for a network that draws nothing, and looks up the current world's
 * network.
 */
#include "engine/services/ad_network.hpp"

#include "engine/world.hpp"

namespace hive {

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::AppOpen:
      return "appOpen";
  }
  return "rewarded";
}

const std::optional<OnScreenAd>& IAdNetwork::onScreen() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::optional<OnScreenAd> kNone;
  return kNone;
}

void IAdNetwork::ForEachBanner(const std::function<void(const BannerOnScreen&)>& /*visit*/) const {}

IAdNetwork* AdNetwork::current() {
  // Without a world the answer is null, just as without a network.
  World* world = World::currentOrNull();
  return world != nullptr ? world->services().ads.get() : nullptr;
}

}  // namespace hive
