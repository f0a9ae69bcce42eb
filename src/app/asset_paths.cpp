/*
 * Locates the game's data folder at run time and builds the default file paths on it. A non-empty
 * environment variable wins without a check of its content; otherwise the first folder near the
 * executable that holds the levels file is taken. Nothing is cached, so each call searches again.
 */
#include "app/asset_paths.hpp"

#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "platform/web/web_bridge.hpp"
#endif

namespace stackhive {

namespace {

constexpr const char* kMarker = "levels.json";

std::filesystem::path ExecutableFolder() {
#ifdef __EMSCRIPTEN__
  return hive::web::ScriptFolder();
#endif
  // The error_code overloads report failure without throwing; when the link cannot be read, the
  // current directory stands in for the executable's folder.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : self.parent_path();
}

bool HoldsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / kMarker, error);
}

}  // namespace

std::filesystem::path AssetsFolder() {
  if (const char* chosen = std::getenv("STACKHIVE_ASSETS"); chosen != nullptr && *chosen != '\0') return chosen;
  const std::filesystem::path exe = ExecutableFolder();
  for (const std::filesystem::path& candidate :
       {exe / "assets", exe.parent_path() / "assets", exe.parent_path() / "share" / "stackhive" / "assets"}) {
    if (HoldsAssets(candidate)) return candidate;
  }
  // Nothing found: the path beside the executable, so that the error names a place to look.
  return exe / "assets";
}

std::string DefaultLevelsFile() { return (AssetsFolder() / kMarker).string(); }
std::string DefaultFontFile() { return (AssetsFolder() / "fonts" / "Comfortaa-Bold.ttf").string(); }

}  // namespace stackhive
