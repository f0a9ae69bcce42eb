/*
 * Judges a link by its text alone and builds the opener's arguments only for one that passes.
 */
#include "engine/services/link_opening.hpp"

#include <algorithm>

namespace hive {

std::string LinkScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return scheme;
}

bool IsOpenableLink(std::string_view url) {
  if (LinkScheme(url) != "https" || url.size() <= std::string_view("https://").size()) return false;
  // Without this "https:example" would pass, as its scheme is right and it is long enough. The
  // scheme check above has already proved that find meets a colon, so substr starts in range.
  if (url.substr(url.find(':'), 3) != "://") return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

std::vector<std::string> OpenerArgv(std::string_view url) {
  if (!IsOpenableLink(url)) return {};
  return {"xdg-open", std::string(url)};
}

}  // namespace hive
