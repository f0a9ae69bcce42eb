#pragma once
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// "+N", as the HUD shows a gain.
std::string PlusAmount(int amount);

// The "+N" that rises from a cell when its run blasts: N is the blast's score. Each rises and fades on
// the canvas where the camera showed the blast; a few are kept and used again.
class ScorePopups : public hive::Component {
 public:
  inline static hive::WorldRef<ScorePopups> instance;

  hive::Template popup;
  float rise = 150;
  float seconds = 1.1f;

  void Awake() override;
  void LateUpdate() override;

  void Show(hive::Vector3 worldPoint, int score);
  // The texts of the popups on screen now, oldest first.
  std::vector<std::string> Shown() const;

 private:
  struct Popup {
    hive::Ref<hive::GameObject> object;
    hive::Vector2 from;
    float age = 0;
    bool live = false;
  };
  Popup* Free();
  std::vector<Popup> popups_;
  uint64_t shown_ = 0;
};

}  // namespace stackhive
