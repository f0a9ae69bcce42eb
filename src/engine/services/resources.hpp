#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hive {

// Named data the game ships with: level tables, text, small binary blobs.
class IResources {
 public:
  virtual ~IResources() = default;
  // The data under `name`, or nothing when there is none.
  virtual std::optional<std::string> Load(std::string_view name) = 0;
  // Adds or replaces `name`; registered data wins over anything on disk.
  virtual void Register(std::string name, std::string data) = 0;
};

// The game's way to the current world's resources.
struct Resources {
  static std::optional<std::string> Load(std::string_view name);
  static void Register(std::string name, std::string data);
};

}  // namespace hive
