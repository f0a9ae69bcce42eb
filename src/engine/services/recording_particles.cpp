/*
 * Turns each request into an event with its kind and the system's name, and picks the plays out
 * again on demand.
 */
#include "engine/services/recording_particles.hpp"

#include "engine/services/particle_system.hpp"

namespace hive {

void RecordingParticles::Play(const ParticleSystem& system) { events_.Add({ParticleEventKind::Play, system.name()}); }
void RecordingParticles::Stop(const ParticleSystem& system) { events_.Add({ParticleEventKind::Stop, system.name()}); }
void RecordingParticles::Clear(const ParticleSystem& system) { events_.Add({ParticleEventKind::Clear, system.name()}); }

// Built anew on each call; a system played twice is listed twice.
std::vector<std::string> RecordingParticles::plays() const {
  std::vector<std::string> out;
  for (const auto& e : events_.all()) {
    if (e.kind == ParticleEventKind::Play) out.push_back(e.object);
  }
  return out;
}

}  // namespace hive
