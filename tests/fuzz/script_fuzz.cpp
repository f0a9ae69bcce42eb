// A script from bytes: a list of checked commands or the first bad line, never a crash; the commands'
// lines written out again plainly read back the same; and the commands are played on a fresh game in
// a temporary data folder, for a bounded number of frames, so that what they do is fuzzed as well. A
// first line "#scene NAME" (a comment to the script) starts that game in the scene of that name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/game_session.hpp"
#include "app/script_runner.hpp"

namespace {

using stackhive::ScriptCommand;

// About ten seconds of play: long enough for a chain, a blast and a coin, short enough to run often.
constexpr int64_t kFrameBudget = 600;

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

// A command that takes the rest of its line as it stands keeps its line; any other is written plainly.
std::string Written(const ScriptCommand& c, const std::string& line) {
  const stackhive::ScriptCommandRow* row = stackhive::FindScriptCommand(c.name);
  return row != nullptr && row->wholeLine ? line : Plain(line);
}

void CheckReadsBackTheSame(const std::vector<ScriptCommand>& commands, const std::string& input) {
  const std::vector<std::string> lines = Lines(input);
  std::string text;
  for (const ScriptCommand& c : commands) {
    if (c.name.empty() || c.line < 1 || static_cast<size_t>(c.line) > lines.size()) std::abort();
    text += Written(c, lines[static_cast<size_t>(c.line) - 1]) + "\n";
  }
  std::istringstream again(text);
  std::string error;
  const std::vector<ScriptCommand> reread = stackhive::ParseScript(again, error);
  if (!error.empty() || reread.size() != commands.size()) std::abort();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (reread[i].name != commands[i].name || reread[i].args != commands[i].args) std::abort();
  }
}

// The scene a first line "#scene NAME" names, when the build has one of that name; else the default.
std::string SceneOf(const std::string& input) {
  const std::string tag = "#scene ";
  if (input.rfind(tag, 0) != 0) return {};
  const std::string name = input.substr(tag.size(), input.find('\n') - tag.size());
  for (const char* scene : {"Splash", "MainMenu", "PokerGameplay"}) {
    if (name == scene) return name;
  }
  return {};
}

void Play(std::vector<ScriptCommand> commands, const std::string& scene) {
  stackhive::Options options;
  options.headless = true;
  options.scene = scene;
  std::string error;
  const std::unique_ptr<stackhive::GameSession> session = stackhive::GameSession::Start(options, error);
  // The shipped levels in a fresh temporary folder always make a game.
  if (!session) std::abort();
  std::ostringstream out;
  stackhive::ScriptRunner runner(*session, out);
  int64_t frames = 0;
  runner.afterFrame = [&frames] { ++frames; };
  for (ScriptCommand& c : commands) {
    if (frames >= kFrameBudget) break;
    // A wait takes no more than the frames left.
    if (auto* wait = std::get_if<stackhive::Seconds>(c.args.empty() ? nullptr : &c.args[0]); wait != nullptr) {
      wait->value = std::min(wait->value, static_cast<double>(kFrameBudget - frames) * session->host().step());
    }
    const std::string problem = runner.Execute(c);
    // A script stops at its first problem, which a short line says.
    if (problem.size() > 600) std::abort();
    if (!problem.empty()) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game's assets from this build's folder, wherever the target runs.
  static const int assets = setenv("STACKHIVE_ASSETS", STACKHIVE_FUZZ_ASSETS, 0);
  (void)assets;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::string error;
  const std::vector<ScriptCommand> commands = stackhive::ParseScript(in, error);
  if (!error.empty()) {
    if (!commands.empty() || error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  CheckReadsBackTheSame(commands, input);
  Play(commands, SceneOf(input));
  return 0;
}
