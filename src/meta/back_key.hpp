#pragma once
#include <functional>
#include <vector>

#include "engine/engine.hpp"

namespace stackhive {

// Back, as Escape on the desktop and the browser's back gesture: it closes the screen open on top, the
// way that screen's own close does, and with none open it does nothing. Every frame it tells the
// platform how many screens are open, which the browser keeps as history entries.
class BackKey : public hive::Component {
 public:
  struct Screen {
    hive::Ref<hive::GameObject> panel;
    std::function<void()> close;
  };
  // In any order: the one drawn on top is closed first.
  std::vector<Screen> screens;

  void Update() override;

  // The open screen drawn on top; null when none is open.
  const Screen* Top() const;
  int OpenCount() const;
};

}  // namespace stackhive
