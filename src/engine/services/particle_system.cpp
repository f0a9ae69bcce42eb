/*
 * Tracks whether an effect is playing and since when, and passes starts, stops and clears to the
 * world's particle backend. Public calls go through ForEach to the Self methods, while enabling
 * and disabling touch this system alone.
 */
#include "engine/services/particle_system.hpp"

#include "engine/game_object.hpp"
#include "engine/services/particle_backend.hpp"
#include "engine/world.hpp"

namespace hive {

IParticleBackend& ParticleSystem::backend() const { return *world().services().particles; }

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Includes this system first; inactive ones below are left alone.
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.StopSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  startedAt_ = world().clock().time;
  backend().Play(*this);
}

void ParticleSystem::StopSelf() {
  if (!playing_) return;
  playing_ = false;
  backend().Stop(*this);
}

void ParticleSystem::ClearSelf() { backend().Clear(*this); }

// Started at 10 with a duration of 1, it reads as playing until 11, though playing_ stays set
// until StopSelf.
bool ParticleSystem::isPlaying() const { return playing_ && (loop || world().clock().time - startedAt_ < duration); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Tests playing_, not isPlaying(), so an effect past its duration is cleared too.
  if (!playing_) return;
  StopSelf();
  ClearSelf();
}

}  // namespace hive
