/*
 * Takes a non-blocking exclusive flock on a file inside the data folder and reports whether it was
 * taken, held elsewhere or failed. The open descriptor is all the state: Take stores it once the
 * lock is won, moves hand it on and leave -1 behind, and closing it in Release lets the lock go.
 */
#include "engine/services/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace hive {

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::string& problem) {
  Release();
#ifdef __EMSCRIPTEN__
  // The page holds the browser's own lock for its tab.
  (void)folder;
  (void)problem;
  return Outcome::Taken;
#else
  const std::filesystem::path file = folder / kFileName;
  // Never through a link: the lock file is the folder's own.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    problem = file.string() + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  int taken = 0;
  do {
    // A signal can interrupt flock with EINTR, which says nothing about who holds the lock, so it
    // is tried again.
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Outcome::Held;
    problem = file.string() + ": " + std::strerror(error);
    return Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Taken;
#endif
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace hive
