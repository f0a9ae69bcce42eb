/*
 * Answers a load from the registered table first, then from a file under the folder. File contents
 * are not added to the table, so each such load reads the disk again.
 */
#include "engine/services/resource_table.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/services/file_io.hpp"

namespace hive {

namespace fs = std::filesystem;

namespace {

bool StaysInside(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute()) return false;
  return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

// The first regular file in `file`'s folder, by name, whose stem is `file`'s name.
std::optional<fs::path> FindWithAnyExtension(const fs::path& file) {
  std::error_code ec;
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    // Only the last extension is dropped: "one.txt" matches "one", but "one.tar.gz" has the stem
    // "one.tar" and doesn't.
    if (it->is_regular_file(ec) && it->path().stem() == file.filename()) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified; the smallest path makes "one.json" win over "one.txt" on every
  // run.
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<std::string> ResourceTable::Load(std::string_view name) {
  if (auto it = table_.find(name); it != table_.end()) return it->second;
  return LoadFile(name);
}

void ResourceTable::Register(std::string name, std::string data) {
  table_.insert_or_assign(std::move(name), std::move(data));
}

std::optional<std::string> ResourceTable::LoadFile(std::string_view name) const {
  if (folder_.empty()) return std::nullopt;
  // Normalizing first lets "a/../b" through as "b", while "../b" keeps its ".." and is refused.
  const fs::path relative = fs::path(name).lexically_normal();
  if (!StaysInside(relative)) return std::nullopt;
  const fs::path file = folder_ / relative;
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) return ReadWholeFile(file);
  if (std::optional<fs::path> other = FindWithAnyExtension(file)) return ReadWholeFile(*other);
  return std::nullopt;
}

}  // namespace hive
