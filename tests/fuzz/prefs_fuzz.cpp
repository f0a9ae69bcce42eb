// The preferences file from bytes: the keys it keeps are written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/json_file_preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hive::JsonFilePreferences;
  const std::string text(reinterpret_cast<const char*>(data), size);
  JsonFilePreferences::Values values;
  const JsonFilePreferences::TextCheck check = JsonFilePreferences::ReadText(text, values);
  if (!check.fileProblem.empty()) {
    // A file refused as a whole must leave no values behind, and its message stays within 600
    // bytes however long the input is.
    if (!values.empty() || check.fileProblem.size() > 600) std::abort();
    return 0;
  }
  for (const std::string& problem : check.badKeys) {
    if (problem.size() > 600) std::abort();
  }
  JsonFilePreferences::Values again;
  // Bad keys are reported one by one while the good ones stay in `values`. Whatever was kept must
  // be written in a form that the reader accepts without any complaint.
  const JsonFilePreferences::TextCheck back = JsonFilePreferences::ReadText(JsonFilePreferences::ToText(values), again);
  if (!back.fileProblem.empty() || !back.badKeys.empty() || again != values) std::abort();
  return 0;
}
