#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// What the web build asks of the browser (web_library.js), each call answered at once.
extern "C" {
void hive_web_install();
void hive_web_fit_canvas(double ratioCap, int* width, int* height, double* ratio);
int hive_web_software_renderer();
void hive_web_vibrate(int milliseconds);
void hive_web_open_link(const char* url);
void hive_web_keep_awake(int on);
void hive_web_back_steps(int screens);
void hive_web_persist();
void hive_web_text_box(int show, double x, double y, double width, double height);
void hive_web_sha256_hex(const char* data, size_t length, char* out);
void hive_web_script_folder(char* out, int size);
void hive_web_frame_report(int drawn, double milliseconds, double gameSeconds);
void hive_web_fail(const char* reason);
void hive_web_script_report(int frames, double cpuMedian, double cpuNinetieth, double finishedMedian, int status);
}

namespace hive::web {

// The folder the game's script was loaded from: node's, or the root of the page's files.
inline std::filesystem::path ScriptFolder() {
  std::string folder(4096, '\0');
  hive_web_script_folder(folder.data(), static_cast<int>(folder.size()));
  folder.resize(folder.find('\0'));
  return folder;
}

}  // namespace hive::web
