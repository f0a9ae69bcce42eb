/*
 * Runs the sound service against recording audio and haptics, and checks its flags, its stored
 * switches and its two audio objects together. A switch lives in three places: a flag on the
 * service, a stored preference and, for music and effects, the active state of the source's
 * object. Start reads the preferences one frame after the scene loads, so tests that prepare a
 * flag do it between loading and that frame. Other tests set a flag directly to separate its
 * effect from that of the object or the stored value. The last ones cover the single instance
 * across reloads, its replacement and vibration without it.
 */
#include "meta/sound_manager.hpp"

#include <string>
#include <vector>

#include "engine/services/recording_audio.hpp"
#include "engine/services/recording_haptics.hpp"
#include "meta/sound_service_builder.hpp"
#include "persist/pref_keys.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

using hive::test::WorldFixture;

class SoundManagerTest : public WorldFixture {
 protected:
  // The cast is to a reference, so a world with another audio service throws std::bad_cast here
  // instead of returning null.
  hive::RecordingAudio& audio() { return dynamic_cast<hive::RecordingAudio&>(*world().services().audio); }
  hive::RecordingHaptics& haptics() { return dynamic_cast<hive::RecordingHaptics&>(*world().services().haptics); }

  // Loads a scene holding the sound service; its Start runs in the next frame.
  SoundManager& LoadService() {
    LoadScene([](hive::Scene&) { BuildSoundService(); });
    // The instance is set by the load itself, before Start has run, so a caller can still change
    // its fields first.
    return *SoundManager::instance;
  }
  SoundManager& StartService() {
    SoundManager& service = LoadService();
    Frames(1);
    return service;
  }

  // Reads the whole record without emptying it, so a count covers the test from its beginning; a
  // restart of the music would show as a second entry.
  std::vector<std::string> Plays(hive::AudioPlayKind kind) {
    std::vector<std::string> names;
    for (const hive::AudioPlay& play : audio().played()) {
      if (play.kind == kind) names.push_back(play.clip);
    }
    return names;
  }
  std::vector<std::string> OneShots() { return Plays(hive::AudioPlayKind::OneShot); }
  std::vector<std::string> MusicPlays() { return Plays(hive::AudioPlayKind::Play); }

  static bool MusicObjectActive(const SoundManager& s) { return s.BGAudioSource->gameObject().activeSelf(); }
  static bool EffectsObjectActive(const SoundManager& s) { return s.SFXAudioSource->gameObject().activeSelf(); }
};

TEST_F(SoundManagerTest, FirstRunStoresEverySwitchOnAndStartsTheMusicUnmuted) {
  // The defaults are written only for a missing key, so the test means something only if none is
  // stored yet.
  ASSERT_FALSE(HasPref(PrefKeys::MusicState));
  SoundManager& service = LoadService();
  EXPECT_TRUE(MusicPlays().empty());  // the music source waits for the service's start
  Frames(1);
  for (const PrefKey& key : {PrefKeys::MusicState, PrefKeys::SFXState, PrefKeys::HapticState}) {
    SCOPED_TRACE(std::string(key.name));
    EXPECT_TRUE(HasPref(key));
    EXPECT_EQ(ReadPref(key), 1);
  }
  EXPECT_TRUE(service.canPlayBg && service.canPlaySFX && service.canPlayHaptic);
  EXPECT_TRUE(MusicObjectActive(service) && EffectsObjectActive(service));
  EXPECT_EQ(MusicPlays(), std::vector<std::string>{"Music"});
  EXPECT_TRUE(service.BGAudioSource->isPlaying());
  EXPECT_FALSE(service.BGAudioSource->mute);
}

// One stored value and what Start must make of it: the flag that belongs to the key, and whether
// the music and effects objects stay active.
struct StoredSwitchCase {
  const char* label;
  PrefKey key;
  // A pointer to member lets one test body read whichever flag belongs to the key.
  bool SoundManager::*flag;
  int stored;
  bool switchOn;
  bool musicActive;
  bool effectsActive;
  friend void PrintTo(const StoredSwitchCase& c, std::ostream* os) { *os << c.label; }
};

class StoredSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<StoredSwitchCase> {};

TEST_P(StoredSwitchTest, StartAppliesTheStoredSwitch) {
  const StoredSwitchCase& c = GetParam();
  WritePref(c.key, c.stored);
  SoundManager& service = LoadService();
  // Starting values off, so that a value left alone shows.
  service.canPlayBg = service.canPlaySFX = service.canPlayHaptic = false;
  Frames(1);
  EXPECT_EQ(service.*c.flag, c.switchOn);
  EXPECT_EQ(MusicObjectActive(service), c.musicActive);
  EXPECT_EQ(EffectsObjectActive(service), c.effectsActive);
  EXPECT_EQ(ReadPref(c.key), c.stored);  // a stored value is never rewritten at start
}

// The odd values show that flag and object follow different rules. A stored 7 does not turn the
// music flag on, yet the music object stays active, as it goes inactive for 0. Haptics have no
// object, so both audio objects stay active in their rows.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoredSwitchTest,
    ::testing::Values(
        StoredSwitchCase{"MusicOff", PrefKeys::MusicState, &SoundManager::canPlayBg, 0, false, false, true},
        StoredSwitchCase{"MusicOddValue", PrefKeys::MusicState, &SoundManager::canPlayBg, 7, false, true, true},
        StoredSwitchCase{"EffectsOff", PrefKeys::SFXState, &SoundManager::canPlaySFX, 0, false, true, false},
        StoredSwitchCase{"EffectsOddValue", PrefKeys::SFXState, &SoundManager::canPlaySFX, -1, false, true, true},
        StoredSwitchCase{"HapticsOff", PrefKeys::HapticState, &SoundManager::canPlayHaptic, 0, false, true, true},
        StoredSwitchCase{"HapticsOddValue", PrefKeys::HapticState, &SoundManager::canPlayHaptic, 2, false, true, true}),
    hive::test::PrintedName());

TEST_F(SoundManagerTest, MusicStoredOffStaysSilentUntilTheSwitchTurnsItBackOn) {
  WritePref(PrefKeys::MusicState, 0);
  SoundManager& service = StartService();
  EXPECT_FALSE(service.canPlayBg);
  EXPECT_FALSE(MusicObjectActive(service));
  EXPECT_FALSE(service.BGAudioSource->isPlaying());

  // Number 0 is the music switch. Turning it on must do three things at once: set the flag, wake
  // the object so that its source plays, and store 1.
  service.ToggleState(0, true);
  EXPECT_TRUE(service.canPlayBg);
  EXPECT_TRUE(MusicObjectActive(service));
  EXPECT_TRUE(service.BGAudioSource->isPlaying());
  EXPECT_EQ(ReadPref(PrefKeys::MusicState), 1);
}

TEST_F(SoundManagerTest, PlayBGSoundOnlyMutesOrUnmutes) {
  SoundManager& service = StartService();
  // Sets the flag alone, going round ToggleState, which would also switch the object off and stop
  // the source. A muted source still counts as playing.
  service.canPlayBg = false;
  service.PlayBGSound();
  EXPECT_TRUE(service.BGAudioSource->mute);
  EXPECT_TRUE(service.BGAudioSource->isPlaying());
  service.canPlayBg = true;
  service.PlayBGSound();
  EXPECT_FALSE(service.BGAudioSource->mute);
  EXPECT_EQ(MusicPlays().size(), 1u);  // never restarted
}

TEST_F(SoundManagerTest, EffectsPlayTheFirstEntryOfTheExactNameAsOverlappingOneShots) {
  SoundManager& service = StartService();
  // A second entry under a name already taken: if the lookup preferred the later one, "SecondDrop"
  // would appear in the list below.
  service.soundsContainer.push_back({"Drop", hive::AudioClip::Named("SecondDrop", 0.1f)});
  // "click" differs in case and "Drop " in its trailing space, so neither matches an entry; the
  // lookup neither folds case nor trims.
  for (const char* name : {"Click", "Drop", "Knock", "Bounce", "Break", "Star", "click", "Drop ", "Missing", ""}) {
    service.PlaySFXSound(name);
  }
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"Click", "Drop", "Knock", "Bounce", "Break", "Star"}));
  EXPECT_TRUE(service.BGAudioSource->isPlaying());  // effects never cut the music
}

TEST_F(SoundManagerTest, EffectsSwitchedOffSilenceEveryName) {
  SoundManager& service = StartService();
  service.CheckSoundsState(false);
  EXPECT_FALSE(EffectsObjectActive(service));
  EXPECT_EQ(ReadPref(PrefKeys::SFXState), 0);
  // The first pass runs while the effects object is inactive; the log check at the end demands
  // that this raises no warning or error.
  for (const Sounds& sound : service.soundsContainer) service.PlaySFXSound(sound.name);
  // The switch alone silences them, even while the effects object is active.
  service.CheckSoundsState(true);
  service.canPlaySFX = false;
  for (const Sounds& sound : service.soundsContainer) service.PlaySFXSound(sound.name);
  EXPECT_TRUE(OneShots().empty());
  for (const hive::LogEntry& entry : world().log().entries())
    EXPECT_EQ(entry.level, hive::LogLevel::Info) << entry.text;
}

TEST_F(SoundManagerTest, ToggleStateRoutesZeroToTwoAndIgnoresOtherNumbers) {
  SoundManager& service = StartService();
  // -1 and 3 are the nearest numbers outside the valid range 0 to 2.
  for (int num : {-1, 3}) service.ToggleState(num, false);
  EXPECT_TRUE(service.canPlayBg && service.canPlaySFX && service.canPlayHaptic);
  // The first start stored 1 three times, so the sum is 3; one switch written as 0 would make it
  // 2.
  EXPECT_EQ(ReadPref(PrefKeys::MusicState) + ReadPref(PrefKeys::SFXState) + ReadPref(PrefKeys::HapticState), 3);

  service.ToggleState(0, false);
  service.ToggleState(1, false);
  service.ToggleState(2, false);
  EXPECT_FALSE(service.canPlayBg || service.canPlaySFX || service.canPlayHaptic);
  EXPECT_FALSE(MusicObjectActive(service) || EffectsObjectActive(service));
  EXPECT_EQ(ReadPref(PrefKeys::MusicState) + ReadPref(PrefKeys::SFXState) + ReadPref(PrefKeys::HapticState), 0);
}

TEST_F(SoundManagerTest, ASecondServiceRemovesItselfAndTheFirstSurvivesReloads) {
  SetScenes({{"Menu", [](hive::Scene&) { BuildSoundService(); }}});
  // Held as a Ref, which tests false once its object is destroyed, so the check after the reloads
  // can tell whether the first service is still alive.
  hive::Ref<SoundManager> first = SoundManager::instance;
  Frames(1);
  // Loading the scene builds another service each time, so the first one meets two rivals.
  for (int reload = 0; reload < 2; ++reload) {
    hive::SceneManager::LoadScene("Menu");
    Frames(2);
  }
  EXPECT_TRUE(first);
  EXPECT_EQ(SoundManager::instance, first.get());
  EXPECT_EQ(world().FindObjectsOfType<SoundManager>(true).size(), 1u);
  // Being in the persistent scene is what keeps the first service through a reload of "Menu".
  EXPECT_EQ(first->gameObject().scene(), &world().scenes().persistent());
  // The copies never played their music, and the first one's kept going.
  EXPECT_EQ(MusicPlays().size(), 1u);
  EXPECT_TRUE(first->BGAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, AServiceMadeAfterTheFirstIsGoneTakesOver) {
  SoundManager& first = StartService();
  hive::Destroy(&first.gameObject());
  // Destroy takes effect by the end of the frame, so the instance is checked only after one has
  // passed.
  Frames(1);
  // The instance must be empty by now, or the service built next would count as a second one and
  // remove itself.
  EXPECT_FALSE(SoundManager::instance);
  BuildSoundService();
  Frames(1);
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_TRUE(SoundManager::instance->BGAudioSource->isPlaying());
}

// With a live service its flag wins over the preference: in the second case 1 is stored but the
// flag is off, and nothing vibrates.
TEST_F(SoundManagerTest, VibrationsHonourTheHapticsSwitch) {
  struct Case {
    bool serviceLive;
    int storedSwitch;
    bool switchOn;
    bool vibrates;
  };
  // Without a live service the stored switch decides.
  const Case cases[] = {
      {true, 1, true, true}, {true, 1, false, false}, {false, 1, false, true}, {false, 0, false, false}};
  SoundManager& service = StartService();
  hive::Ref<hive::GameObject> serviceObject(&service.gameObject());
  // The order of the cases matters: the service is destroyed at the first case without one and
  // never rebuilt, so the live cases must come first.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "live " << c.serviceLive << " stored " << c.storedSwitch);
    // The Ref is false after the first destruction, so the last case does not destroy the object
    // again.
    if (!c.serviceLive && serviceObject) world().DestroyImmediate(serviceObject.get());
    // The plain reference dangles once the object is gone, so it is used only in live cases.
    if (c.serviceLive) service.canPlayHaptic = c.switchOn;
    WritePref(PrefKeys::HapticState, c.storedSwitch);
    // Clears the earlier events, so the comparison covers this case's two calls alone, in their
    // order.
    haptics().Reset();
    SoundManager::Vibrate(Vibration::Pop);
    SoundManager::Vibrate(Vibration::Peek);
    const std::vector<hive::HapticKind> expected{hive::HapticKind::Pop, hive::HapticKind::Peek};
    EXPECT_EQ(haptics().events(), c.vibrates ? expected : std::vector<hive::HapticKind>{});
  }
}

}  // namespace
}  // namespace stackhive
