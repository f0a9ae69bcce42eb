#pragma once

namespace hive {

class ParticleSystem;

// Draws particle effects; told when each system starts, stops emitting, or is cleared.
class IParticleBackend {
 public:
  virtual ~IParticleBackend() = default;
  virtual void Play(const ParticleSystem& system) = 0;
  virtual void Stop(const ParticleSystem& system) = 0;
  virtual void Clear(const ParticleSystem& system) = 0;
};

}  // namespace hive
