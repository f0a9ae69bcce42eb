#include "app/game_session.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "app/asset_paths.hpp"
#include "board/layout_file.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/resource_table.hpp"
#include "engine/services/services.hpp"
#include "engine/services/temporary_folder.hpp"
#include "engine/services/wall_clock.hpp"
#include "hud/ui_pictures.hpp"
#include "meta/sound_clips.hpp"
#include "persist/pref_keys.hpp"
#include "scenes/build_list.hpp"

namespace stackhive {

namespace {

namespace fs = std::filesystem;

// Why `folder` could not be made: the reason create_directories gave, made plainer where it can be.
std::string WhyNotMade(const fs::path& folder, const std::error_code& ec) {
  std::error_code ignored;
  const fs::file_status link = fs::symlink_status(folder, ignored);
  if (fs::is_symlink(link) && !fs::exists(fs::status(folder, ignored))) {
    return "it is a link to '" + fs::read_symlink(folder, ignored).string() + "', which does not exist";
  }
  if (fs::exists(link) && !fs::is_directory(fs::status(folder, ignored))) return "it is not a folder";
  return ec.message();
}

}  // namespace

fs::path DataFolderFor(const Options& options, std::string& problem) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (options.headless) return {};
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return fs::path(xdg) / "stackhive";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path(home) / ".local" / "share" / "stackhive";
  }
  // A folder under whatever the current folder happens to be would lose the player's data next time.
  problem = "no data folder: neither $XDG_DATA_HOME nor $HOME is set; name one with --data-dir";
  return {};
}

std::string PrepareDataFolder(const Options& options) {
  std::string problem;
  const fs::path folder = DataFolderFor(options, problem);
  if (!problem.empty()) return problem;
  if (folder.empty()) {
    // The run's own folder is made later; a failure now says the same thing in time.
    const hive::TemporaryFolder probe = hive::TemporaryFolder::TryCreate("stackhive-", problem);
    return problem.empty() ? std::string() : "no data folder: " + problem;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return "data folder '" + folder.string() + "': " + WhyNotMade(folder, ec);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "data folder '" + folder.string() + "': cannot write in it (" + std::strerror(errno) + ")";
  }
  return {};
}

std::unique_ptr<GameSession> GameSession::Start(const Options& options, std::string& error,
                                                std::unique_ptr<hive::IAudioBackend> audio,
                                                std::unique_ptr<hive::IParticleBackend> particles,
                                                std::unique_ptr<hive::IAppSettings> app) {
  // Only a sound device reads the music's samples: without one they are never made.
  if (audio) PrepareSoundClips();
  GameplayValues values;
  for (const auto& [name, value] : options.sets) {
    if (std::string problem = values.Set(name, value); !problem.empty()) {
      error = "--set " + name + ": " + problem;
      return nullptr;
    }
  }
  // Checked against the board as set, so that every entry names one of its cells.
  const LayoutFileResult layouts = LoadLayoutsFile(
      options.levelsFile.empty() ? DefaultLevelsFile() : options.levelsFile, {values._gridSizeX, values._gridSizeY});
  if (!layouts.ok()) {
    error = layouts.error;
    return nullptr;
  }
  values.layouts = layouts.layouts;

  if (std::string problem = PrepareDataFolder(options); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  auto session = std::unique_ptr<GameSession>(new GameSession());
  hive::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  try {
    worldOptions.services = hive::MakeRecordingServices(DataFolderFor(options, error));
  } catch (const std::exception& e) {
    // The folder was there a moment ago; whatever took it away is still the folder's problem.
    error = std::string("no data folder: ") + e.what();
    return nullptr;
  }
  // The house ads show the game's own art.
  if (auto* house = dynamic_cast<hive::LocalAdNetwork*>(worldOptions.services->ads.get())) {
    house->settings().picture = UiSprite(UiPicture::Hive);
  }
  if (audio) worldOptions.services->audio = std::move(audio);
  if (particles) worldOptions.services->particles = std::move(particles);
  if (app) worldOptions.services->app = std::move(app);
  worldOptions.services->resources = std::make_unique<hive::ResourceTable>(AssetsFolder());
  session->host_ = std::make_unique<hive::HeadlessHost>(std::move(worldOptions), options.step);
  hive::World& world = session->world();
  // Without the device's clock, the time of day runs with the host's clock from a fixed start.
  if (auto* clock = dynamic_cast<hive::MovableWallClock*>(world.services().wallClock.get())) {
    clock->RunWith([&world] { return world.clock().realtimeSinceStartup; });
  }
  for (const auto& [key, value] : options.prefs) WritePref(key, value);
  world.scenes().SetBuildList(BuildList(values));
  const int first = options.scene.empty() ? kGameplaySceneIndex : world.scenes().IndexOf(options.scene);
  world.scenes().LoadNow(first);
  return session;
}

}  // namespace stackhive
