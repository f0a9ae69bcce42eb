#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hive {

// What comes before the link's first ':', lower-cased; empty when the link has none.
std::string LinkScheme(std::string_view url);

// Whether the game may hand the link to the system: an https link with nothing in it that a
// terminal or an opener could read as anything but the link (no spaces or control characters).
bool IsOpenableLink(std::string_view url);

// The argument list that starts the desktop's opener on the link, program first; empty for a link
// that IsOpenableLink refuses. Run as it is, never through a shell.
std::vector<std::string> OpenerArgv(std::string_view url);

}  // namespace hive
