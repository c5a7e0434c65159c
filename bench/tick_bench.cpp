// One game tick (keys, world update, frame): along the recorded winning run of
// each shipped level, and with the figure walking over the generated level of
// 10,000 obstacles. The ratio is per tick.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "Benchspiel.h"
#include "Verhaeltnisse.h"

namespace {

// The whole winning run, from the first tick to the one that wins; the level
// start and the teardown are not timed.
void BM_TickAlongWinningRun(benchmark::State& State, const std::string& Level) {
  const platform::InputScript Lauf = Siegeslauf(Level);
  double Takte = 0;
  for (auto _ : State) {
    State.PauseTiming();
    std::optional<Benchspiel> Spiel;
    Spiel.emplace(Level, Lauf, 600000);
    Spiel->Start();
    Spiel->Form->NachSpieltakt = [&] {
      ++Takte;
      if (Gewonnen) Spiel->App->Terminate();
    };
    State.ResumeTiming();
    Spiel->Laufe();
    State.PauseTiming();
    const bool Sieg = Gewonnen;
    Spiel.reset();
    State.ResumeTiming();
    if (!Sieg) {
      State.SkipWithError("the recorded run did not win");
      break;
    }
  }
  State.counters[kEinheiten] = Einheiten(Takte);
}

// Ticks called one by one with the right arrow held; the level starts again
// (untimed) before the figure reaches its end.
void BM_TickWalkingOverObstacles(benchmark::State& State) {
  const std::string& Datei = ZehntausendHindernisseDatei();
  const platform::InputScript KeineEingabe;
  std::optional<Benchspiel> Spiel;
  const auto Beginne = [&] {
    Spiel.reset();
    Spiel.emplace(Datei, KeineEingabe, 0);
    Spiel->Start();
    Spiel->App->Keys().Down(platform::Key::Right);
  };
  Beginne();
  for (auto _ : State) {
    Spiel->Form->timer_runTimer();
    if (Figur->X > 200000 || MenueAktiv) {
      State.PauseTiming();
      Beginne();
      State.ResumeTiming();
    }
  }
  Spiel.reset();
}

}  // namespace

BENCHMARK_CAPTURE(BM_TickAlongWinningRun, Map101, std::string("Map101.txt"))
    ->Name("Tick/Map101")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TickAlongWinningRun, Map1, std::string("Map1.txt"))
    ->Name("Tick/Map1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TickAlongWinningRun, Map2, std::string("Map2.txt"))
    ->Name("Tick/Map2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickWalkingOverObstacles)->Name("Tick/Obstacles10000");
