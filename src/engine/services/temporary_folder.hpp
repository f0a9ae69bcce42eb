#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace hive {

// A folder made for this run only; it and everything in it are removed when
// the owner goes. An empty one owns nothing.
class TemporaryFolder {
 public:
  TemporaryFolder() = default;
  ~TemporaryFolder();
  TemporaryFolder(TemporaryFolder&& other) noexcept;
  TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // A fresh folder "<prefix>XXXXXX" under the system temp folder; throws if it can't be made.
  static TemporaryFolder Create(std::string_view prefix);
  // The same without throwing: an empty folder, with `problem` naming the temp folder and the reason.
  static TemporaryFolder TryCreate(std::string_view prefix, std::string& problem);

  const std::filesystem::path& path() const { return path_; }

 private:
  void Remove();
  std::filesystem::path path_;
};

}  // namespace hive
