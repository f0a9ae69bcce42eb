#pragma once
#include <optional>

namespace hive {

// Whether the app is in the background, as a desktop window's events tell it: minimised, or left for
// another window. One move can arrive as two events (a minimised window loses its focus too, in either
// order), so each event answers only with a change: true for to the background, false for back.
class AppPresence {
 public:
  std::optional<bool> Iconified(bool iconified) {
    iconified_ = iconified;
    return Become(iconified);
  }
  std::optional<bool> Focused(bool focused) {
    // Focus given to a window that is still minimised does not bring the app back.
    if (focused && iconified_) return std::nullopt;
    return Become(!focused);
  }
  bool inBackground() const { return background_; }

 private:
  std::optional<bool> Become(bool background) {
    if (background == background_) return std::nullopt;
    background_ = background;
    return background;
  }

  bool iconified_ = false;
  bool background_ = false;
};

}  // namespace hive
