/*
 * Makes the ads object only when no AdsManager is live, then the sound service and the Data object
 * unconditionally.
 */
#include "scenes/run_objects.hpp"

#include "engine/scene.hpp"
#include "meta/data.hpp"
#include "meta/sound_service_builder.hpp"
#include "services/ads_manager.hpp"

namespace stackhive {

void BuildRunObjects(const AdsValues& ads) {
  if (!AdsManager::instance) BuildAdsObject(ads);
  BuildSoundService();
  hive::CreateGameObject("Data")->AddComponent<Data>();
}

}  // namespace stackhive
