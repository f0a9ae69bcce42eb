#include "services/test_screen.hpp"

#include <nlohmann/json.hpp>

#include "engine/services/resources.hpp"
#include "engine/ui/text.hpp"
#include "services/ads_manager.hpp"

namespace stackhive {

namespace {

// The signing alias the resource holds, empty when it holds none.
std::string KeystoreAlias(const std::string& data) {
  const nlohmann::json json = nlohmann::json::parse(data, nullptr, false);
  if (!json.is_object()) return {};
  const auto alias = json.find("keystoreAlias");
  return alias != json.end() && alias->is_string() ? alias->get<std::string>() : std::string();
}

}  // namespace

void test::Start() {
  storeData = hive::Resources::Load("StoreData");
  if (storeData && storeText) storeText->text = KeystoreAlias(*storeData);
}

void test::ShowBanner() {
  if (AdsManager::instance) AdsManager::instance->_ShowBannerAd();
}

}  // namespace stackhive
