#pragma once
#include <optional>
#include <string>

#include "engine/engine.hpp"

namespace hive {
class Text;
}

namespace stackhive {

// A screen for checking a build on a device: it names the key the build was signed with and asks
// for the main banner.
class test : public hive::Component {
 public:
  // The "StoreData" resource as loaded, nothing when the build has none.
  std::optional<std::string> storeData;
  hive::Ref<hive::Text> storeText;

  void Start() override;
  void ShowBanner();
};

}  // namespace stackhive
