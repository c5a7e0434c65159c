// The level start: level file, pictures, menu pictures, music and the frame
// buffer, as at time 0 of a run, in a fresh application each time.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "Benchspiel.h"

namespace {

void BM_Load(benchmark::State& State, const std::string& Level) {
  const platform::InputScript KeineEingabe;
  for (auto _ : State) {
    State.PauseTiming();
    std::optional<Benchspiel> Spiel;
    Spiel.emplace(Level, KeineEingabe, 0);
    State.ResumeTiming();
    Spiel->Start();
    State.PauseTiming();
    Spiel.reset();
    State.ResumeTiming();
  }
}

void BM_LoadObstacles(benchmark::State& State) { BM_Load(State, ZehntausendHindernisseDatei()); }

}  // namespace

BENCHMARK_CAPTURE(BM_Load, Map101, std::string("Map101.txt"))
    ->Name("Load/Map101")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObstacles)->Name("Load/Obstacles10000")->Unit(benchmark::kMillisecond);
