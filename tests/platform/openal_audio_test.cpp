/*
 * Plays clips through the OpenAL backend into a wave file and measures how loud the result is, so
 * the tests hear what a player would without a sound card. Sound is mixed in real time: a test
 * starts clips, sleeps, then closes the device to finish the file before measuring it. Other tests
 * ask the backend what is still sounding, and the last ones drive the fallback for a missing
 * device and the game's sound service. Where the wave device can't be opened, the tests that need
 * it are skipped.
 */
#include "platform/openal/openal_audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/log.hpp"
#include "engine/services/recording_audio.hpp"
#include "meta/sound_clips.hpp"
#include "meta/sound_manager.hpp"
#include "meta/sound_service_builder.hpp"
#include "platform/openal/desktop_audio.hpp"
#include "platform/wave_capture.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace hive {
namespace {

using test::UseWaveFileOutput;
using test::WaveRms;

constexpr float kAudible = 0.01f;
// The gap between the two limits is deliberate slack: a level of 0.005 fails both the audible and
// the silent check.
constexpr float kSilent = 0.0005f;

// Long enough for the wave writer, which mixes in real time, to write a whole effect.
void LetTheMixerRun(int ms = 400) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Gives null for an unknown name. Callers dereference the result unchecked, so they must use names
// that are in the effects list.
std::shared_ptr<AudioClip> Effect(const std::string& name) {
  for (const stackhive::Sounds& sound : stackhive::MakeSoundClips().effects) {
    if (sound.name == name) return sound.clip;
  }
  return nullptr;
}

// A backend on the wave-file device; tests skip when this sandbox can't open one.
std::unique_ptr<OpenAlAudio> OpenWaveDevice(Log& log, std::string& error) {
  UseWaveFileOutput();
  return OpenAlAudio::Open(nullptr, &log, &error);
}

class OpenAlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    audio_ = OpenWaveDevice(log_, error);
    // Skipping returns from SetUp and keeps the test body from running, so the bodies can use
    // audio_ without a null check.
    if (!audio_) GTEST_SKIP() << "OpenAL's wave-file driver is not usable here: " << error;
    source_ = audio_->CreateSource();
  }

  // Closes the device, which finishes the file, and measures what was written after `skipSeconds`.
  float CloseAndMeasure(float skipSeconds = 0) {
    LetTheMixerRun();
    // Leaves audio_ null, so measuring must be the last thing a test does with the backend.
    audio_.reset();
    return WaveRms(UseWaveFileOutput(), skipSeconds);
  }

  // Declared before audio_ and so destroyed after it, since the backend was given a pointer to
  // this log.
  Log log_;
  std::unique_ptr<OpenAlAudio> audio_;
  uint64_t source_ = 0;
  std::shared_ptr<AudioClip> drop_ = Effect("Drop");
  std::shared_ptr<AudioClip> music_ = stackhive::MakeSoundClips().music;
};

struct LoudnessCase {
  const char* label;
  bool oneShot;
  bool muted;
  float volume;
  bool audible;
  friend void PrintTo(const LoudnessCase& c, std::ostream* os) { *os << c.label; }
};

class LoudnessTest : public OpenAlAudioTest, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(LoudnessTest, WrittenOutputFollowsMuteAndVolume) {
  const LoudnessCase& c = GetParam();
  // Mute and volume are set before anything plays, so no loud start can get into the file of a
  // case that expects silence.
  audio_->SetMute(source_, c.muted);
  audio_->SetVolume(source_, c.volume);
  if (c.oneShot) {
    audio_->PlayOneShot(source_, *drop_, 1);
  } else {
    audio_->Play(source_, *music_, true);
  }
  const float rms = CloseAndMeasure();
  if (c.audible) {
    EXPECT_GT(rms, kAudible);
  } else {
    EXPECT_LT(rms, kSilent);
  }
}

// The values are oneShot, muted, volume and audible. Muted rows keep full volume and the
// zero-volume row is not muted, so each silence has a single cause.
INSTANTIATE_TEST_SUITE_P(Cases, LoudnessTest,
                         ::testing::Values(LoudnessCase{"OneShot", true, false, 1, true},
                                           LoudnessCase{"MutedOneShot", true, true, 1, false},
                                           LoudnessCase{"OneShotAtZeroVolume", true, false, 0, false},
                                           LoudnessCase{"LoopedMusic", false, false, 1, true},
                                           LoudnessCase{"MutedMusic", false, true, 1, false}),
                         hive::test::PrintedName());

TEST_F(OpenAlAudioTest, MutingAfterAOneShotStartedSilencesIt) {
  audio_->PlayOneShot(source_, *Effect("Star"), 1);
  audio_->SetMute(source_, true);
  LetTheMixerRun(100);
  EXPECT_EQ(audio_->soundingOneShots(), 1);  // still running, only silent
  // The mixer may have caught the start before the mute; what follows it must be silence.
  EXPECT_LT(CloseAndMeasure(0.1f), kSilent);
}

TEST_F(OpenAlAudioTest, IsPlayingEndsWithTheClipUnlessItLoops) {
  audio_->Play(source_, *drop_, false);
  EXPECT_TRUE(audio_->IsPlaying(source_));
  // The default 400 ms outlasts the Drop clip. The looped play below waits just as long and must
  // still be running.
  LetTheMixerRun();
  EXPECT_FALSE(audio_->IsPlaying(source_));

  audio_->Play(source_, *drop_, true);
  LetTheMixerRun();
  EXPECT_TRUE(audio_->IsPlaying(source_));
  audio_->Pause(source_);
  EXPECT_FALSE(audio_->IsPlaying(source_));
  // Plays again so that Stop acts on a sounding source, not on one that is already paused.
  audio_->Play(source_, *drop_, true);
  audio_->Stop(source_);
  EXPECT_FALSE(audio_->IsPlaying(source_));
}

TEST_F(OpenAlAudioTest, OneShotsAreNotCountedAsPlaying) {
  audio_->PlayOneShot(source_, *drop_, 1);
  // IsPlaying answers for the clip given to Play. One-shots show up in soundingOneShots instead.
  EXPECT_FALSE(audio_->IsPlaying(source_));
  EXPECT_EQ(audio_->soundingOneShots(), 1);
}

TEST_F(OpenAlAudioTest, OneShotsOverlapAndLeaveThePlayedClipAlone) {
  audio_->Play(source_, *music_, true);
  const uint64_t other = audio_->CreateSource();
  // Long one-shots, so that none can end before the count.
  for (int i = 0; i < 3; ++i) audio_->PlayOneShot(source_, *music_, 1);
  audio_->PlayOneShot(other, *music_, 0.5f);
  // Three from the first source and one from the other. The looped music is not among them.
  EXPECT_EQ(audio_->soundingOneShots(), 4);
  EXPECT_TRUE(audio_->IsPlaying(source_));
}

TEST_F(OpenAlAudioTest, FinishedVoicesAreReusedAndAFullPoolTakesTheOldest) {
  const std::shared_ptr<AudioClip> click = Effect("Click");
  for (int i = 0; i < OpenAlAudio::kOneShotVoices; ++i) audio_->PlayOneShot(source_, *click, 1);
  // Longer than the Click clip, so the voices are free again by the count.
  LetTheMixerRun(200);
  EXPECT_EQ(audio_->soundingOneShots(), 0);
  // Every voice finished, so the pool serves a whole new round and then some.
  for (int i = 0; i < OpenAlAudio::kOneShotVoices + 4; ++i) audio_->PlayOneShot(source_, *music_, 1);
  // Four more were started than there are voices. The count stays at the cap, so the extra ones
  // took over voices in use.
  EXPECT_EQ(audio_->soundingOneShots(), OpenAlAudio::kOneShotVoices);
}

TEST_F(OpenAlAudioTest, StoppingOrDestroyingASourceEndsItsOneShotsOnly) {
  const uint64_t other = audio_->CreateSource();
  audio_->PlayOneShot(source_, *music_, 1);
  audio_->PlayOneShot(other, *music_, 1);
  // Of the two one-shots, the one on source_ ends and the other goes on, so 1 is left.
  audio_->Stop(source_);
  EXPECT_EQ(audio_->soundingOneShots(), 1);
  audio_->DestroySource(other);
  EXPECT_EQ(audio_->soundingOneShots(), 0);
  // A gone source takes nothing more.
  audio_->PlayOneShot(other, *drop_, 1);
  audio_->Play(other, *drop_, false);
  EXPECT_EQ(audio_->soundingOneShots(), 0);
  EXPECT_FALSE(audio_->IsPlaying(other));
}

TEST_F(OpenAlAudioTest, AClipWithoutSamplesStaysSilentWithOneWarning) {
  const std::shared_ptr<AudioClip> named = AudioClip::Named("Streamed", 2);
  // A real clip is looping first, so the silence checked below must come from the clip without
  // samples replacing it.
  audio_->Play(source_, *drop_, true);
  audio_->Play(source_, *named, true);
  audio_->PlayOneShot(source_, *named, 1);
  EXPECT_FALSE(audio_->IsPlaying(source_));  // the new play replaced the old one
  EXPECT_EQ(audio_->soundingOneShots(), 0);
  // Two attempts with the same clip, one by Play and one by PlayOneShot, share one warning.
  EXPECT_EQ(log_.entries().size(), 1u);
  EXPECT_TRUE(log_.Contains("'Streamed'"));
}

TEST_F(OpenAlAudioTest, AClipUnderAReusedNameWithOtherSamplesPlaysItsOwn) {
  // Same name, different length: a cache keyed on the name alone would play the short one.
  const auto longer = AudioClip::FromSamples("Drop", music_->samples(), music_->sampleRate);
  audio_->Play(source_, *drop_, false);
  audio_->Play(source_, *longer, false);
  // Long enough for the real Drop to end. If the source still plays, it has the longer samples.
  LetTheMixerRun();
  EXPECT_TRUE(audio_->IsPlaying(source_));
}

TEST(DesktopAudioTest, WithoutADeviceTheGameGetsTheRecordingBackendAndOneWarning) {
  UseWaveFileOutput();
  Log log;
  const std::unique_ptr<IAudioBackend> audio = MakeDesktopAudio(&log, "No Such Device");
  EXPECT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  // An assert, because the next lines index the first entry.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.entries()[0].text.rfind("Audio: no output device (", 0), 0u) << log.entries()[0].text;
  EXPECT_TRUE(log.Contains("); the game plays on silently"));
}

TEST(DesktopAudioTest, TheDefaultDeviceGivesTheOpenAlBackendQuietly) {
  UseWaveFileOutput();
  Log log;
  const std::unique_ptr<IAudioBackend> audio = MakeDesktopAudio(&log);
  // Getting the recording backend here means that the wave device could not be opened, which says
  // nothing about the code, so the test is skipped instead of failed.
  if (dynamic_cast<RecordingAudio*>(audio.get()) != nullptr) GTEST_SKIP() << "no wave-file device in this sandbox";
  EXPECT_NE(dynamic_cast<OpenAlAudio*>(audio.get()), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

// The sound service end to end: its effects switch decides whether anything is written.
class SoundServiceOutputTest : public test::WorldFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    std::string error;
    std::unique_ptr<OpenAlAudio> wave = OpenWaveDevice(world().log(), error);
    if (!wave) GTEST_SKIP() << "OpenAL's wave-file driver is not usable here: " << error;
    // Installed before the test loads its scene, so the sound service is built on this backend.
    world().services().audio = std::move(wave);
  }

  // Closes the device and leaves a recording backend for the sources' teardown.
  float CloseAndMeasure() {
    LetTheMixerRun();
    // The recording backend goes in before the old one is destroyed, so the services are not left
    // without one. The reset then closes the device, which has to come before the file is
    // measured.
    std::exchange(world().services().audio, std::make_unique<RecordingAudio>()).reset();
    return WaveRms(UseWaveFileOutput());
  }
};

TEST_P(SoundServiceOutputTest, EffectsSwitchDecidesWhetherADropIsHeard) {
  const bool effectsOn = GetParam();
  // Music without samples, so that only the effect can reach the file.
  stackhive::SoundClips clips = stackhive::MakeSoundClips();
  clips.music = AudioClip::Named("Music", 60);
  LoadScene([&clips](Scene&) { stackhive::BuildSoundService(clips); });
  Frames(1);
  // Set once the scene has built the service, so this must not move above LoadScene.
  stackhive::SoundManager& service = *stackhive::SoundManager::instance;
  // The switch has to be set before the effect is asked for, as it decides whether PlaySFXSound is
  // heard.
  service.CheckSoundsState(effectsOn);
  service.PlaySFXSound("Drop");
  Frames(1);
  const float rms = CloseAndMeasure();
  if (effectsOn) {
    EXPECT_GT(rms, kAudible);
  } else {
    EXPECT_LT(rms, kSilent);
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundServiceOutputTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           // GoogleTest needs test names that are unique and made of letters,
                           // digits or underscores.
                           return param.param ? "EffectsOn" : "EffectsOff";
                         });

}  // namespace
}  // namespace hive
