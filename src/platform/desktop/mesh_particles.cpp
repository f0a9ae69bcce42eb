/*
 * Turns an effect into short-lived cubes: Play draws the path, size and duration of each,
 * PieceColor its colour, and Piece builds the object, starts its tweens and schedules its
 * destruction. No list of live pieces is kept, so each one runs out by itself.
 */
#include "platform/desktop/mesh_particles.hpp"

#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/services/particle_system.hpp"
#include "engine/tween/tweening.hpp"
#include "engine/world.hpp"

namespace hive {

MeshParticles::MeshParticles() : cube_(std::make_shared<Mesh>(Mesh::Primitive(MeshPrimitive::Cube, "particle"))) {}

void MeshParticles::Piece(Vector3 from, Vector3 to, float size, Color color, float seconds, bool overPanels) {
  GameObject* piece = CreateGameObject("Particle");
  piece->transform().SetPosition(from);
  piece->transform().localScale = {size, size, size};
  piece->transform().localRotation = Quaternion::Euler(random_.RangeFloat(0, 360), random_.RangeFloat(0, 360), 0);
  piece->AddComponent<MeshFilter>()->mesh = cube_;
  auto* renderer = piece->AddComponent<MeshRenderer>();
  // The mesh is shared, but the material is new for each piece, so colouring one leaves the others
  // alone.
  renderer->material = std::make_shared<Material>();
  renderer->material->color = color;
  renderer->drawOverUi = overPanels;
  // Both tweens and the destruction take the same time, so a piece has shrunk to nothing as it
  // goes.
  TweenMove(piece->transform(), to, seconds).SetEase(Ease::OutCubic);
  TweenScale(piece->transform(), 0.0f, seconds).SetEase(Ease::InQuad);
  Destroy(piece, seconds);
}

Color MeshParticles::PieceColor(const ParticleSystem& system) {
  const std::vector<Color>& colors = system.colors;
  // An empty list has no index to draw, so it gives white.
  if (colors.empty()) return Color::white();
  return colors[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(colors.size())))];
}

void MeshParticles::Play(const ParticleSystem& system) {
  const Vector3 at = system.transform().position();
  if (system.shape == ParticleSystem::Shape::Shower) {
    for (int i = 0; i < 70; ++i) {
      const Vector3 from =
          at + Vector3(random_.RangeFloat(-2.5f, 2.5f), random_.RangeFloat(0, 1.5f), random_.RangeFloat(-2, 2));
      // Each piece falls 3 to 5 units below its own start.
      const Vector3 to =
          from + Vector3(random_.RangeFloat(-0.8f, 0.8f), -random_.RangeFloat(3, 5), random_.RangeFloat(-0.5f, 0.5f));
      Piece(from, to, random_.RangeFloat(0.08f, 0.14f), PieceColor(system), random_.RangeFloat(1.6f, 2.6f), false);
    }
    return;
  }
  for (int i = 0; i < 8; ++i) {
    // Steps of 45 degrees, each off by at most 0.3 radians (about 17 degrees), so neighbours never
    // swap places.
    const float angle = static_cast<float>(i) * (Mathf::PI * 2 / 8) + random_.RangeFloat(-0.3f, 0.3f);
    const Vector3 out(std::cos(angle) * 0.45f, random_.RangeFloat(0.1f, 0.35f), std::sin(angle) * 0.45f);
    Piece(at, at + out, random_.RangeFloat(0.07f, 0.11f), PieceColor(system), 0.35f, false);
  }
}

}  // namespace hive
