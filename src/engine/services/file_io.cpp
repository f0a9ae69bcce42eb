#include "engine/services/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace hive {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    contents.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

// Makes the rename itself durable; a folder that can't be synced is no error.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TooLarge() {
  return "larger than " + std::to_string(kLargestDataFile >> 20) + " MiB, the most a data file holds";
}

// Reads at most `limit` + 1 bytes, so that a file growing while it is read is still caught.
std::optional<std::string> ReadUpTo(int fd, size_t limit) {
  std::string data;
  char buffer[65536];
  while (data.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

// Reads exactly `n` bytes unless the file ends or fails first.
bool ReadExactly(int fd, char* into, size_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, into, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// Two regular files, neither reached through a link, with the same bytes.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(b, ec))) return false;
  const auto size = fs::file_size(a, ec);
  if (ec || size != fs::file_size(b, ec) || ec) return false;
  const int fd_a = ::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  const int fd_b = ::open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  bool same = fd_a >= 0 && fd_b >= 0;
  char block_a[65536];
  char block_b[sizeof block_a];
  for (uintmax_t left = size; same && left > 0;) {
    const auto n = static_cast<size_t>(std::min<uintmax_t>(left, sizeof block_a));
    same = ReadExactly(fd_a, block_a, n) && ReadExactly(fd_b, block_b, n) && std::memcmp(block_a, block_b, n) == 0;
    left -= n;
  }
  if (fd_a >= 0) ::close(fd_a);
  if (fd_b >= 0) ::close(fd_b);
  return same;
}

// A link that points where `target` says.
bool SameLink(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(link, ec)) && fs::read_symlink(link, ec) == target && !ec;
}

// Makes `to`, which must not exist yet, with the bytes and permissions of `from`, a file that is no link.
std::error_code CopyToNewFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return LastError();
  struct stat status {};
  const int out = ::fstat(in, &status) == 0
                      ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777)
                      : -1;
  std::error_code error = out < 0 ? LastError() : std::error_code();
  char buffer[65536];
  while (!error) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = LastError();
      break;
    }
    error = WriteAll(out, std::string_view(buffer, static_cast<size_t>(n)));
  }
  ::close(in);
  if (out >= 0 && ::close(out) != 0 && !error) error = LastError();
  return error;
}

// Thrown from the parser's callback, so that a deep document stops being read at once.
struct TooDeep {};

// nlohmann quotes the token it stopped at ("last read: '...'", "parsing '...'"), which in a bad file can
// be the rest of the file.
std::string ShortenQuote(const std::string& message) {
  const size_t open = message.find('\'');
  const size_t close = message.rfind('\'');
  if (open == std::string::npos || close <= open) return Excerpt(message, 300);
  const std::string_view quoted = std::string_view(message).substr(open + 1, close - open - 1);
  return message.substr(0, open + 1) + Excerpt(quoted, 40) + message.substr(close);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      if (n < 0) return std::nullopt;
      return data;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
}

DataFileText ReadDataFile(const fs::path& file) {
  struct stat before {};
  if (::stat(file.c_str(), &before) != 0) return {std::nullopt, std::strerror(errno)};
  // Opening a FIFO waits for a writer and opening some devices acts on them: look before opening.
  if (S_ISDIR(before.st_mode)) return {std::nullopt, "it is a folder, not a file"};
  if (!S_ISREG(before.st_mode)) return {std::nullopt, "not a regular file"};
  if (static_cast<uintmax_t>(before.st_size) > kLargestDataFile) return {std::nullopt, TooLarge()};
  // O_NONBLOCK in case the path was swapped for a FIFO since the look.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {std::nullopt, std::strerror(errno)};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return {std::nullopt, "not a regular file"};
  }
  std::optional<std::string> data = ReadUpTo(fd, kLargestDataFile);
  const int readError = errno;
  ::close(fd);
  if (!data) return {std::nullopt, std::strerror(readError)};
  if (data->size() > kLargestDataFile) return {std::nullopt, TooLarge()};
  return {std::move(data), {}};
}

namespace {
void (*fileWrittenHook)() = nullptr;
}  // namespace

void SetFileWrittenHook(void (*hook)()) { fileWrittenHook = hook; }

namespace {

// How many names past "<file>.tmp" a write tries when something it cannot remove holds that one.
constexpr int kSpareTemporaryNames = 8;

// Creates a new temporary file beside `file`: "<file>.tmp", or, when a folder or anything else that
// cannot be removed sits there, "<file>.tmp.1", "<file>.tmp.2", ... A left-over temporary file is
// replaced, never opened: it could be a FIFO that blocks the open.
int CreateTemporary(const fs::path& file, std::string& temp) {
  for (int n = 0; n <= kSpareTemporaryNames; ++n) {
    temp = file.string();
    temp += ".tmp";
    if (n > 0) {
      temp += '.';
      temp += std::to_string(n);
    }
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::error_code WriteFileAtomically(const fs::path& file, std::string_view contents, Sync sync) {
  std::string temp;
  const int fd = CreateTemporary(file, temp);
  if (fd < 0) return LastError();
  std::error_code error = WriteAll(fd, contents);
  if (!error && sync == Sync::ToDisk && ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && std::rename(temp.c_str(), file.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  if (sync == Sync::ToDisk) SyncFolder(file.parent_path());
  if (fileWrittenHook != nullptr) fileWrittenHook();
  return {};
}

std::error_code RemoveFileDurably(const fs::path& file, Sync sync) {
  if (::unlink(file.c_str()) != 0) return errno == ENOENT ? std::error_code() : LastError();
  if (sync == Sync::ToDisk) SyncFolder(file.parent_path());
  return {};
}

fs::path FreeBackupPath(const fs::path& file) {
  const std::string base = file.string() + ".corrupt";
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = base + "." + std::to_string(n);
  }
  return candidate;
}

Backup KeepBackupOnce(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  // A link is kept as a link: the file it points to may be anyone's, and is not copied into the folder.
  const bool link = fs::is_symlink(status);
  fs::path target;
  if (link) target = fs::read_symlink(file, ec);
  // Only a regular file's bytes can be copied; anything else is not even opened.
  if (ec || (!link && !fs::is_regular_file(status))) {
    return {{}, false, ec ? ec : std::make_error_code(std::errc::not_supported)};
  }
  const std::string base = file.string() + ".corrupt";
  fs::path candidate = base;
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    if (link ? SameLink(candidate, target) : SameBytes(file, candidate)) return {candidate, false, {}};
    candidate = base + "." + std::to_string(n);
  }
  if (link) {
    fs::create_symlink(target, candidate, ec);
  } else {
    ec = CopyToNewFile(file, candidate);
  }
  if (ec) return {{}, false, ec};
  return {candidate, true, {}};
}

std::string Excerpt(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  size_t cut = limit;
  // Back up over UTF-8 continuation bytes so that no character is split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

namespace {

// Builds the document as the plain parser does, refusing a container opened inside `deepest` others.
class DepthLimitedParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  DepthLimitedParser(nlohmann::json& out, int deepest) : json_sax_dom_parser(out), deepest_(deepest) {}
  bool start_object(std::size_t elements) {
    Open();
    return json_sax_dom_parser::start_object(elements);
  }
  bool end_object() {
    --open_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t elements) {
    Open();
    return json_sax_dom_parser::start_array(elements);
  }
  bool end_array() {
    --open_;
    return json_sax_dom_parser::end_array();
  }

 private:
  void Open() {
    if (open_ >= deepest_) throw TooDeep{};
    ++open_;
  }
  int deepest_;
  // The containers open around the parser's place.
  int open_ = 0;
};

}  // namespace

std::string ParseJson(std::string_view text, int deepest, nlohmann::json& out) {
  using nlohmann::json;
  try {
    DepthLimitedParser parser(out, deepest);
    json::sax_parse(text, &parser);
  } catch (const TooDeep&) {
    out = nullptr;
    return "nested deeper than " + std::to_string(deepest) + " levels";
  } catch (const json::parse_error& e) {
    out = nullptr;
    return "not valid JSON: " + ShortenQuote(e.what());
  } catch (const json::exception& e) {
    // A number beyond a double's range, for one.
    out = nullptr;
    return "unreadable JSON: " + ShortenQuote(e.what());
  }
  return {};
}

std::optional<int32_t> ToInt32(const nlohmann::json& value) {
  // Unsigned first: read as signed, 2^64 - 100 would come out as -100.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto i = value.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(i);
}

JsonField ReadJsonField(const nlohmann::json& object, const char* name, bool& out) {
  const auto it = object.find(name);
  if (it == object.end()) return JsonField::Absent;
  if (!it->is_boolean()) return JsonField::Mistyped;
  out = it->get<bool>();
  return JsonField::Read;
}

JsonField ReadJsonField(const nlohmann::json& object, const char* name, int32_t& out) {
  const auto it = object.find(name);
  if (it == object.end()) return JsonField::Absent;
  if (!it->is_number_integer()) return JsonField::Mistyped;
  const std::optional<int32_t> n = ToInt32(*it);
  if (!n) return JsonField::OutOfRange;
  out = *n;
  return JsonField::Read;
}

JsonField ReadJsonField(const nlohmann::json& object, const char* name, std::string& out) {
  const auto it = object.find(name);
  if (it == object.end()) return JsonField::Absent;
  if (!it->is_string()) return JsonField::Mistyped;
  out = it->get<std::string>();
  return JsonField::Read;
}

}  // namespace hive
