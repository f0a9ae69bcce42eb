#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/services/resources.hpp"

namespace hive {

// Resources from an in-memory table, then from files under `folder` if one is
// given: "levels/one" finds "<folder>/levels/one" or, failing that, the first
// "<folder>/levels/one.*" by name. Names that leave the folder find nothing.
class ResourceTable : public IResources {
 public:
  explicit ResourceTable(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

  std::optional<std::string> Load(std::string_view name) override;
  void Register(std::string name, std::string data) override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::optional<std::string> LoadFile(std::string_view name) const;

  std::filesystem::path folder_;
  std::map<std::string, std::string, std::less<>> table_;
};

}  // namespace hive
