/*
 * Shows the "+N" labels that rise from blasts and a combo callout that counts the blasts of one
 * drop. Show and CountBlast set the starting state, and LateUpdate moves, fades and retires both.
 * Finished popups stay in popups_, inactive, for Free to hand out again.
 */
#include "hud/score_popups.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/tween/ease.hpp"
#include "hud/coins_manager.hpp"

namespace stackhive {

std::string PlusAmount(int amount) {
  // to_string writes the minus itself, so 5 gives "+5", 0 gives "+0" and -5 gives "-5".
  std::string text = amount < 0 ? "" : "+";
  text += std::to_string(amount);
  return text;
}

void ScorePopups::Awake() {
  if (!instance) instance = this;
}

// Reuses an idle popup or grows the pool by one; null when none is idle and there is no template.
// The pointer leads into popups_, so it must not be kept past the next call, which may move the
// elements.
ScorePopups::Popup* ScorePopups::Free() {
  for (Popup& p : popups_) {
    if (!p.live && p.object) return &p;
  }
  if (!popup) return nullptr;
  hive::GameObject* object = hive::Instantiate(popup, &transform());
  object->SetActive(false);
  return &popups_.emplace_back(Popup{object, {}, 0, false});
}

void ScorePopups::Show(hive::Vector3 worldPoint, int score) {
  const hive::Camera* camera = hive::Camera::main();
  auto* area = GetComponent<hive::RectTransform>();
  Popup* p = Free();
  // A popup from Free that goes unused here is still not live, so it stays available.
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

void ScorePopups::CountBlast(uint64_t chain) {
  if (chain == 0) return;
  auto seen = std::find_if(chains_.begin(), chains_.end(), [chain](const Chain& c) { return c.drop == chain; });
  if (seen == chains_.end()) {
    seen = chains_.begin() + static_cast<std::ptrdiff_t>(nextChain_);
    nextChain_ = (nextChain_ + 1) % chains_.size();
    *seen = {chain, 0};
  }
  if (++seen->blasts >= 2) ShowCombo(seen->blasts);
}

void ScorePopups::ShowCombo(int blasts) {
  if (!combo) return;
  if (comboText) comboText->text = ComboText(blasts);
  comboAge_ = 0;
  comboShown_ = true;
  combo->gameObject().SetActive(true);
}

// Uses combo unchecked, so the caller has to test it first.
void ScorePopups::AnimateCombo(float dt) {
  comboAge_ += dt;
  if (comboAge_ >= comboSeconds) {
    comboShown_ = false;
    combo->gameObject().SetActive(false);
    return;
  }
  // It swells in past its size and settles, then fades at the end.
  const float pop = 0.6f + 0.4f * hive::EvaluateEase(hive::Ease::OutBack, std::min(comboAge_ / comboPopSeconds, 1.0f));
  combo->transform().localScale = {pop, pop, 1};
  combo->alpha = std::clamp((comboSeconds - comboAge_) / comboFadeSeconds, 0.0f, 1.0f);
}

void ScorePopups::LateUpdate() {
  const float dt = hive::Time::deltaTime();
  if (comboShown_ && combo) AnimateCombo(dt);
  for (Popup& p : popups_) {
    if (!p.live || !p.object) continue;
    p.age += dt;
    // The floor keeps a duration of 0 from dividing by zero.
    const float t = std::clamp(p.age / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    if (t >= 1) {
      p.live = false;
      p.object->SetActive(false);
      continue;
    }
    // OutCubic climbs fastest at the start: at t = 0.5 it gives 0.875, so with a rise of 150 the
    // popup is already about 131 up.
    if (auto* rect = p.object->GetComponent<hive::RectTransform>()) {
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
