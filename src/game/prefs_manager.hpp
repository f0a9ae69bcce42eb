#pragma once
#include <string_view>

namespace stackhive {

// Level number under "Level"; kept for old saves, nothing in the game uses it.
struct PrefsManager {
  static void SetLevel(int value);
  static int GetLevel(std::string_view key);
};

}  // namespace stackhive
