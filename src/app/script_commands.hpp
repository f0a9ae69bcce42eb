#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_args.hpp"

namespace stackhive {

class ScriptRunner;

// One line of a script with its arguments already read, one value for each argument of its command.
struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<ScriptValue> args;
};

// A command scripts can use: what --help and the README show for it, and how its line is read and
// run. A row is made from its handler, so that the command's arguments are the handler's parameters.
struct ScriptCommandRow {
  std::string_view name;  // the first word of the usage
  const char* usage = "";
  const char* about = "";
  int minWords = 0;
  int maxWords = 0;  // -1: any number
  // The line after the name is one argument as it stands, spaces and '#' included.
  bool wholeLine = false;
  // Reads the words after the name; returns what is wrong with them, empty when nothing is.
  std::string (*read)(const std::string& name, const std::vector<std::string>& words,
                      std::vector<ScriptValue>& args) = nullptr;
  // Whether values put together without ParseScript suit the handler.
  bool (*fits)(const std::vector<ScriptValue>& args) = nullptr;
  // Runs the handler on values that fit; returns what went wrong, empty on success.
  std::string (*run)(ScriptRunner& runner, const std::vector<ScriptValue>& args) = nullptr;
};

// Every command, in the order --help and the README list them.
std::span<const ScriptCommandRow> ScriptCommands();
// Null when no command has that name.
const ScriptCommandRow* FindScriptCommand(std::string_view name);

// Reads a script: one command a line, '#' starts a comment. Stops at the
// first line it cannot use, with "line N: " and the problem in `error`.
std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error);

}  // namespace stackhive
