// Taps on a cell: the ad that opens an ad-locked cell, and the hammer that clears a stack.
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/tween/tweening.hpp"
#include "game/game_manager.hpp"
#include "hud/ui_manager.hpp"
#include "merge/cell_controller.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"

namespace stackhive {

namespace {

// The hammer's resting turn, before a swing and after it.
constexpr hive::Vector3 kHammerRaised{0, 90, -20};
constexpr hive::Vector3 kHammerDown{0, 90, 80};

void PutHammerAway() {
  if (UiManager::instance && !UiManager::instance->HammerOff.empty()) UiManager::instance->HammerOff.Invoke();
}

bool StrikeAimed() { return UiManager::instance && UiManager::instance->hammerAimed; }

void AimStrike() {
  if (UiManager::instance) UiManager::instance->hammerAimed = true;
}

}  // namespace

void CellController::OnMouseUpAsButton() {
  // The hammer's one strike is on its way: the board takes no taps until hammer mode ends.
  if (canHammer && StrikeAimed()) return;
  if (lockedWithAd && ReadPref(PrefKeys::OwedUnlocks) > 0) {
    // A cell a video paid for and the game never opened: this one opens without another video.
    AdUnlock();
  } else if (lockedWithAd && AdsManager::instance) {
    // The reward may come after the board has gone; then the opening stays owed.
    AdsManager::instance->_ShowRewardedAd(PrefKeys::OwedUnlocks, {this, &CellController::AdUnlock}, nullptr);
  }
  if (canHammer && !hexagons.empty()) {
    AimStrike();
    StartCoroutine(HammerSwing());
  }
}

void CellController::AdUnlock() {
  const hive::CommitScope commit;
  TakeOwed(PrefKeys::OwedUnlocks);
  if (AnalyticsManager::instance) AnalyticsManager::instance->SendCustomMessage("Rewarded_Unlocked_Cell");
  if (adUnlock) adUnlock->SetActive(false);
  isLocked = false;
  lockedWithAd = false;
  isOccupied = false;
  if (opaqueMesh && GridManager::instance) {
    if (auto* plate = opaqueMesh->GetComponent<hive::MeshRenderer>()) plate->material = GridManager::instance->cellMat;
  }
  if (auto* box = GetComponent<hive::BoxCollider>()) hive::Destroy(box);
  if (GameManager::instance) GameManager::instance->CheckFailStatus();
}

hive::Routine CellController::HammerSwing() {
  GameManager* game = GameManager::instance.get();
  hive::GameObject* hammer = game != nullptr ? game->hammer.get() : nullptr;
  if (hammer == nullptr) co_return;
  hive::Transform& h = hammer->transform();
  hive::TweenMove(h, transform().position() + hammerOffset, 0.1f).SetEase(hive::Ease::OutBack);
  co_await hive::WaitForSeconds(0.1f);
  hammer->SetActive(true);
  hive::TweenScale(h, 1.0f, 0.35f).SetDelay(0.15f);
  const hive::Tween down =
      hive::TweenRotate(h, kHammerDown, 1.0f, hive::RotateMode::Fast).SetDelay(0.45f).SetEase(hive::Ease::OutBounce);
  co_await hive::WaitWhile(*this, [down] { return down.IsActive(); });
  const hive::Tween shrink = hive::TweenScale(h, 0.1f, 0.35f);
  co_await hive::WaitWhile(*this, [shrink] { return shrink.IsActive(); });
  hive::TweenRotate(h, kHammerRaised, 0.1f, hive::RotateMode::Fast);
  hammer->SetActive(false);
  HammerSelectedCell();
}

// The strike takes the whole stack out of the cell and its record at once, so the merge bookkeeping
// never sees the tiles again. A cell some merge routine, blast or transfer has a hand in is left as
// it is: that routine holds tiles or records of this stack, and taking them from under it would lose
// or bring back tiles. Such a strike, and one on a stack emptied during the swing, still puts the
// hammer away, so hammer mode always ends with the swing.
void CellController::HammerSelectedCell() {
  if (busy() || hexagons.empty()) {
    PutHammerAway();
    return;
  }
  hive::Debug::Log("hammered");
  // The strike a video bought is spent; one that found no stack to take stays owed.
  TakeOwed(PrefKeys::OwedHammers);
  const std::vector<HexagonController*> taken(hexagons.rbegin(), hexagons.rend());
  CellData* r = record();
  for (size_t k = 0; k < taken.size(); ++k) {
    hexagons.pop_back();
    if (r != nullptr && !r->CellContentList.empty()) r->CellContentList.pop_back();
  }
  tally().tilesHammered += static_cast<int>(taken.size());
  for (HexagonController* hex : taken) {
    // The tween ends with its tile and the callback with this cell, so both are there when it runs.
    hive::TweenScale(hex->transform(), 0.1f, 0.25f).OnComplete({*this, [this, hex] {
                                                                  hex->DestroySelf();
                                                                  isOccupied = false;
                                                                  PutHammerAway();
                                                                  if (GameManager::instance)
                                                                    GameManager::instance->CheckFailStatus();
                                                                }});
  }
}

void CellController::HammerOn() {
  canHammer = true;
  if (hexagons.empty() || HexStackParent == nullptr) return;
  shake_ = hive::TweenShakeRotation(*HexStackParent, 0.35f, hive::Vector3(0, 15, 0), 5, 90, true);
  shake_.SetLoops(-1, hive::LoopType::Yoyo).SetId("CellShake");
}

void CellController::HammerOff() {
  canHammer = false;
  if (!hexagons.empty()) hive::Tweens::Kill("CellShake");
  // A stack hammered away leaves no tiles to stop the shakes by; its own shake must not outlast it.
  shake_.Kill();
}

}  // namespace stackhive
