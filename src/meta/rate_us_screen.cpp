/*
 * Runs the rating prompt in stages. ShowRateUs opens it with the stars cleared, RateStar fills
 * stars and gives the okay button its action, and that action ends in Thank, which sets a
 * deadline. Update closes the panel once the deadline has passed.
 */
#include "meta/rate_us_screen.hpp"

#include "engine/services/application.hpp"
#include "engine/services/data_commits.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

void RateUsScreen::Awake() {
  if (!instance) instance = this;
}

void RateUsScreen::ShowRateUs() {
  // Cancels a pending close, so that a prompt reopened during the thanks is not shut by the old
  // deadline.
  thanksEnd_ = -1;
  HideStars();
  ShowAsking(true);
  if (okayButton) okayButton->gameObject().SetActive(false);
  if (rateUsPanel) rateUsPanel->SetActive(true);
}

void RateUsScreen::ShowAsking(bool asking) {
  for (const auto& part : askParts) {
    if (part) part->SetActive(asking);
  }
  if (thanks) thanks->SetActive(!asking);
}

void RateUsScreen::Thank() {
  HideStars();
  // Hidden at once, so that a second press during the thanks cannot count the rating again.
  if (okayButton) okayButton->gameObject().SetActive(false);
  ShowAsking(false);
  thanksEnd_ = hive::Time::time() + thanksSeconds;
}

void RateUsScreen::Update() {
  // With thanksSeconds at 1.5, an okay at time 10 closes the panel on the first update at 11.5 or
  // later.
  if (thanksEnd_ < 0 || hive::Time::time() < thanksEnd_) return;
  thanksEnd_ = -1;
  if (rateUsPanel) rateUsPanel->SetActive(false);
  ShowAsking(true);
}

void RateUsScreen::RateStar(int id) {
  if (id < 0 || static_cast<size_t>(id) >= starsImages.size()) return;
  if (okayButton) {
    okayButton->gameObject().SetActive(false);
    okayButton->gameObject().SetActive(true);
    // Only this tap's action: one confirm closes the prompt and counts once.
    okayButton->onClick.RemoveAllOf(this);
    // Stars count from 0: id 2 is three stars and just closes, id 3 is four and opens the link.
    okayButton->onClick.Add(this, id < 3 ? &RateUsScreen::HidePanel : &RateUsScreen::RateUsOpenLink);
  }
  rateStars = id;
  // Clearing first lets a rating shrink: going from id 4 to id 1 leaves two stars filled.
  HideStars();
  for (int i = 0; i <= id; ++i) {
    if (starsImages[static_cast<size_t>(i)]) starsImages[static_cast<size_t>(i)]->SetActive(true);
  }
}

void RateUsScreen::RateUsOpenLink() {
  hive::Application::OpenURL(RateUS);
  AddToPref(PrefKeys::RatingCounter, 1);
  Thank();
}

void RateUsScreen::HidePanel() {
  // The mark and the count of one rating, in one step.
  const hive::CommitScope commit;
  if (ReadPref(PrefKeys::RateUsPanel) == 0) WritePref(PrefKeys::RateUsPanel, 1);
  AddToPref(PrefKeys::RatingCounter, 1);
  Thank();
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
