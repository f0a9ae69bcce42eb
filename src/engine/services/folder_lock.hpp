#pragma once
#include <filesystem>
#include <string>

namespace hive {

// One game to a data folder: an advisory lock on the folder's lock file, held for as long as this lives and
// let go by the system when the process ends, however it ends. A second game that finds it held leaves the
// folder alone, so that neither saves over what the other earned.
class FolderLock {
 public:
  static constexpr const char* kFileName = "stackhive.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Outcome { Taken, Held, Failed };
  // Takes the lock of `folder`. Held: another process has it. Failed: the lock file cannot be used, and
  // `problem` says why.
  Outcome Take(const std::filesystem::path& folder, std::string& problem);
  bool held() const { return fd_ >= 0; }

 private:
  void Release();
  int fd_ = -1;
};

}  // namespace hive
