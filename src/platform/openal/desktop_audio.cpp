#include "platform/openal/desktop_audio.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "engine/services/recording_audio.hpp"
#include "platform/openal/openal_audio.hpp"

namespace hive {

namespace {

// While the device opens, the audio libraries' own complaints (a missing sound server, no default
// card) go nowhere: the one warning below says what the player needs to know. A non-zero
// ALSOFT_LOGLEVEL keeps them, for whoever is chasing a sound problem.
class QuietStderr {
 public:
  QuietStderr() {
    const char* level = std::getenv("ALSOFT_LOGLEVEL");
    if (level != nullptr && std::string_view(level) != "0") return;
    std::fflush(stderr);
    // Kept from any process the audio libraries start meanwhile.
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<IAudioBackend> MakeDesktopAudio(Log* log, const char* deviceName) {
  std::string error;
  std::unique_ptr<OpenAlAudio> audio;
  {
    const QuietStderr quiet;
    audio = OpenAlAudio::Open(deviceName, log, &error);
  }
  if (audio) return audio;
  if (log != nullptr) {
    log->Write(LogLevel::Warning, "Audio: no output device (" + error + "); the game plays on silently");
  }
  return std::make_unique<RecordingAudio>();
}

}  // namespace hive
