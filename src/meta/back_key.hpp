#pragma once
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

namespace stackhive {

// Back, as Escape on the desktop and the browser's back gesture: it closes the screen open on top as a
// press of that screen's own close button does (a screen without one is hidden, with a click), and with
// none open it does nothing. Every frame it tells the platform how many screens are open, which the
// browser keeps as history entries.
class BackKey : public hive::Component {
 public:
  struct Screen {
    hive::Ref<hive::GameObject> panel;
    hive::Ref<hive::Button> close;
  };
  // In the order they are drawn: the last open one is on top.
  std::vector<Screen> screens;

  void Update() override;

  // The open screen drawn on top; null when none is open.
  const Screen* Top() const;
  int OpenCount() const;
};

}  // namespace stackhive
