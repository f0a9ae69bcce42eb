#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine/services/app_settings.hpp"
#include "engine/services/audio_backend.hpp"
#include "engine/services/folder_lock.hpp"
#include "engine/services/particle_backend.hpp"
#include "platform/headless/headless_host.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

// The folder the player's data lives in: --data-dir, else a fresh temporary
// folder for headless runs (empty result), else the desktop's data folder.
// Sets `problem` when there is no folder to choose ($HOME unset).
std::filesystem::path DataFolderFor(const Options& options, std::string& problem);

// Makes the data folder the options choose, or for a headless run checks that a temporary one can be
// made. Returns one line naming the folder and what stands in the way, empty when the game can keep
// its data there.
std::string PrepareDataFolder(const Options& options);

// Takes the lock of the data folder the options choose, for as long as `lock` lives: one game to a folder.
// Returns the line to print when another game holds it or it cannot be taken; a run's own temporary folder
// needs none.
std::string LockDataFolder(const Options& options, hive::FolderLock& lock);

// A running game on the headless host, started in the options' scene, else in "PokerGameplay".
class GameSession {
 public:
  // Returns null with `error` set when the options or the data are bad.
  // `audio` replaces the recording audio backend (the window host passes the real one), and `app` the
  // recording application settings.
  static std::unique_ptr<GameSession> Start(const Options& options, std::string& error,
                                            std::unique_ptr<hive::IAudioBackend> audio = nullptr,
                                            std::unique_ptr<hive::IParticleBackend> particles = nullptr,
                                            std::unique_ptr<hive::IAppSettings> app = nullptr);

  hive::HeadlessHost& host() { return *host_; }
  hive::World& world() { return host_->world(); }

 private:
  std::unique_ptr<hive::HeadlessHost> host_;
};

}  // namespace stackhive
