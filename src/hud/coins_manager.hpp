#pragma once
#include <deque>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/engine.hpp"
#include "engine/tween/tweening.hpp"
#include "engine/ui/rect_transform.hpp"

namespace stackhive {

// Reward coins: each blast sends one from the blast's screen point to the
// score counter, and its points count when it lands.
class CoinsManager : public hive::Component {
 public:
  inline static hive::WorldRef<CoinsManager> Instance;

  hive::Template animatedCoinPrefab;
  hive::Ref<hive::GameObject> target;
  hive::Ref<hive::RectTransform> canvasRect;
  int maxCoins = 0;
  std::deque<hive::Ref<hive::GameObject>> coinsQueue;
  float minAnimDuration = 0.6f;
  float maxAnimDuration = 1.2f;
  hive::Ease easeType = hive::Ease::InOutQuad;
  float spread = 40;
  hive::Vector3 targetPosition;

  void Awake() override;
  void AddCoins(hive::Vector3 collectedCoinPosition, int amount, int score);
  static hive::Vector2 WordPointToCanvasPoint(const hive::Camera& camera, hive::Vector3 worldPoint,
                                              hive::RectTransform& canvasRect);
  // Coins made beyond `maxCoins` because every pooled coin was in flight.
  int extraCoins() const { return extraCoins_; }
  // A coin is on its way to the counter with points that have not counted yet.
  bool scoreInFlight() const;

 private:
  hive::Routine Flight(hive::Vector2 p, int amount, int score);
  void Land(hive::GameObject& coin, int score);
  std::vector<hive::Tween> flights_;
  hive::GameObject* MakeCoin();
  int extraCoins_ = 0;
};

}  // namespace stackhive
