#pragma once
#include "engine/engine.hpp"

namespace stackhive {

// Keeps its object through every scene change from the object's first start on.
class DontDestroy : public hive::Component {
 public:
  void Start() override;
};

}  // namespace stackhive
