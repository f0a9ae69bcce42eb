/*
 * Builds a set of recording and local services around one data folder. The folder is settled
 * first, then the backends that keep files in it are made from its path, and the watchdog's native
 * class is registered last. `digest` is left null for the host to fill.
 */
#include "engine/services/services.hpp"

#include <utility>

#include "engine/services/ad_network.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/digest.hpp"
#include "engine/services/json_file_preferences.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_analytics.hpp"
#include "engine/services/native_classes.hpp"
#include "engine/services/recording_app_settings.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/services/recording_particles.hpp"
#include "engine/services/resource_table.hpp"
#include "engine/services/wall_clock.hpp"
#include "engine/services/watchdog.hpp"

namespace hive {

// Defined here because the header only forward-declares the backends, and destroying a unique_ptr
// needs the complete type.
Services::Services() = default;
Services::~Services() = default;

std::unique_ptr<Services> MakeRecordingServices(std::filesystem::path dataFolder) {
  auto services = std::make_unique<Services>();
  if (dataFolder.empty()) {
    // The services own the temporary folder; dataFolder takes only a copy of its path.
    services->temporaryFolder = TemporaryFolder::Create("stackhive-");
    dataFolder = services->temporaryFolder.path();
  } else {
    std::filesystem::create_directories(dataFolder);
  }
  // The parameter is moved from here, so the later lines read services->dataFolder instead.
  services->dataFolder = std::move(dataFolder);
  services->audio = std::make_unique<RecordingAudio>();
  services->particles = std::make_unique<RecordingParticles>();
  services->haptics = std::make_unique<RecordingHaptics>();
  // The run's own folder goes with it: its files are written whole, but never waited onto the disk.
  services->commits = std::make_unique<DataCommits>(services->dataFolder, services->temporaryFolder.path().empty());
  // Borrows the commits, which must therefore exist already; Services declares them before the
  // preferences, so they are also destroyed after them.
  services->preferences = std::make_unique<JsonFilePreferences>(services->dataFolder, services->commits.get());
  services->app = std::make_unique<RecordingAppSettings>();
  services->resources = std::make_unique<ResourceTable>();
  services->analytics = std::make_unique<LocalAnalytics>(services->dataFolder);
  services->ads = std::make_unique<LocalAdNetwork>();
  services->native = std::make_unique<NativeClasses>();
  services->wallClock = std::make_unique<MovableWallClock>();
  // Must follow the creation of `native`, the bridge on which the class is registered.
  RegisterWatchdogClass(*services);
  return services;
}

}  // namespace hive
