#pragma once
#include <string>
#include <vector>

#include "engine/bounded_record.hpp"
#include "engine/services/particle_backend.hpp"

namespace hive {

enum class ParticleEventKind { Play, Stop, Clear };

struct ParticleEvent {
  ParticleEventKind kind = ParticleEventKind::Play;
  std::string object;  // the name of the system's game object
};

// Draws nothing; keeps recent requests, in order.
class RecordingParticles : public IParticleBackend {
 public:
  void Play(const ParticleSystem& system) override;
  void Stop(const ParticleSystem& system) override;
  void Clear(const ParticleSystem& system) override;

  const std::vector<ParticleEvent>& events() const { return events_.all(); }
  // Names of the objects whose systems were played, in order.
  std::vector<std::string> plays() const;
  void Reset() { events_.Clear(); }

 private:
  BoundedRecord<ParticleEvent> events_;
};

}  // namespace hive
