#pragma once
#include <vector>

#include "board/grid_info_assigner.hpp"
#include "engine/mono_singleton.hpp"

namespace stackhive {

// Holds every layout in play order and picks the current one by stage.
class InfoManager : public hive::MonoSingleton<InfoManager> {
 public:
  std::vector<hive::Ref<GridInfoAssigner>> currentGridInfo;

  GridInfoAssigner* GetCurrentInfo() const;
  // The layout index for a stage number: the layouts repeat in order.
  static int LayoutIndexFor(int stage, int layoutCount);
};

}  // namespace stackhive
