#include "meta/rate_us_screen.hpp"

#include "engine/services/application.hpp"
#include "engine/services/data_commits.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

void RateUsScreen::Awake() {
  if (!instance) instance = this;
}

void RateUsScreen::ShowRateUs() {
  HideStars();
  if (okayButton) okayButton->gameObject().SetActive(false);
  if (rateUsPanel) rateUsPanel->SetActive(true);
}

void RateUsScreen::RateStar(int id) {
  if (id < 0 || static_cast<size_t>(id) >= starsImages.size()) return;
  if (okayButton) {
    okayButton->gameObject().SetActive(false);
    okayButton->gameObject().SetActive(true);
    // Only this tap's action: one confirm closes the prompt and counts once.
    okayButton->onClick.RemoveAllOf(this);
    okayButton->onClick.Add(this, id < 3 ? &RateUsScreen::HidePanel : &RateUsScreen::RateUsOpenLink);
  }
  rateStars = id;
  HideStars();
  for (int i = 0; i <= id; ++i) {
    if (starsImages[static_cast<size_t>(i)]) starsImages[static_cast<size_t>(i)]->SetActive(true);
  }
}

void RateUsScreen::RateUsOpenLink() {
  hive::Application::OpenURL(RateUS);
  if (rateUsPanel) rateUsPanel->SetActive(false);
  AddToPref(PrefKeys::RatingCounter, 1);
}

void RateUsScreen::HidePanel() {
  // The mark and the count of one rating, in one step.
  const hive::CommitScope commit;
  if (rateUsPanel) rateUsPanel->SetActive(false);
  if (ReadPref(PrefKeys::RateUsPanel) == 0) WritePref(PrefKeys::RateUsPanel, 1);
  HideStars();
  AddToPref(PrefKeys::RatingCounter, 1);
}

int RateUsScreen::StarsShown() const {
  int shown = 0;
  for (const auto& star : starsImages) shown += star && star->activeSelf() ? 1 : 0;
  return shown;
}

void RateUsScreen::HideStars() {
  for (const auto& star : starsImages) {
    if (star) star->SetActive(false);
  }
}

}  // namespace stackhive
