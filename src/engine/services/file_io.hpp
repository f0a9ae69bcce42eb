#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace hive {

// The whole of `file`, or nothing when it can't be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Data files the game keeps are a few kilobytes; anything past this is not one of them.
inline constexpr size_t kLargestDataFile = 4u << 20;

struct DataFileText {
  std::optional<std::string> text;
  std::string problem;  // why there is no text: "not a regular file", "Permission denied", ...
};

// Reads a data file: a regular file (or a link to one) of at most kLargestDataFile bytes. A FIFO, a
// device or a folder is refused unread, so that a path pointing at one can neither hang nor fill memory.
DataFileText ReadDataFile(const std::filesystem::path& file);

// Replaces `file` with `contents` so that a crash leaves either the old file or
// the new one: writes "<file>.tmp" beside it, flushes it to disk, renames it over.
// A folder (or anything else that cannot be removed) sitting at "<file>.tmp" stops
// no write: the next free name of "<file>.tmp.1" to "<file>.tmp.8" serves instead.
// A folder thrown away with its run (a headless run's own) needs its writes atomic, never on the disk.
enum class Sync { ToDisk, Skip };
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                    Sync sync = Sync::ToDisk);

// Removes `file` and makes the removal durable; a file that is not there is no error.
std::error_code RemoveFileDurably(const std::filesystem::path& file, Sync sync = Sync::ToDisk);

// Called after each file that WriteFileAtomically puts in place, where a platform keeps its files in
// memory and copies them to lasting storage (the browser); null for none, as natively.
void SetFileWrittenHook(void (*hook)());

// Where to keep an unusable copy of `file`: "<file>.corrupt", or the first free
// "<file>.corrupt.N", so that an earlier backup is never replaced.
std::filesystem::path FreeBackupPath(const std::filesystem::path& file);

struct Backup {
  std::filesystem::path path;  // the copy, new or earlier
  bool made = false;           // false when an earlier backup already holds the same bytes
  std::error_code error;       // set when no copy could be made; nothing else is then set
};

// Copies `file` to FreeBackupPath(file), unless an earlier backup holds the same bytes, so that a file
// the game reads again and again is kept once. A symbolic link is kept as a link to the same place
// (once for each place): what it points to is never read or copied.
Backup KeepBackupOnce(const std::filesystem::path& file);

// At most `limit` bytes of `text` for a message, cut at a character boundary and marked where cut.
std::string Excerpt(std::string_view text, size_t limit = 120);

// Parses a JSON document whose containers nest at most `deepest` levels (the outermost object is
// level 1). Returns what is wrong with `text` ("not valid JSON: ...", "unreadable JSON: ...", "nested
// deeper than N levels"), or an empty string when `out` holds the document. Every error, a number out
// of range as much as a syntax error, is reported, never thrown.
std::string ParseJson(std::string_view text, int deepest, nlohmann::json& out);

// A JSON whole number that fits 32 bits, or nothing; one of 2^63 and above is refused, never wrapped.
std::optional<int32_t> ToInt32(const nlohmann::json& value);

// How a member of a JSON object read: `out` is written only when it is Read.
enum class JsonField { Absent, Read, Mistyped, OutOfRange };
JsonField ReadJsonField(const nlohmann::json& object, const char* name, bool& out);
JsonField ReadJsonField(const nlohmann::json& object, const char* name, int32_t& out);
JsonField ReadJsonField(const nlohmann::json& object, const char* name, std::string& out);

}  // namespace hive
