#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace hive {

class IParticleBackend;

// A particle effect. It emits for `duration` seconds of game time, or until
// stopped when it loops; the world's particle backend does the drawing.
class ParticleSystem : public Component {
 public:
  enum class Shape {
    Puff,    // a few pieces flung a little way outwards from the object
    Shower,  // many pieces raining down from a wide area around it, drawn over the panels
  };

  Shape shape = Shape::Puff;
  // Each piece takes one of these at random; white when there are none.
  std::vector<Color> colors;
  float duration = 1;
  bool loop = false;
  // Plays (this system only) whenever it becomes active and enabled.
  bool playOnAwake = true;

  // With children, every active ParticleSystem below this one does the same.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  IParticleBackend& backend() const;
  template <class F>
  void ForEach(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf();
  void ClearSelf();

  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace hive
