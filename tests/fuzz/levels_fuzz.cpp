// The levels file from bytes: a layout list or one short message naming the file, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/layout_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const stackhive::LayoutFileResult r = stackhive::ParseLayouts(text, "levels.json", {5, 7});
  // A good file has layouts; a bad one has none and says why.
  if (r.ok() == r.layouts.empty()) std::abort();
  // A message quotes the file, it does not reproduce it.
  if (!r.ok() && (r.error.rfind("levels.json: ", 0) != 0 || r.error.size() > 600)) std::abort();
  return 0;
}
