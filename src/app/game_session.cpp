#include "app/game_session.hpp"

#include <cstdlib>

#include "app/asset_paths.hpp"
#include "board/layout_file.hpp"
#include "engine/services/services.hpp"
#include "persist/pref_keys.hpp"
#include "scenes/build_list.hpp"

namespace stackhive {

std::filesystem::path DataFolderFor(const Options& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (options.headless) return {};
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "stackhive";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "stackhive";
  }
  return std::filesystem::path(".stackhive");
}

std::unique_ptr<GameSession> GameSession::Start(const Options& options, std::string& error,
                                                std::unique_ptr<hive::IAudioBackend> audio,
                                                std::unique_ptr<hive::IParticleBackend> particles) {
  GameplayValues values;
  const LayoutFileResult layouts =
      LoadLayoutsFile(options.levelsFile.empty() ? DefaultLevelsFile() : options.levelsFile);
  if (!layouts.ok()) {
    error = layouts.error;
    return nullptr;
  }
  values.layouts = layouts.layouts;
  for (const auto& [name, value] : options.sets) {
    if (std::string problem = values.Set(name, value); !problem.empty()) {
      error = "--set " + name + ": " + problem;
      return nullptr;
    }
  }

  auto session = std::unique_ptr<GameSession>(new GameSession());
  hive::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.services = hive::MakeRecordingServices(DataFolderFor(options));
  if (audio) worldOptions.services->audio = std::move(audio);
  if (particles) worldOptions.services->particles = std::move(particles);
  session->host_ = std::make_unique<hive::HeadlessHost>(std::move(worldOptions), options.step);
  hive::World& world = session->world();
  for (const auto& [key, value] : options.prefs) WritePref(key, value);
  world.scenes().SetBuildList(BuildList(values));
  world.scenes().LoadNow(kGameplaySceneIndex);
  return session;
}

}  // namespace stackhive
