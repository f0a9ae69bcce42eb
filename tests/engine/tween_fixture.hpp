#pragma once
#include "engine/tween/tweening.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class Holder : public Component {
 public:
  float value = 0;
};

// A scene with one object, "Box", carrying a Holder whose value tweens can drive.
class TweenFixture : public WorldFixture {
 protected:
  void SetUp() override {
    LoadScene([this](Scene&) {
      box = CreateGameObject("Box");
      holder = box->AddComponent<Holder>();
    });
  }
  Transform& t() { return box->transform(); }

  GameObject* box = nullptr;
  Holder* holder = nullptr;
};

}  // namespace hive::test
