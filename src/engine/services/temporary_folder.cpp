/*
 * Makes a uniquely named folder and ties its life to one owner object. A non-empty path means
 * ownership: Create and TryCreate set it, moves hand it over, and Remove deletes the folder and
 * clears it. Create is TryCreate with the problem text turned into an exception.
 */
#include "engine/services/temporary_folder.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace hive {

namespace {

// The folder temp_directory_path() looked at, for a message: the first variable it reads that is set.
std::string SystemTempFolder() {
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
    // A variable that is set but empty is passed over like an unset one.
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      return std::string("'") + value + "' ($" + name + ")";
    }
  }
  return "'/tmp'";
}

}  // namespace

TemporaryFolder::~TemporaryFolder() { Remove(); }

// The exchange leaves the other path empty, which a plain move doesn't promise; otherwise both
// destructors could remove the same folder.
TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
  if (this != &other) {
    // The folder held so far goes first, or its path would be overwritten and the folder left
    // behind.
    Remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

TemporaryFolder TemporaryFolder::Create(std::string_view prefix) {
  std::string problem;
  TemporaryFolder folder = TryCreate(prefix, problem);
  if (folder.path().empty()) throw std::runtime_error(problem);
  return folder;
}

TemporaryFolder TemporaryFolder::TryCreate(std::string_view prefix, std::string& problem) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    problem = "couldn't make a temporary folder in " + SystemTempFolder() + ": " + ec.message();
    return {};
  }
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards the
  // pattern holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) {
    problem = "couldn't make a temporary folder in '" + base.string() + "': " + std::strerror(errno);
    return {};
  }
  TemporaryFolder folder;
  folder.path_ = pattern;
  return folder;
}

void TemporaryFolder::Remove() {
  if (path_.empty()) return;
  // Best effort: a folder that can't be removed is left behind, not an error.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace hive
