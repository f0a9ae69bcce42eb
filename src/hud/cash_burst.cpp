/*
 * Works in two stages: one sequence joins all the jumps, and its completion starts a separate
 * flight for each picture and then pays. The payment hangs on the sequence, not on a flight, so it
 * is made once for the whole burst.
 */
#include "hud/cash_burst.hpp"

#include <utility>

#include "engine/tween/tweening.hpp"

namespace stackhive {

void BurstCash(const hive::Object& owner, const std::vector<hive::Ref<hive::GameObject>>& pictures,
               const hive::Ref<hive::GameObject>& target, std::function<void()> pay) {
  hive::Sequence jumps = hive::Tweens::Sequence(owner);
  for (const auto& cash : pictures) {
    if (cash) cash->SetActive(true);
  }
  for (const auto& cash : pictures) {
    if (!cash) continue;
    const hive::Vector3 to(static_cast<float>(hive::Random::Range(-150, 150)),
                           static_cast<float>(hive::Random::Range(-150, 150)), 0);
    jumps.Join(hive::TweenLocalJump(cash->transform(), to, 1, 1, 0.3f));
  }
  jumps.OnComplete({owner, [pictures, target, pay = std::move(pay)] {
                      // The lists and the target are copied in, because this runs after the call
                      // that lent them has returned.
                      for (const auto& cash : pictures) {
                        // A missing picture or target costs only the flight; the payment below
                        // still goes ahead.
                        if (!cash || !target) continue;
                        hive::GameObject* picture = cash.get();
                        hive::TweenMove(picture->transform(), target->transform().position(),
                                        hive::Random::Range(0.15f, 0.65f))
                            .OnComplete({*picture, [picture] {
                                           picture->SetActive(false);
                                           picture->transform().localPosition = {0, 0, 0};
                                         }});
                      }
                      if (pay) pay();
                    }});
}

}  // namespace stackhive
