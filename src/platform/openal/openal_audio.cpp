/*
 * Turns source ids into OpenAL playback. Open sets up the device and context, and the constructor
 * then creates the one-shot voices. Play uses the AL source belonging to the id, while PlayOneShot
 * borrows a voice from the shared pool and marks it with the id as owner, which is how stopping,
 * volume and mute reach it later. Both get their sound from BufferFor, which uploads a clip once
 * and caches it until destruction. Public methods call Bind before touching AL, since another
 * backend may have made its own context current.
 */
#include "platform/openal/openal_audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace hive {

namespace {

ALshort ToPcm16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<ALshort>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(const char* deviceName, Log* log, std::string* error) {
  ALCdevice* device = alcOpenDevice(deviceName);
  if (device == nullptr) {
    *error = deviceName != nullptr ? std::string("could not open '") + deviceName + "'" : "no default device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    // The context has to go before its device can be closed.
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    *error = "could not create a context";
    return nullptr;
  }
  // The constructor is private, so make_unique can't reach it.
  std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(device, context, log));
  return audio;
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context, Log* log)
    : device_(device), context_(context), log_(log) {
  // Needs no Bind, because Open has just made this context current.
  CreateVoices();
}

OpenAlAudio::~OpenAlAudio() {
  Bind();
  // Sources go first: a buffer still attached to one can't be deleted.
  for (auto& [id, source] : sources_) alDeleteSources(1, &source.al);
  for (Voice& voice : voices_) alDeleteSources(1, &voice.al);
  for (auto& [name, cached] : buffers_) {
    for (CachedBuffer& entry : cached) alDeleteBuffers(1, &entry.buffer);
  }
  // A context shouldn't be current when destroyed, so it is released first; the device closes
  // last.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Several backends may be alive at once; AL calls go to the current context.
void OpenAlAudio::Bind() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlAudio::CreateVoices() {
  for (Voice& voice : voices_) {
    alGenSources(1, &voice.al);
    // Relative to the listener at the default position of zero, so sounds play without distance
    // fading or panning.
    alSourcei(voice.al, AL_SOURCE_RELATIVE, AL_TRUE);
  }
}

OpenAlAudio::Source* OpenAlAudio::Find(uint64_t source) {
  auto it = sources_.find(source);
  return it != sources_.end() ? &it->second : nullptr;
}

uint64_t OpenAlAudio::CreateSource() {
  Bind();
  Source source;
  // Clears any older error, so that the check below reports on alGenSources alone.
  alGetError();
  alGenSources(1, &source.al);
  // Out of AL sources: the id still works, it only plays nothing.
  if (alGetError() != AL_NO_ERROR) source.al = 0;
  if (source.al != 0) alSourcei(source.al, AL_SOURCE_RELATIVE, AL_TRUE);
  // Ids start at 1, which leaves 0 free to mean a voice without an owner.
  const uint64_t id = nextId_++;
  sources_[id] = source;
  return id;
}

void OpenAlAudio::DestroySource(uint64_t source) {
  Source* found = Find(source);
  if (found == nullptr) return;
  Bind();
  // Voices outlive the source in the pool, so its one-shots are silenced and disowned before the
  // id disappears.
  StopOneShotsOf(source);
  if (found->al != 0) alDeleteSources(1, &found->al);
  sources_.erase(source);
}

void OpenAlAudio::Play(uint64_t source, const AudioClip& clip, bool loop) {
  Source* found = Find(source);
  if (found == nullptr || found->al == 0) return;
  Bind();
  // A playing or paused source refuses a new buffer, so it is stopped first. This also means that
  // Play after Pause starts the clip from its beginning.
  alSourceStop(found->al);
  const ALuint buffer = BufferFor(clip);
  // Buffer 0 detaches the previous clip, so an unplayable clip leaves the source silent rather
  // than holding the old sound.
  alSourcei(found->al, AL_BUFFER, static_cast<ALint>(buffer));
  if (buffer == 0) return;
  alSourcei(found->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(found->al, AL_GAIN, Gain(*found, 1));
  alSourcePlay(found->al);
}

void OpenAlAudio::Pause(uint64_t source) {
  Source* found = Find(source);
  if (found == nullptr || found->al == 0) return;
  Bind();
  // Pauses only what Play started; one-shots run on.
  alSourcePause(found->al);
}

void OpenAlAudio::Stop(uint64_t source) {
  Source* found = Find(source);
  if (found == nullptr) return;
  Bind();
  if (found->al != 0) alSourceStop(found->al);
  StopOneShotsOf(source);
}

void OpenAlAudio::PlayOneShot(uint64_t source, const AudioClip& clip, float volumeScale) {
  Source* found = Find(source);
  // Unlike Play, this doesn't need the id to have an AL source, as the sound comes from the pool.
  if (found == nullptr) return;
  Bind();
  const ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  Voice& voice = FreeOrOldestVoice();
  // The voice may be a stolen one that is still sounding, and must stop before its buffer can
  // change.
  alSourceStop(voice.al);
  voice.owner = source;
  voice.scale = volumeScale;
  // Counts from 1 and rises with each one-shot, so the smallest number marks the oldest.
  voice.startedAt = ++oneShotCount_;
  alSourcei(voice.al, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice.al, AL_LOOPING, AL_FALSE);
  alSourcef(voice.al, AL_GAIN, Gain(*found, volumeScale));
  alSourcePlay(voice.al);
}

void OpenAlAudio::SetVolume(uint64_t source, float volume) {
  Source* found = Find(source);
  if (found == nullptr) return;
  found->volume = volume;
  ApplyGains(source, *found);
}

void OpenAlAudio::SetMute(uint64_t source, bool muted) {
  Source* found = Find(source);
  if (found == nullptr) return;
  // The volume is kept apart from the mute: a source at 0.7 drops to gain 0 and returns to 0.7
  // when unmuted.
  found->muted = muted;
  ApplyGains(source, *found);
}

bool OpenAlAudio::IsPlaying(uint64_t source) const {
  auto it = sources_.find(source);
  // Looks only at the sound from Play; one-shots don't count, and a paused source reads as not
  // playing.
  if (it == sources_.end() || it->second.al == 0) return false;
  Bind();
  return Sounding(it->second.al);
}

int OpenAlAudio::soundingOneShots() const {
  Bind();
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return Sounding(v.al); }));
}

bool OpenAlAudio::Sounding(ALuint al) {
  // Starts as stopped, so a query that writes nothing reads as silent.
  ALint state = AL_STOPPED;
  alGetSourcei(al, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

ALuint OpenAlAudio::BufferFor(const AudioClip& clip) {
  // Tested before the map is touched, so an unplayable clip adds no cache entry.
  if (clip.samples().empty() || clip.sampleRate <= 0) {
    WarnOnce(clip.name);
    return 0;
  }
  std::vector<CachedBuffer>& cached = buffers_[clip.name];
  for (const CachedBuffer& entry : cached) {
    // One name can hold several buffers: clips that differ in sample count or rate each get their
    // own.
    if (entry.sampleCount == clip.samples().size() && entry.sampleRate == clip.sampleRate) return entry.buffer;
  }
  const ALuint buffer = Upload(clip);
  // A failed upload isn't cached, so the next play tries again, though the warning isn't repeated.
  if (buffer != 0) cached.push_back({clip.samples().size(), clip.sampleRate, buffer});
  return buffer;
}

ALuint OpenAlAudio::Upload(const AudioClip& clip) {
  const std::vector<float>& samples = clip.samples();
  std::vector<ALshort> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
               clip.sampleRate);
  // Covers both calls above. If no buffer was generated the name is still 0, which alDeleteBuffers
  // ignores.
  if (alGetError() == AL_NO_ERROR) return buffer;
  alDeleteBuffers(1, &buffer);
  WarnOnce(clip.name);
  return 0;
}

void OpenAlAudio::WarnOnce(const std::string& clipName) {
  if (log_ == nullptr || std::find(warned_.begin(), warned_.end(), clipName) != warned_.end()) return;
  warned_.push_back(clipName);
  log_->Write(LogLevel::Warning, "Audio: clip '" + clipName + "' has no playable samples; it stays silent");
}

// Takes the first silent voice. With all 16 sounding, it returns the one with the lowest
// startedAt, so a 17th overlapping one-shot cuts off the first.
OpenAlAudio::Voice& OpenAlAudio::FreeOrOldestVoice() {
  Voice* oldest = &voices_[0];
  for (Voice& voice : voices_) {
    if (!Sounding(voice.al)) return voice;
    if (voice.startedAt < oldest->startedAt) oldest = &voice;
  }
  return *oldest;
}

void OpenAlAudio::StopOneShotsOf(uint64_t owner) {
  for (Voice& voice : voices_) {
    if (voice.owner != owner) continue;
    alSourceStop(voice.al);
    // Without an owner, the voice is no longer touched by later volume or mute changes of that
    // source.
    voice.owner = 0;
  }
}

void OpenAlAudio::ApplyGains(uint64_t owner, const Source& source) {
  Bind();
  if (source.al != 0) alSourcef(source.al, AL_GAIN, Gain(source, 1));
  for (const Voice& voice : voices_) {
    // Each voice keeps its own scale: at source volume 0.5, a one-shot scaled by 0.8 gets gain
    // 0.4.
    if (voice.owner == owner) alSourcef(voice.al, AL_GAIN, Gain(source, voice.scale));
  }
}

}  // namespace hive
