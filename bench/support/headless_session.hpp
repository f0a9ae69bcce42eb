#pragma once
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_session.hpp"

namespace bench {

// A headless game on its first scene, as the benchmarks play it; null after marking the benchmark
// as failed when the game cannot start (a broken levels file, say).
inline std::unique_ptr<stackhive::GameSession> StartHeadless(benchmark::State& state) {
  stackhive::Options options;
  options.headless = true;
  std::string error;
  auto session = stackhive::GameSession::Start(options, error);
  if (!session) state.SkipWithError(error.c_str());
  return session;
}

}  // namespace bench
