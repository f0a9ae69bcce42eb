#include "scenes/gameplay_scene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/hexagon_controller.hpp"
#include "board/tile_palette.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/gameplay_fixture.hpp"
#include "hud/coins_manager.hpp"

namespace stackhive::test {
namespace {

// The play scene with a stack of every kind on the board, so that tiles are drawn too.
class GameplaySceneTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Load();
    Place(1, 1, {R, G, B, Y, P});
    Frames(1);
  }

  std::vector<hive::MeshRenderer*> Renderers() { return world().FindObjectsOfType<hive::MeshRenderer>(true); }
  std::vector<hive::Image*> Images() { return world().FindObjectsOfType<hive::Image>(true); }

  hive::Image* ImageNamed(const std::string& parent, const std::string& name) {
    for (hive::Image* image : Images()) {
      const hive::GameObject& object = image->gameObject();
      if (object.name == name && object.parent() != nullptr && object.parent()->name == parent) return image;
    }
    return nullptr;
  }

  // The pictures the scene hands to the renderer, by identity.
  std::set<const void*> Pictures() {
    std::set<const void*> seen;
    for (hive::MeshRenderer* r : Renderers()) {
      if (r->material && r->material->mainTexture()) seen.insert(r->material->mainTexture().get());
    }
    for (hive::Image* image : Images()) {
      if (image->sprite) seen.insert(image->sprite.get());
    }
    return seen;
  }
};

// The renderer paints nothing itself: whatever the scene asks it to draw must come with its pixels.
TEST_F(GameplaySceneTest, EveryPictureTheSceneDrawsCarriesItsPixels) {
  for (hive::MeshRenderer* r : Renderers()) {
    const auto art = r->material ? r->material->mainTexture() : nullptr;
    if (!art) continue;
    EXPECT_TRUE(art->hasPixels()) << r->gameObject().name << " wears '" << art->name << "'";
  }
  for (hive::Image* image : Images()) {
    if (!image->sprite) continue;
    const hive::SpriteData& s = *image->sprite;
    EXPECT_TRUE(s.width > 0 && s.height > 0 && s.rgba().size() == static_cast<size_t>(s.width * s.height * 4))
        << image->gameObject().name << " shows '" << s.name << "'";
  }
}

TEST_F(GameplaySceneTest, EachImageShowsItsPicture) {
  struct Case {
    const char* parent;
    const char* name;
    const char* picture;
  };
  const Case kCases[] = {
      {"ScoreBar", "ScoreCounter", "coin"}, {"Wallet", "CashIcon", "cash"}, {"SuccessCard", "Picture", "coin"},
      {"FailCard", "Picture", "hive"},      {"Tutorial", "Hand", "hand"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.parent) + "/" + c.name);
    const hive::Image* image = ImageNamed(c.parent, c.name);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, c.picture);
  }
  hive::GameObject* coin = hive::Instantiate(CoinsManager::Instance->animatedCoinPrefab);
  ASSERT_NE(coin->GetComponent<hive::Image>()->sprite, nullptr);
  EXPECT_EQ(coin->GetComponent<hive::Image>()->sprite->name, "coin") << "a flying coin";
}

// Through the kind, its material and its texture: a tile on the board shows its own kind's colour.
TEST_F(GameplaySceneTest, EachTileWearsItsKindsColourFromThePalette) {
  std::set<TextureEnum> kinds;
  for (const HexagonController* tile : Cell(1, 1).hexagons) {
    SCOPED_TRACE(std::string(ToString(tile->texture)));
    const auto* body = tile->GetComponentInChildren<hive::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const auto art = body->material->mainTexture();
    ASSERT_TRUE(art && art->hasPixels());
    const hive::Color expected = TileLookOf(tile->texture).base;
    EXPECT_NEAR(art->pixels()[0] / 255.0, expected.r, 0.02);
    EXPECT_NEAR(art->pixels()[1] / 255.0, expected.g, 0.02);
    EXPECT_NEAR(art->pixels()[2] / 255.0, expected.b, 0.02);
    kinds.insert(tile->texture);
  }
  EXPECT_EQ(kinds.size(), kTilePalette.size());
}

// Tiles cast shadows and the cells' solid plates take them; nothing else does either.
TEST_F(GameplaySceneTest, OnlyTilesCastShadowsAndOnlyCellPlatesReceiveThem) {
  struct Role {
    const char* name;
    bool casts, receives;
  };
  const Role kRoles[] = {{"Body", true, false}, {"Solid", false, true}};
  std::set<std::string> seen;
  for (const hive::MeshRenderer* r : Renderers()) {
    const std::string& name = r->gameObject().name;
    Role role{name.c_str(), false, false};
    for (const Role& known : kRoles) {
      if (name == known.name) role = known;
    }
    EXPECT_EQ(r->castShadows, role.casts) << name;
    EXPECT_EQ(r->receiveShadows, role.receives) << name;
    seen.insert(name);
  }
  for (const Role& known : kRoles) EXPECT_TRUE(seen.contains(known.name)) << known.name;
}

// The renderer keeps a picture for as long as it lives, so a level restarted must not hand it new
// ones: the atlas of UI pictures would fill up after a few levels.
TEST_F(GameplaySceneTest, ALoadAgainReusesTheSamePictures) {
  const std::set<const void*> first = Pictures();
  world().scenes().LoadNow(kGameplaySceneIndex);
  Frames(1);
  Place(1, 1, {R, G, B, Y, P});
  Frames(1);
  EXPECT_EQ(Pictures(), first);
}

}  // namespace
}  // namespace stackhive::test
