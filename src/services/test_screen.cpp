/*
 * Puts the key alias from a loaded resource into a text at start and passes banner requests to the
 * ads manager.
 */
#include "services/test_screen.hpp"

#include "engine/services/resources.hpp"
#include "engine/ui/text.hpp"
#include "services/ads_manager.hpp"
#include "services/store_data.hpp"

namespace stackhive {

void test::Start() {
  storeData = hive::Resources::Load("StoreData");
  if (!storeData || !storeText) return;
  const StoreDataRead read = ReadStoreData(*storeData);
  // Unreadable data blanks the text, whereas a missing resource leaves it as it was.
  storeText->text = read.data ? read.data->keystoreAlias : std::string();
}

void test::ShowBanner() {
  if (AdsManager::instance) AdsManager::instance->_ShowBannerAd();
}

}  // namespace stackhive
