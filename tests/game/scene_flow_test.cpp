// The way through the scenes: the splash, the menu, the loading screen between the menu and play.
#include <algorithm>
#include <string>

#include "engine/services/audio_source.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/loading_image.hpp"
#include "game/loading_manager.hpp"
#include "game/splash.hpp"
#include "meta/data.hpp"
#include "meta/sound_manager.hpp"
#include "persist/pref_keys.hpp"
#include "scenes/build_list.hpp"
#include "services/ads_manager.hpp"
#include "support/world_fixture.hpp"

namespace stackhive::test {
namespace {

class SceneFlowTest : public hive::test::WorldFixture {
 protected:
  GameplayValues values;

  void Open(const char* scene) {
    values.layouts = {LayoutData{30, "", {}}};
    world().scenes().SetBuildList(BuildList(values));
    world().scenes().LoadNow(world().scenes().IndexOf(scene));
    Frames(1);
  }
  std::string Scene() { return world().scenes().active().name; }
  LoadingManager& Loading() { return *LoadingManager::instance; }
  float Bar() { return Loading().sliderBar->value(); }
  hive::Vector2 CentreOf(const std::string& name) {
    for (hive::RectTransform* rect : world().FindObjectsOfType<hive::RectTransform>()) {
      if (rect->gameObject().name == name) return rect->GetScreenRect().center();
    }
    ADD_FAILURE() << "no " << name;
    return {};
  }
  int Sounds(const char* clip) {
    auto* audio = dynamic_cast<hive::RecordingAudio*>(world().services().audio.get());
    int n = 0;
    for (const auto& play : audio->TakeNew()) n += play.kind == hive::AudioPlayKind::OneShot && play.clip == clip;
    return n;
  }
};

TEST_F(SceneFlowTest, TheSplashResetsItsKeysAndOpensTheMenuAboutTwoAndAHalfSecondsAfterItStarts) {
  for (const PrefKey& key : {PrefKeys::RateUsPanel, PrefKeys::ShowRatePanel, PrefKeys::GameSound}) WritePref(key, 7);
  Open("Splash");
  for (const PrefKey& key : {PrefKeys::RateUsPanel, PrefKeys::ShowRatePanel, PrefKeys::GameSound}) {
    EXPECT_EQ(ReadPref(key), 0) << key.name;
  }
  Splash* splash = world().FindObjectOfType<Splash>();
  hive::Ref<hive::GameObject> bar = splash->sliderBar;
  const hive::Ref<Data> profile = Data::instance;
  const hive::Ref<SoundManager> sound = SoundManager::instance;
  Advance(1.95);
  EXPECT_FALSE(bar->activeSelf());
  Advance(0.1);
  EXPECT_TRUE(bar->activeSelf());
  Advance(0.4);
  EXPECT_EQ(Scene(), "Splash");
  Advance(0.1);
  EXPECT_EQ(Scene(), "MainMenu");
  // The run's objects came with the splash; the menu's copies made way for them.
  Frames(1);
  EXPECT_EQ(Data::instance.get(), profile.get());
  EXPECT_EQ(SoundManager::instance.get(), sound.get());
  EXPECT_EQ(world().FindObjectsOfType<Data>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<AdsManager>().size(), 1u);
}

// The menu's scene is ready within a few frames, yet the bar, filling at a tenth a second, holds the
// switch for 10 s; the switch comes on the very frame the bar is full.
TEST_F(SceneFlowTest, TheLoadingScreenLastsUntilItsBarIsFullAndSwitchesOnThatFrame) {
  Open("MainMenu");
  EXPECT_FLOAT_EQ(SoundManager::instance->BGAudioSource->volume, 0.75f);
  world().log().TakeNew();
  // A first run opens the profile with its own click.
  Frames(1);
  EXPECT_EQ(Sounds("Click"), 1);
  // Until it is closed, the profile covers the menu.
  Tap(CentreOf("ProfileCloseButton"));
  EXPECT_EQ(Sounds("Click"), 1);
  Tap(CentreOf("PlayButton"));
  EXPECT_EQ(Sounds("Click"), 1);
  EXPECT_TRUE(Loading().LoadingPanel->activeSelf());
  EXPECT_TRUE(AdsManager::instance->ScreenChangeBool);
  EXPECT_EQ(Loading().SceneName, "PokerGameplay");
  EXPECT_TRUE(LogContains("Pro :0"));
  const double began = world().clock().time;
  float before = 0;
  while (Scene() == "MainMenu" && world().clock().time < began + 12) {
    before = Bar();
    Frames(1);
  }
  EXPECT_EQ(Scene(), "PokerGameplay");
  const float step = static_cast<float>(host().step()) * 0.1f;
  EXPECT_LT(before, 1.0f);
  EXPECT_GE(before + step, 1.0f);
  EXPECT_NEAR(world().clock().time - began, 10.0, 2 * host().step());
  // The menu raised the music; 0.6 s into play the HUD lowers it to nothing.
  Advance(0.65);
  EXPECT_FLOAT_EQ(SoundManager::instance->BGAudioSource->volume, 0.0f);
}

TEST_F(SceneFlowTest, ASecondLoadDuringALoadIsIgnored) {
  Open("MainMenu");
  Loading().LoadScene("PokerGameplay");
  Frames(3);
  Loading().LoadScene("MainMenu");
  EXPECT_EQ(Loading().SceneName, "PokerGameplay");
  // A second load routine would fill the bar twice as fast.
  Advance(9.8);
  EXPECT_EQ(Scene(), "MainMenu");
  Advance(0.3);
  EXPECT_EQ(Scene(), "PokerGameplay");
}

TEST_F(SceneFlowTest, ASceneThatIsNotInTheBuildGetsAnErrorAndNoLoad) {
  Open("MainMenu");
  Loading().LoadScene("Nowhere");
  EXPECT_TRUE(LogContains("Scene 'Nowhere' is not in the build"));
  EXPECT_FALSE(Loading().LoadingPanel->activeSelf());
  EXPECT_FALSE(AdsManager::instance->ScreenChangeBool);
  // A real load still goes afterwards.
  Loading().LoadScene("PokerGameplay");
  Advance(10.1);
  EXPECT_EQ(Scene(), "PokerGameplay");
}

TEST_F(SceneFlowTest, TheDotsLightOneTwoThreeAndStartOver) {
  std::vector<hive::Ref<hive::GameObject>> dots;
  LoadingImage* image = nullptr;
  LoadScene([&](hive::Scene&) {
    image = hive::CreateGameObject("Dots")->AddComponent<LoadingImage>();
    for (int i = 0; i < 3; ++i) image->Dots.emplace_back(hive::CreateGameObject("Dot", &image->transform()));
    // An empty row ends its routine at once.
    hive::CreateGameObject("NoDots")->AddComponent<LoadingImage>();
  });
  std::vector<int> lit;
  Frames(1);
  for (int i = 0; i < 7; ++i) {
    lit.push_back(static_cast<int>(
        std::count_if(image->Dots.begin(), image->Dots.end(), [](const auto& d) { return d->activeSelf(); })));
    Advance(0.5);
  }
  EXPECT_EQ(lit, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
}

}  // namespace
}  // namespace stackhive::test
