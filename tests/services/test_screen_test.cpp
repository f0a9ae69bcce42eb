/*
 * Builds a small scene with the ads object and the screen, and checks that the screen's text shows
 * the keystoreAlias and that ShowBanner leads to one banner request and a showing banner.
 */
#include "services/test_screen.hpp"

#include "engine/services/resources.hpp"
#include "engine/ui/text.hpp"
#include "services/ads_fixture.hpp"
#include "services/pluvo_banner.hpp"

namespace stackhive {
namespace {

class TestScreenTest : public AdsFixture {};

TEST_F(TestScreenTest, ItNamesTheSigningKeyAndAsksForTheBanner) {
  hive::Resources::Register("StoreData", R"({"keystoreAlias": "stackhive-house"})");
  test* screen = nullptr;
  // The builder fills `screen` through the captured reference, so the pointer is usable once the
  // scene has loaded.
  LoadScene([&screen](hive::Scene&) {
    BuildAdsObject({});
    hive::GameObject* go = hive::CreateGameObject("Test");
    screen = go->AddComponent<test>();
    screen->storeText = hive::CreateGameObject("StoreText", &go->transform())->AddComponent<hive::Text>();
  });
  Advance(1);
  EXPECT_EQ(screen->storeText->text, "stackhive-house");
  screen->ShowBanner();
  EXPECT_EQ(AdsManager::instance->bannerRequests, 1);
  EXPECT_TRUE(AdsManager::instance->pluvoBanner->ShowingBanner_lf);
}

}  // namespace
}  // namespace stackhive
