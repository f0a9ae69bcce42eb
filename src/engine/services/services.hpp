#pragma once
#include <filesystem>
#include <memory>

#include "engine/services/temporary_folder.hpp"

namespace hive {

class IAudioBackend;
class IParticleBackend;
class IHaptics;
class IPreferences;
class DataCommits;
class IAppSettings;
class IResources;
class IDigest;
class IAnalytics;
class IAdNetwork;
class IWallClock;
class NativeClasses;
class Watchdog;

// The platform services a world uses, one backend each. A host that has real
// backends starts from MakeRecordingServices(folder) and replaces members.
struct Services {
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Declared first so that it is removed after every backend has gone.
  TemporaryFolder temporaryFolder;
  // Where the game keeps what must survive a restart (preferences, saves).
  std::filesystem::path dataFolder;
  // How the files of the data folder are written; made before the stores that write through it.
  std::unique_ptr<DataCommits> commits;

  std::unique_ptr<IAudioBackend> audio;
  std::unique_ptr<IParticleBackend> particles;
  std::unique_ptr<IHaptics> haptics;
  std::unique_ptr<IPreferences> preferences;
  std::unique_ptr<IAppSettings> app;
  std::unique_ptr<IResources> resources;
  // No null digest: hosts install a real one.
  std::unique_ptr<IDigest> digest;
  std::unique_ptr<IAnalytics> analytics;
  std::unique_ptr<IAdNetwork> ads;
  // The device's time of day; recording services hold a movable one.
  std::unique_ptr<IWallClock> wallClock;
  // The platform's bridge to native classes, by name.
  std::unique_ptr<NativeClasses> native;
  // Made through the bridge ("create"); none until then. Each finished frame beats it.
  std::unique_ptr<Watchdog> watchdog;
};

// Recording or null backends for everything: nothing is played, shown or
// opened, but every request is kept for tests and scripts to read.
// Preferences persist to `dataFolder`, which is created if missing and left in
// place; an empty path means a fresh temporary folder removed with the services.
std::unique_ptr<Services> MakeRecordingServices(std::filesystem::path dataFolder = {});

}  // namespace hive
