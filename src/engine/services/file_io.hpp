#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace hive {

// Replaces `file` with `contents` so that a crash leaves either the old file or
// the new one: writes "<file>.tmp" beside it, flushes it to disk, renames it over.
// The whole of `file`, or nothing when it can't be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Where to keep an unusable copy of `file`: "<file>.corrupt", or the first free
// "<file>.corrupt.N", so that an earlier backup is never replaced.
std::filesystem::path FreeBackupPath(const std::filesystem::path& file);

}  // namespace hive
