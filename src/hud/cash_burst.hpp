#pragma once
#include <functional>
#include <vector>

#include "engine/engine.hpp"

namespace stackhive {

// The payout's cash pictures: all shown, they jump out together to random points within 150 units of
// their origin over 0.3 s; then each flies to `target` in 0.15 to 0.65 s and ends hidden at its local
// origin. `pay` runs as the flights start, not as they land. Everything ends with `owner`.
void BurstCash(const hive::Object& owner, const std::vector<hive::Ref<hive::GameObject>>& pictures,
               const hive::Ref<hive::GameObject>& target, std::function<void()> pay);

}  // namespace stackhive
