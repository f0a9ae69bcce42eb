/*
 * Counts the blasts that each drop sets off and shows the count on a callout from the second blast
 * on. CountBlast keeps the tally and calls Show, which resets the age and turns the callout on;
 * LateUpdate then scales it, fades it and hides it.
 */
#include "hud/combo_callout.hpp"

#include <algorithm>

#include "engine/tween/ease.hpp"

namespace stackhive {

void ComboCallout::Awake() {
  if (!instance) instance = this;
}

void ComboCallout::Start() {
  if (callout) callout->gameObject().SetActive(false);
}

void ComboCallout::CountBlast(uint64_t chain) {
  // Unused slots hold drop 0, so a 0 let through would match one and be counted as a chain.
  if (chain == 0) return;
  auto seen = std::find_if(chains_.begin(), chains_.end(), [chain](const Chain& c) { return c.drop == chain; });
  if (seen == chains_.end()) {
    // Slots are reused in turn: with four of them, a fifth drop takes the first one's.
    seen = chains_.begin() + static_cast<std::ptrdiff_t>(next_);
    next_ = (next_ + 1) % chains_.size();
    *seen = {chain, 0};
  }
  if (++seen->blasts >= 2) Show(seen->blasts);
}

void ComboCallout::Show(int blasts) {
  if (!callout) return;
  if (label) label->text = TextFor(blasts);
  age_ = 0;
  showing_ = true;
  callout->gameObject().SetActive(true);
}

void ComboCallout::LateUpdate() {
  if (!showing_ || !callout) return;
  age_ += hive::Time::deltaTime();
  if (age_ >= seconds) {
    showing_ = false;
    callout->gameObject().SetActive(false);
    return;
  }
  // It swells in past its size and settles, then fades at the end.
  const float pop = 0.6f + 0.4f * hive::EvaluateEase(hive::Ease::OutBack, std::min(age_ / popSeconds, 1.0f));
  callout->transform().localScale = {pop, pop, 1};
  callout->alpha = std::clamp((seconds - age_) / fadeSeconds, 0.0f, 1.0f);
}

}  // namespace stackhive
