// A headless start, as `stackhive --headless --seconds 0.017` makes it: the session, its first scene
// and its first frame, then the session's end. What a run makes once (the effects' samples) is made by
// the first iteration only; the pictures, the tiles' art and the music are made by none, since nothing
// headless reads them.
#include <benchmark/benchmark.h>

#include "app/game_session.hpp"
#include "support/headless_session.hpp"

namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto session = bench::StartHeadless(state);
    if (!session) return;
    session->host().Advance(0.017);
    benchmark::DoNotOptimize(session->world().clock().time);
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
