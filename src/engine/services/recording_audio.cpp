/*
 * Keeps one voice per source id and a record of what was asked to play. Play stamps the voice with
 * the current time, and IsPlaying compares that stamp with the clip's length when asked, so no
 * voice needs updating each frame.
 */
#include "engine/services/recording_audio.hpp"

#include "engine/world.hpp"

namespace hive {

// Reads 0 when there is no current world, so sources can be used outside one.
double RecordingAudio::Now() {
  World* w = World::currentOrNull();
  return w != nullptr ? w->clock().unscaledTime : 0.0;
}

uint64_t RecordingAudio::CreateSource() {
  const uint64_t id = nextId_++;
  voices_[id] = Voice{};
  return id;
}

void RecordingAudio::DestroySource(uint64_t source) { voices_.erase(source); }

void RecordingAudio::Play(uint64_t source, const AudioClip& clip, bool loop) {
  Voice& v = voice(source);
  v.loop = loop;
  v.playing = true;
  v.length = clip.length;
  v.startedAt = Now();
  played_.Add({AudioPlayKind::Play, clip.name, v.volume, v.muted, v.startedAt, source});
}

// Nothing sounds here, so a pause is a stop; Play starts over either way.
void RecordingAudio::Pause(uint64_t source) { voice(source).playing = false; }

void RecordingAudio::Stop(uint64_t source) { voice(source).playing = false; }

void RecordingAudio::PlayOneShot(uint64_t source, const AudioClip& clip, float volumeScale) {
  // The voice's playing state is left alone, so a one-shot doesn't show in IsPlaying.
  const Voice& v = voice(source);
  played_.Add({AudioPlayKind::OneShot, clip.name, v.volume * volumeScale, v.muted, Now(), source});
}

void RecordingAudio::SetVolume(uint64_t source, float volume) { voice(source).volume = volume; }
void RecordingAudio::SetMute(uint64_t source, bool muted) { voice(source).muted = muted; }

bool RecordingAudio::IsPlaying(uint64_t source) const {
  auto it = voices_.find(source);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (!v.playing) return false;
  // A 2 s clip started at 10 plays until the clock reaches 12; a looping one until Pause or Stop.
  return v.loop || Now() - v.startedAt < v.length;
}

}  // namespace hive
