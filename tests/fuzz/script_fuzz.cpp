// A script from bytes: a list of checked commands or the first bad line, never a crash; the commands
// written out one a line read back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/script_runner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const std::vector<stackhive::ScriptCommand> commands = stackhive::ParseScript(in, error);
  if (!error.empty()) {
    if (!commands.empty() || error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  std::string text;
  for (const stackhive::ScriptCommand& c : commands) {
    if (c.name.empty() || c.line < 1) std::abort();
    text += c.name;
    for (const std::string& a : c.args) text += " " + a;
    text += "\n";
  }
  std::istringstream again(text);
  const std::vector<stackhive::ScriptCommand> reread = stackhive::ParseScript(again, error);
  if (!error.empty() || reread.size() != commands.size()) std::abort();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (reread[i].name != commands[i].name || reread[i].args != commands[i].args) std::abort();
  }
  return 0;
}
