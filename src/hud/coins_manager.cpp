/*
 * Carries a blast's score to the counter as flying coins taken from a pool. AddCoins turns the
 * world point into a canvas point, Flight sends the coins off, and Land returns each to the pool,
 * reports its score and, once no flight is active, asks for the loss check.
 */
#include "hud/coins_manager.hpp"

#include <algorithm>

#include "engine/services/feedback.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"

namespace stackhive {

void CoinsManager::Awake() {
  if (!Instance) Instance = this;
  // Read once, so the coins keep flying to this point even if the target moves later.
  if (target) targetPosition = target->transform().position() + hive::Vector3(0, -100, 0);
  for (int i = 0; i < maxCoins; ++i) coinsQueue.emplace_back(MakeCoin());
}

hive::GameObject* CoinsManager::MakeCoin() {
  hive::Transform* parent = canvasRect ? &canvasRect->transform() : &transform();
  hive::GameObject* coin = hive::Instantiate(animatedCoinPrefab, parent);
  coin->SetActive(false);
  return coin;
}

void CoinsManager::AddCoins(hive::Vector3 collectedCoinPosition, int amount, int score) {
  hive::Debug::Log("animated");
  hive::Vector2 p;
  if (const hive::Camera* camera = hive::Camera::main(); camera != nullptr && canvasRect) {
    p = WordPointToCanvasPoint(*camera, collectedCoinPosition, *canvasRect);
  }
  StartCoroutine(Flight(p, amount, score));
}

hive::Vector2 CoinsManager::WordPointToCanvasPoint(const hive::Camera& camera, hive::Vector3 worldPoint,
                                                   hive::RectTransform& canvasRect) {
  // The viewport runs from 0 to 1 and the canvas point counts from the middle: 0.75 across a width
  // of 1080 gives 270.
  const hive::Vector3 v = camera.WorldToViewportPoint(worldPoint);
  const hive::Rect r = canvasRect.rect();
  return {v.x * r.width - r.width * 0.5f, v.y * r.height - r.height * 0.5f};
}

bool CoinsManager::scoreInFlight() const {
  return std::any_of(flights_.begin(), flights_.end(), [](const hive::Tween& flight) { return flight.IsActive(); });
}

void CoinsManager::Land(hive::GameObject& coin, int score) {
  coin.SetActive(false);
  coinsQueue.emplace_back(&coin);
  // The score goes in before the loss check, which must see the board and level as this score
  // leaves them.
  if (CanvasManager::instance) CanvasManager::instance->UpdateScoreText(score);
  // The board may have filled while this score was on its way; the level was not lost meanwhile, and
  // now that the score has counted (and perhaps won), the loss rule has its say.
  if (!scoreInFlight() && GameManager::instance) GameManager::instance->CheckFailStatus();
}

hive::Routine CoinsManager::Flight(hive::Vector2 p, int amount, int score) {
  // Each coin carries the whole `score`, not a share: an amount of 3 reports it three times.
  for (int k = 0; k < amount; ++k) {
    // Every coin in flight: one more joins the pool, so no blast loses its points.
    if (coinsQueue.empty() || !coinsQueue.front()) {
      // A coin at the front that no longer exists is dropped and replaced.
      if (!coinsQueue.empty()) coinsQueue.pop_front();
      coinsQueue.emplace_back(MakeCoin());
      ++extraCoins_;
    }
    hive::Ref<hive::GameObject> coin = coinsQueue.front();
    coinsQueue.pop_front();
    coin->SetActive(true);
    const float d = hive::Random::Range(-spread, spread);
    coin->transform().localPosition = {p.x + d, p.y, 0};
    const float t = hive::Random::Range(minAnimDuration, maxAnimDuration);
    hive::Feedback::Play("Star");
    // Clears out finished flights before adding one, so the list does not grow with every coin
    // sent.
    std::erase_if(flights_, [](const hive::Tween& flight) { return !flight.IsActive(); });
    flights_.push_back(hive::TweenMove(coin->transform(), targetPosition, t)
                           .SetEase(easeType)
                           .SetLink(*this)
                           .OnComplete({*this, [this, coin, score] { Land(*coin, score); }}));
  }
  // The loop does not wait between coins, so they all set off in the same frame.
  co_await hive::NextFrame();
}

}  // namespace stackhive
