/*
 * Tests the game-facing service classes against recording back ends that note each request for the
 * test to read. The fixture fetches the recorders from the current world's services, so a test
 * drives a component or static call and then compares the recorder's list. Playing time is
 * simulated by advancing the world clock. Two groups touch the disk: the data folder's lifetime,
 * and resource lookup, which swaps in a table over a temporary folder.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/application.hpp"
#include "engine/services/audio_source.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/particle_system.hpp"
#include "engine/services/recording_app_settings.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/services/recording_particles.hpp"
#include "engine/services/resource_table.hpp"
#include "engine/services/resources.hpp"
#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

namespace fs = std::filesystem;

TEST(ServicesFolderTest, AFreshFolderIsRemovedWithTheServicesAndAGivenOneIsKept) {
  fs::path fresh;
  {
    auto services = MakeRecordingServices();
    fresh = services->dataFolder;
    EXPECT_TRUE(fs::is_directory(fresh));
    // rfind with position 0 can match only at the very start, so this asks whether the name begins
    // with the prefix.
    EXPECT_EQ(fresh.filename().string().rfind("stackhive-", 0), 0u);
    // A file is left inside, so the removal has to cope with a folder that isn't empty.
    std::ofstream(fresh / "save.json") << "{}";
  }
  EXPECT_FALSE(fs::exists(fresh));

  TemporaryFolder outer = TemporaryFolder::Create("stackhive-test-");
  const fs::path given = outer.path() / "nested" / "data";
  // The services are destroyed right after being made. The given path, including its missing
  // parent "nested", must have been created and must still be there.
  MakeRecordingServices(given).reset();
  EXPECT_TRUE(fs::is_directory(given));
}

class ServicesTest : public WorldFixture {
 protected:
  // Casting to a reference throws std::bad_cast if the world holds another kind of service, so a
  // wrong setup fails at once instead of giving a null pointer.
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(*world().services().audio); }
  RecordingParticles& particles() { return dynamic_cast<RecordingParticles&>(*world().services().particles); }
  RecordingHaptics& haptics() { return dynamic_cast<RecordingHaptics&>(*world().services().haptics); }
  RecordingAppSettings& app() { return dynamic_cast<RecordingAppSettings&>(*world().services().app); }

  AudioSource* MakeSource() {
    AudioSource* source = nullptr;
    // The source has no clip when it wakes, so nothing is recorded for it and the tests can count
    // plays from zero.
    LoadScene([&](Scene&) { source = CreateGameObject("Speaker")->AddComponent<AudioSource>(); });
    return source;
  }
};

TEST_F(ServicesTest, OneShotsOverlapAndAMutedSourceRecordsThemAsMuted) {
  AudioSource* source = MakeSource();
  auto pop = AudioClip::Named("pop", 0.2f);
  source->volume = 0.5f;
  source->PlayOneShot(pop);
  // The scale multiplies the source's own volume: 0.5 * 0.5 is recorded as 0.25.
  source->PlayOneShot(pop, 0.5f);
  // Muting affects only later requests. The second entry stays unmuted, and the third is still
  // recorded, with its muted flag set.
  source->mute = true;
  source->PlayOneShot(pop);
  const std::vector<AudioPlay>& played = audio().played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].kind, AudioPlayKind::OneShot);
  EXPECT_EQ(played[0].clip, "pop");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
  EXPECT_FALSE(played[1].muted);
  EXPECT_TRUE(played[2].muted);
  EXPECT_FALSE(source->isPlaying());  // one-shots don't count as the source's own play
}

TEST_F(ServicesTest, PlayRunsForTheClipsLengthUnlessItLoopsOrIsStopped) {
  AudioSource* source = MakeSource();
  // 22050 samples at 44100 per second last 0.5 s, so the 0.6 s advance below runs past the end.
  source->clip = AudioClip::FromSamples("tone", std::vector<float>(22050), 44100);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Advance(0.6);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  // Four times the clip's length, so only looping can keep it playing.
  Advance(2);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Two calls to Play give two entries. Neither the end of the first clip nor Stop adds one here.
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_EQ(audio().played()[1].kind, AudioPlayKind::Play);
  EXPECT_GT(audio().played()[1].time, audio().played()[0].time);
}

TEST_F(ServicesTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
  GameObject* go = nullptr;
  LoadScene([&](Scene&) {
    go = CreateGameObject("Music");
    auto* source = go->AddComponent<AudioSource>();
    // The clip is set after the component was added and still starts on awake, so that start must
    // wait until the scene callback has filled in the fields.
    source->clip = AudioClip::Named("theme", 30);
    source->loop = true;
  });
  auto* source = go->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(AudioClip::Named("pop", 0.1f));
  // Only the start on awake is recorded: the one-shot refused on the inactive object leaves a log
  // line and no entry.
  EXPECT_EQ(audio().played().size(), 1u);
  EXPECT_TRUE(LogContains("AudioSource on Music can't play a one-shot while it is disabled"));
}

TEST_F(ServicesTest, ParticlePlayReachesActiveSystemsBelowUnlessToldOtherwise) {
  ParticleSystem* root = nullptr;
  LoadScene([&](Scene&) {
    auto make = [](const char* name, GameObject* parent) {
      GameObject* go = CreateGameObject(name, parent ? &parent->transform() : nullptr);
      // Turned off so that the recorded plays come from the explicit Play calls alone.
      go->AddComponent<ParticleSystem>()->playOnAwake = false;
      return go;
    };
    GameObject* burst = make("Burst", nullptr);
    GameObject* sparks = make("Sparks", burst);
    // Two levels below the root, so Play must go down the whole tree and not stop at direct
    // children. Hidden is inactive and NoSystem has nothing to play; both are left out.
    make("Glints", sparks);
    make("Hidden", burst)->SetActive(false);
    CreateGameObject("NoSystem", &burst->transform());
    root = burst->GetComponent<ParticleSystem>();
  });
  root->Play();
  // A system is recorded before the ones below it. Passing false limits the second call to the
  // root itself.
  EXPECT_EQ(particles().plays(), (std::vector<std::string>{"Burst", "Sparks", "Glints"}));
  particles().Reset();
  root->Play(false);
  EXPECT_EQ(particles().plays(), (std::vector<std::string>{"Burst"}));
}

TEST_F(ServicesTest, ParticleSystemPlaysForItsDurationOrUntilStopped) {
  ParticleSystem* system = nullptr;
  LoadScene([&](Scene&) {
    system = CreateGameObject("Dust")->AddComponent<ParticleSystem>();
    system->duration = 0.5f;
  });
  EXPECT_TRUE(system->isPlaying());  // played on awake
  Advance(0.6);
  EXPECT_FALSE(system->isPlaying());
  system->loop = true;
  system->Play();
  Advance(1);
  EXPECT_TRUE(system->isPlaying());
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  // The start on awake, the second Play and the Stop. Running out after 0.5 s adds no event of its
  // own.
  ASSERT_EQ(particles().events().size(), 3u);
  EXPECT_EQ(particles().events()[2].kind, ParticleEventKind::Stop);
}

TEST_F(ServicesTest, HapticsAreRecordedInOrder) {
  Haptics::Pop();
  Haptics::Peek();
  Haptics::Pop();
  EXPECT_EQ(haptics().events(), (std::vector<HapticKind>{HapticKind::Pop, HapticKind::Peek, HapticKind::Pop}));
  EXPECT_EQ(haptics().count(HapticKind::Pop), 2u);
}

TEST_F(ServicesTest, ApplicationSettingsAndOpenedUrlsAreRecorded) {
  EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
  Application::SetTargetFrameRate(60);
  QualitySettings::SetVSyncCount(0);
  Application::SetSleepTimeout(SleepTimeout::NeverSleep);
  Application::OpenURL("https://example.com/privacy");
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  // Settings are read back both through the static classes and from the recorder, which shows that
  // the calls reach the service.
  EXPECT_EQ(app().sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_EQ(app().openedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
  EXPECT_EQ(Application::persistentDataPath(), world().services().dataFolder);
}

TEST_F(ServicesTest, ResourcesComeFromTheTableThenTheFolder) {
  TemporaryFolder folder = TemporaryFolder::Create("stackhive-test-");
  fs::create_directories(folder.path() / "levels");
  std::ofstream(folder.path() / "levels" / "one.json") << "disk one";
  std::ofstream(folder.path() / "levels" / "two.json") << "disk two";
  std::ofstream(folder.path() / "credits.txt") << "made by us";
  // Replaces the world's table before anything is registered or loaded, so the cases below look in
  // this folder.
  world().services().resources = std::make_unique<ResourceTable>(folder.path());
  Resources::Register("levels/two", "registered two");

  struct Case {
    const char* name;
    // An optional keeps a missing resource apart from one that exists but is empty.
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"levels/one", "disk one"},        // found without its extension
      {"levels/one.json", "disk one"},   // or with it
      {"levels/two", "registered two"},  // registered data wins
      {"credits.txt", "made by us"},     // at the top of the folder
      {"levels/three", std::nullopt},    // missing: an ordinary empty result
      {"../outside", std::nullopt},      // outside the folder
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::Load(c.name), c.expected) << c.name;
}

TEST_F(ServicesTest, RegisteredResourcesNeedNoFolder) {
  EXPECT_EQ(Resources::Load("blob"), std::nullopt);
  // The length is given because the data starts with a zero byte: built from the bare literal, the
  // string would end there and be empty.
  Resources::Register("blob", std::string("\0\x01\xff", 3));
  EXPECT_EQ(Resources::Load("blob"), std::string("\0\x01\xff", 3));
}

}  // namespace
}  // namespace hive::test
