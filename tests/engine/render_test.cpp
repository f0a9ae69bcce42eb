/*
 * Checks that materials copy by value and that a renderer can split off its own. The first test
 * copies one material twice in a row and changes the copies, then reads the original back. The
 * second lets two renderers share a material and edits it through one of them, which must swap in
 * a private copy for that renderer alone.
 */
#include <memory>

#include "engine/render/material.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

std::shared_ptr<Texture> MakeTexture(const char* name) {
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  return texture;
}

TEST(MaterialTest, ACopyChangesWithoutTouchingItsOriginal) {
  const Color red(1, 0, 0);
  Material original("Standard", "Tile");
  original.color = red;
  original.SetMainTexture(MakeTexture("honeycomb"));
  original.SetTexture("_Mask", MakeTexture("edge"));

  auto byValue = std::make_unique<Material>(original);
  // Copied from the first copy, not from the original, so a chain of copies is covered too. Both
  // still show the original's main texture before the edits.
  auto byPointer = std::make_shared<Material>(*byValue);
  for (Material* copy : {byValue.get(), byPointer.get()}) {
    EXPECT_EQ(copy->shader, "Standard");
    EXPECT_EQ(copy->mainTexture(), original.mainTexture());
    copy->color = Color(0, 0, 1);
    copy->SetMainTexture(MakeTexture("glow"));
    // Setting a null texture has to remove the entry: HasTexture("_Mask") is false on the copy
    // afterwards, while the original keeps "edge".
    copy->SetTexture("_Mask", nullptr);
    copy->SetTexture("_Detail", MakeTexture("dots"));
  }
  EXPECT_EQ(original.color, red);
  EXPECT_EQ(original.mainTexture()->name, "honeycomb");
  EXPECT_EQ(original.GetTexture("_Mask")->name, "edge");
  EXPECT_FALSE(original.HasTexture("_Detail"));
  EXPECT_FALSE(byValue->HasTexture("_Mask"));
  EXPECT_EQ(byPointer->GetTexture("_Detail")->name, "dots");
}

class RenderTest : public WorldFixture {};

TEST_F(RenderTest, UniqueMaterialSeparatesOneRendererFromTheOthersSharingIt) {
  auto shared = std::make_shared<Material>("Standard");
  MeshRenderer *a = nullptr, *b = nullptr;
  LoadScene([&](Scene&) {
    auto mesh = std::make_shared<Mesh>(Mesh::Primitive(MeshPrimitive::HexPrism, "Hex"));
    for (auto** r : {&a, &b}) {
      GameObject* go = CreateGameObject("Tile");
      go->AddComponent<MeshFilter>(mesh);
      *r = go->AddComponent<MeshRenderer>(shared);
    }
  });
  a->UniqueMaterial().color = Color(0, 1, 0);
  a->UniqueMaterial().shader = "Highlight";  // the same copy the second time
  EXPECT_EQ(a->material->color, Color(0, 1, 0));
  EXPECT_EQ(a->material->shader, "Highlight");
  // The same pointer as before, so b was neither copied nor given a's material.
  EXPECT_EQ(b->material, shared);
  EXPECT_EQ(shared->color, Color::white());

  // After the game assigns another material, the next unique one copies that.
  auto gold = std::make_shared<Material>("Gold");
  // The private copy made above must not be reused now, or the shader would read "Highlight"
  // instead of "Gold".
  a->material = gold;
  a->UniqueMaterial().color = Color::black();
  EXPECT_NE(a->material, gold);
  EXPECT_EQ(a->material->shader, "Gold");
  EXPECT_EQ(gold->color, Color::white());
}

}  // namespace
}  // namespace hive::test
