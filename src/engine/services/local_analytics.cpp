#include "engine/services/local_analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log.hpp"

namespace hive {

namespace {

// What stands at `file` that the log must not be written into, or an empty string for a regular file.
std::string NotALogFile(const struct stat& status) {
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link";
  if (S_ISDIR(status.st_mode)) return "it is a folder, not a file";
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  return {};
}

}  // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& folder) : file_(folder / "analytics.log") {}

LocalAnalytics::~LocalAnalytics() { Close(); }

void LocalAnalytics::LogEvent(std::string_view name) { Record(AnalyticsChannel::Event, name); }

void LocalAnalytics::LogRuntimeEvent(std::string_view name) { Record(AnalyticsChannel::Runtime, name); }

void LocalAnalytics::Record(AnalyticsChannel channel, std::string_view name) {
  events_.Add({channel, std::string(name)});
  Append(events_.back());
}

void LocalAnalytics::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void LocalAnalytics::Refuse(const std::string& problem) {
  Close();
  refused_ = true;
  Debug::LogWarning(file_.string() + ": not written (" + problem + "); analytics events are kept in memory only");
}

bool LocalAnalytics::Open() {
  if (fd_ >= 0) return true;
  if (refused_) return false;
  struct stat status {};
  if (::lstat(file_.c_str(), &status) == 0) {
    if (std::string problem = NotALogFile(status); !problem.empty()) {
      Refuse(problem);
      return false;
    }
  }
  // Never through a link put there since the look, and never waiting on a FIFO.
  fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Refuse(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    return false;
  }
  if (::fstat(fd_, &status) != 0) {
    Refuse(std::strerror(errno));
    return false;
  }
  if (std::string problem = NotALogFile(status); !problem.empty()) {
    Refuse(problem);
    return false;
  }
  size_ = static_cast<uintmax_t>(status.st_size);
  return true;
}

// The full log becomes "analytics.log.1", replacing the older one, and a new one begins.
bool LocalAnalytics::Rotate() {
  Close();
  const std::string older = file_.string() + ".1";
  if (std::rename(file_.c_str(), older.c_str()) != 0) {
    Refuse("it is full and could not become " + older + ": " + std::strerror(errno));
    return false;
  }
  return Open();
}

void LocalAnalytics::Append(const AnalyticsEvent& event) {
  // Opened on the first event so that a run without events leaves no file.
  if (!Open()) return;
  std::string line = event.name;
  // A line break inside a name would split one event over two lines.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  line.insert(0, event.channel == AnalyticsChannel::Event ? "event " : "runtime ");
  line += '\n';
  if (size_ > 0 && size_ + line.size() > kLargestLog && !Rotate()) return;
  // A full disk loses the file copy only; the events stay in memory.
  for (std::string_view rest = line; !rest.empty();) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<size_t>(n));
    size_ += static_cast<uintmax_t>(n);
  }
}

}  // namespace hive
