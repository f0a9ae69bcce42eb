#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/script_args.hpp"
#include "app/script_commands.hpp"

// Makes a row of the table of script commands from its handler, a member of ScriptRunner: the
// handler's parameter types say which arguments the command takes, how many words they fill, and
// how the line is read. Include it where ScriptRunner is complete.

namespace stackhive {

namespace script_row {

// An argument that takes the rest of the line takes at least one word.
template <class... A>
constexpr int FewestWords() {
  return ((A::kWords < 0 ? 1 : A::kWords) + ... + 0);
}

template <class... A>
constexpr int MostWords() {
  return ((A::kWords < 0) || ...) ? -1 : (A::kWords + ... + 0);
}

template <class... A>
constexpr bool OnlyLastTakesTheRest() {
  constexpr int words[] = {A::kWords..., 0};
  for (size_t i = 0; i + 1 < sizeof...(A); ++i) {
    if (words[i] < 0) return false;
  }
  return true;
}

template <class T>
concept TakesWholeLine = T::kWholeLine;

template <class... A>
constexpr bool AnyTakesWholeLine() {
  return (TakesWholeLine<A> || ...);
}

template <class T>
std::string ReadOne(const std::string& name, const std::vector<std::string>& words, size_t& at,
                    std::vector<ScriptValue>& args) {
  const size_t n = T::kWords < 0 ? words.size() - at : static_cast<size_t>(T::kWords);
  T value;
  std::string problem = ReadArg(name, ArgWords(words).subspan(at, n), value);
  at += n;
  args.emplace_back(std::move(value));
  return problem;
}

template <class... A>
std::string ReadArgs(const std::string& name, const std::vector<std::string>& words, std::vector<ScriptValue>& args) {
  std::string problem;
  [[maybe_unused]] size_t at = 0;
  // Left to right, stopping at the first bad word, so that the message names that one.
  const bool allRead = ((problem = ReadOne<A>(name, words, at, args)).empty() && ...);
  return allRead ? std::string() : problem;
}

template <class... A>
bool Fits(const std::vector<ScriptValue>& args) {
  size_t i = 0;
  return args.size() == sizeof...(A) && (std::holds_alternative<A>(args[i++]) && ...);
}

template <auto Handler, class... A, size_t... I>
std::string Call(ScriptRunner& runner, const std::vector<ScriptValue>& args, std::index_sequence<I...>) {
  return (runner.*Handler)(std::get<A>(args[I])...);
}

template <auto Handler, class... A>
std::string RunHandler(ScriptRunner& runner, const std::vector<ScriptValue>& args) {
  return Call<Handler, A...>(runner, args, std::index_sequence_for<A...>{});
}

template <auto Handler, class... P>
ScriptCommandRow MakeRow(const char* usage, const char* about, std::string (ScriptRunner::*)(P...)) {
  static_assert(OnlyLastTakesTheRest<std::remove_cvref_t<P>...>(), "only the last argument may take the rest");
  const std::string_view name(usage);
  return {.name = name.substr(0, name.find(' ')),
          .usage = usage,
          .about = about,
          .minWords = FewestWords<std::remove_cvref_t<P>...>(),
          .maxWords = MostWords<std::remove_cvref_t<P>...>(),
          .wholeLine = AnyTakesWholeLine<std::remove_cvref_t<P>...>(),
          .read = &ReadArgs<std::remove_cvref_t<P>...>,
          .fits = &Fits<std::remove_cvref_t<P>...>,
          .run = &RunHandler<Handler, std::remove_cvref_t<P>...>};
}

}  // namespace script_row

// One command: its usage (the name first), a line for --help and the README, and the handler,
// whose parameters are the argument kinds the line is read into.
template <auto Handler>
ScriptCommandRow Row(const char* usage, const char* about) {
  return script_row::MakeRow<Handler>(usage, about, Handler);
}

}  // namespace stackhive
