#pragma once
#include <string>

#include "engine/services/local_ad_network.hpp"
#include "services/ads_manager.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {

inline void PrintTo(AdsType type, std::ostream* os) { *os << (type == AdsType::TestAds ? "TestAds" : "LiveAds"); }

// A headless world with the ads object built from `values` and the house network behind it.
class AdsFixture : public hive::test::WorldFixture {
 protected:
  AdsManager& Start(AdsValues values = {}) {
    values.RewardedID = "stackhive-live-rewarded";
    LoadScene([values](hive::Scene&) { BuildAdsObject(values); });
    return *AdsManager::instance;
  }
  hive::LocalAdNetwork& network() { return dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads); }
  int Logged(const std::string& text) {
    int n = 0;
    for (const hive::LogEntry& e : world().log().entries()) n += e.text == text ? 1 : 0;
    return n;
  }
};

}  // namespace stackhive
