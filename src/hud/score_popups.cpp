/*
 * Shows short labels that rise and fade from the place where a world point appears on the canvas.
 * Show takes an idle popup from the pool, or makes one if none is free, and marks it live.
 * LateUpdate then ages the live popups, poses them and makes them idle again when their time is
 * up.
 */
#include "hud/score_popups.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/tween/ease.hpp"
#include "hud/coins_manager.hpp"

namespace stackhive {

std::string PlusAmount(int amount) {
  // A negative number brings its own sign: 5 gives "+5", -5 gives "-5" and 0 gives "+0".
  std::string text = amount < 0 ? "" : "+";
  text += std::to_string(amount);
  return text;
}

void ScorePopups::Awake() {
  if (!instance) instance = this;
}

ScorePopups::Popup* ScorePopups::Free() {
  for (Popup& p : popups_) {
    if (!p.live && p.object) return &p;
  }
  if (!popup) return nullptr;
  hive::GameObject* object = hive::Instantiate(popup, &transform());
  object->SetActive(false);
  // The pointer leads into a vector, so it holds only until the next popup is added; Show uses it
  // at once and does not keep it.
  return &popups_.emplace_back(Popup{object, {}, 0, false});
}

void ScorePopups::Show(hive::Vector3 worldPoint, int score) {
  const hive::Camera* camera = hive::Camera::main();
  auto* area = GetComponent<hive::RectTransform>();
  Popup* p = Free();
  if (camera == nullptr || area == nullptr || p == nullptr) return;
  p->from = CoinsManager::WordPointToCanvasPoint(*camera, worldPoint, *area);
  p->age = 0;
  p->live = true;
  if (auto* label = p->object->GetComponentInChildren<hive::Text>(true)) label->text = PlusAmount(score);
  // The newest is drawn over the older ones.
  p->object->transform().SetAsLastSibling();
  p->object->SetActive(true);
  ++shown_;
}

void ScorePopups::LateUpdate() {
  const float dt = hive::Time::deltaTime();
  for (Popup& p : popups_) {
    if (!p.live || !p.object) continue;
    p.age += dt;
    // The lower bound avoids a division by zero when seconds is 0. At 1.1 seconds, an age of 0.88
    // gives t = 0.8 and, further down, an alpha of 0.2 / 0.4 = 0.5.
    const float t = std::clamp(p.age / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    if (t >= 1) {
      p.live = false;
      p.object->SetActive(false);
      continue;
    }
    if (auto* rect = p.object->GetComponent<hive::RectTransform>()) {
      // Worked out from the starting point each time and not added up, so the path does not depend
      // on the frame rate.
      rect->SetAnchoredPosition(p.from + hive::Vector2{0, rise * hive::EvaluateEase(hive::Ease::OutCubic, t)});
    }
    // Whole for most of its rise, then gone.
    if (auto* group = p.object->GetComponent<hive::CanvasGroup>()) group->alpha = t < 0.6f ? 1.0f : (1 - t) / 0.4f;
  }
}

std::vector<std::string> ScorePopups::Shown() const {
  std::vector<std::string> texts;
  for (const Popup& p : popups_) {
    if (!p.live || !p.object) continue;
    if (const auto* label = p.object->GetComponentInChildren<hive::Text>(true)) texts.push_back(label->text);
  }
  return texts;
}

}  // namespace stackhive
