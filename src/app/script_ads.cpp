/*
 * Lets a script steer the ads and the app's state, and reports the ads as JSON. The ReadArg
 * overloads turn a command's words into small change values, and the ScriptRunner methods carry
 * such values out on the world or on its house ad network. Both return an empty string on success,
 * else one line saying what is wrong. Changes the game has to react to play one frame before
 * returning; changes to the network's settings do not move the clock.
 */
#include "app/script_ads.hpp"

#include "app/script_runner.hpp"
#include "engine/parse.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/ui/text.hpp"
#include "services/ads_manager.hpp"
#include "services/pluvo_ap_open.hpp"
#include "services/pluvo_banner.hpp"
#include "services/pluvo_interstitial.hpp"
#include "services/pluvo_rewarded.hpp"

namespace stackhive {

namespace {

// Gives null when the world's ads come from another kind of network or there are none, so every
// caller has to test it. The services keep ownership; look the network up again rather than
// storing the pointer.
hive::LocalAdNetwork* HouseNetwork(hive::World& world) {
  return dynamic_cast<hive::LocalAdNetwork*>(world.services().ads.get());
}

// Whether the house network shows a banner of that kind: the main one spans the screen's width, the
// loading screen's is a medium rectangle.
bool BannerVisible(const hive::LocalAdNetwork* network, bool adaptive) {
  if (network == nullptr) return false;
  for (const hive::BannerOnScreen& banner : network->banners()) {
    // Being in the list is not enough: a banner that is not shown does not count.
    if (banner.shown && banner.size.adaptive == adaptive) return true;
  }
  return false;
}

}  // namespace

// Needs at least one word, since words[0] is read before the size is checked. "latency 2.5" gives
// kind Latency with 2.5 seconds, while "fill" alone or "fill maybe" falls through to the general
// message.
std::string ReadArg(const std::string& command, ArgWords words, AdsChange& out) {
  const std::string problem = command + " takes fill on, fill off, latency SECONDS, fail-load or fail-show";
  const std::string& what = words[0];
  if (what == "fill" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
    out = {AdsChange::Kind::Fill, words[1] == "on", 0};
  } else if (what == "latency" && words.size() == 2) {
    out.kind = AdsChange::Kind::Latency;
    // The kind, and possibly the seconds, are already written when this fails, so `out` means
    // nothing once a problem is returned. Both 0 and 60 are allowed.
    if (!hive::ParseNumber(words[1], out.seconds) || out.seconds < 0 || out.seconds > 60) {
      return command + " latency needs a number of seconds from 0 to 60, got '" + words[1] + "'";
    }
  } else if ((what == "fail-load" || what == "fail-show") && words.size() == 1) {
    out.kind = what == "fail-load" ? AdsChange::Kind::FailLoad : AdsChange::Kind::FailShow;
  } else {
    return problem;
  }
  return {};
}

std::string ReadArg(const std::string& command, ArgWords words, AdEnd& out) {
  if (words[0] != "finish" && words[0] != "close") return command + " is finish or close, not '" + words[0] + "'";
  // The check above left only two words, so false here means "close".
  out.finish = words[0] == "finish";
  return {};
}

// Matches one of four exact words; the kind stays as it was when none fits.
std::string ReadArg(const std::string& command, ArgWords words, AppChange& out) {
  using Kind = AppChange::Kind;
  const std::string& what = words[0];
  if (what == "pause") {
    out.kind = Kind::Pause;
  } else if (what == "resume") {
    out.kind = Kind::Resume;
  } else if (what == "background") {
    out.kind = Kind::Background;
  } else if (what == "foreground") {
    out.kind = Kind::Foreground;
  } else {
    return command + " is pause, resume, background or foreground, not '" + what + "'";
  }
  return {};
}

// Pause and resume go to the world and work with any ad network. Background and foreground are
// told to the house network alone, so they fail without it, and that failure returns before a
// frame is played.
std::string ScriptRunner::ChangeApp(const AppChange& change) {
  hive::World& world = session_.world();
  switch (change.kind) {
    case AppChange::Kind::Pause:
    case AppChange::Kind::Resume:
      world.ApplicationPause(change.kind == AppChange::Kind::Pause);
      break;
    case AppChange::Kind::Background:
    case AppChange::Kind::Foreground: {
      hive::LocalAdNetwork* network = HouseNetwork(world);
      if (network == nullptr) return "the ads are not from the house network";
      network->NotifyAppState(change.kind == AppChange::Kind::Background ? hive::AppState::Background
                                                                         : hive::AppState::Foreground);
      break;
    }
  }
  // What the app is told reaches the game between this frame and the next.
  StepFrame();
  return {};
}

std::string ScriptRunner::ChangeAds(const AdsChange& change) {
  hive::LocalAdNetwork* network = HouseNetwork(session_.world());
  if (network == nullptr) return "the ads are not from the house network";
  // A reference into the network itself, so the writes below take effect without being handed
  // back. Each command changes one setting and leaves the others alone.
  hive::LocalAdSettings& settings = network->settings();
  switch (change.kind) {
    case AdsChange::Kind::Fill:
      settings.fill = change.on;
      break;
    case AdsChange::Kind::Latency:
      settings.loadSeconds = change.seconds;
      break;
    case AdsChange::Kind::FailLoad:
      settings.failNextLoad = true;
      break;
    case AdsChange::Kind::FailShow:
      settings.failNextShow = true;
      break;
  }
  return {};
}

std::string ScriptRunner::EndAd(const AdEnd& end) {
  hive::LocalAdNetwork* network = HouseNetwork(session_.world());
  // The null test has to come first, as onScreen() is called through the pointer. A missing house
  // network gets the same answer as an empty screen.
  if (network == nullptr || !network->onScreen()) return "there is no ad on screen";
  if (end.finish) {
    network->Finish();
  } else {
    network->CloseNow();
  }
  // What the ad reports on its way out reaches the game between this frame and the next.
  StepFrame();
  return {};
}

// The keys are the same whether or not the ads manager and the house network exist, so a reader
// need not test for them. Each entry checks its pointers from left to right before using them:
// without a manager, "rewarded" is "empty", the flags that come from it are false and the request
// counts are 0.
nlohmann::ordered_json AdsState(hive::World& world) {
  using Json = nlohmann::ordered_json;
  AdsManager* ads = AdsManager::instance.get();
  hive::LocalAdNetwork* network = HouseNetwork(world);
  Json state;
  state["initialized"] = ads != nullptr && ads->adsLoaded;
  state["rewarded"] = ads != nullptr && ads->pluvoRewarded ? ToString(ads->pluvoRewarded->state()) : "empty";
  // A default-made Json is null, which tells "no ad" apart from any format name.
  state["onScreen"] = network != nullptr && network->onScreen() ? Json(ToString(network->onScreen()->format)) : Json();
  state["interstitial"] = ads != nullptr && ads->pluvoInterstitial && ads->pluvoInterstitial->interstitial_lf;
  state["appOpen"] = ads != nullptr && ads->PluvoAPOpen && ads->PluvoAPOpen->isAdAvailable;
  const PluvoBanner* banner = ads != nullptr ? ads->pluvoBanner.get() : nullptr;
  // May be null even when there is a banner, so it is tested again below before a Json string is
  // made from it.
  const char* position = banner != nullptr ? banner->PositionName() : nullptr;
  // "showing" is the banner object's own flag, while "visible" is asked of the house network, so
  // the two can differ. The list of key and value pairs becomes a JSON object.
  state["banner"] = {{"position", position != nullptr ? Json(position) : Json()},
                     {"showing", banner != nullptr && banner->ShowingBanner_lf},
                     {"visible", BannerVisible(network, true)}};
  state["customBanner"] = {{"visible", BannerVisible(network, false)}};
  // The text object is part of the condition because the next line reads through it. The
  // background must be active in the hierarchy, so an overlay under an inactive parent counts as
  // hidden.
  const bool overlayShown =
      ads != nullptr && ads->adLoadingBG && ads->adLoadingBG->activeInHierarchy() && ads->adLoadingText;
  state["overlay"] = overlayShown ? Json(ads->adLoadingText->text) : Json();
  Json requests;
  requests["rewarded"] = ads != nullptr ? ads->rewardedRequests : 0;
  requests["interstitial"] = ads != nullptr ? ads->interstitialRequests : 0;
  requests["banner"] = ads != nullptr ? ads->bannerRequests : 0;
  state["requests"] = requests;
  return state;
}

}  // namespace stackhive
