// A script from bytes: a list of checked commands or the first bad line, never a crash; the commands'
// lines written out again with their comments gone and their words one space apart read back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.hpp"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line's words without its comment, one space apart.
std::string Plain(std::string line) {
  if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
  std::istringstream words(line);
  std::string out;
  for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::string error;
  const std::vector<stackhive::ScriptCommand> commands = stackhive::ParseScript(in, error);
  if (!error.empty()) {
    if (!commands.empty() || error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  const std::vector<std::string> lines = Lines(input);
  std::string text;
  for (const stackhive::ScriptCommand& c : commands) {
    if (c.name.empty() || c.line < 1 || static_cast<size_t>(c.line) > lines.size()) std::abort();
    text += Plain(lines[static_cast<size_t>(c.line) - 1]) + "\n";
  }
  std::istringstream again(text);
  const std::vector<stackhive::ScriptCommand> reread = stackhive::ParseScript(again, error);
  if (!error.empty() || reread.size() != commands.size()) std::abort();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (reread[i].name != commands[i].name || reread[i].args != commands[i].args) std::abort();
  }
  return 0;
}
