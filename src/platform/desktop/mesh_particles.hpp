#pragma once
#include <memory>

#include "engine/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/services/particle_backend.hpp"

namespace hive {

// Particle effects made of small meshes that the renderer draws like any
// other, in the shape and colours each system asks for.
class MeshParticles : public IParticleBackend {
 public:
  MeshParticles();
  void Play(const ParticleSystem& system) override;
  void Stop(const ParticleSystem&) override {}
  void Clear(const ParticleSystem&) override {}

 private:
  void Piece(Vector3 from, Vector3 to, float size, Color color, float seconds, bool overPanels);
  Color PieceColor(const ParticleSystem& system);
  std::shared_ptr<Mesh> cube_;
  // Its own numbers, so effects never change the game's random draws.
  RandomSource random_{12345};
};

}  // namespace hive
