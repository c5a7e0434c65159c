// A minute on the game's clock, headless, as `zwirk --headless --input
// levels/Map101.run --until 60000` plays it: the winning run, then the menu
// until the minute is over; once without and once with the trace (written to
// memory). Shows how many times faster than real time it plays (the process's
// own start-up is not in it).

#include <benchmark/benchmark.h>

#include <sstream>

#include "Benchspiel.h"
#include "Verhaeltnisse.h"
#include "shell/Programm.h"

namespace {

constexpr std::int64_t kMinute = 60000;  // ms

void BM_Minute(benchmark::State& State, bool MitSpur) {
  const platform::InputScript Lauf = Siegeslauf("Map101.txt");
  std::ostringstream Text;
  for (auto _ : State) {
    platform::HeadlessBackend Backend(Lauf.events, kMinute);
    Backend.SetEchoMessages(false);
    platform::Application App(Backend, platform::GameFolder(SpielOrdner()));
    App.Rng().SetFixedSeed(Lauf.seed);
    Text.str({});
    Spielen(App, *Lauf.level, MitSpur ? &Text : nullptr);
  }
  State.counters[kSpielsekunden] =
      Spielsekunden(static_cast<double>(State.iterations()) * kMinute / 1000.0);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Minute, Map101, false)
    ->Name("Minute/Map101")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Minute, Map101Trace, true)
    ->Name("Minute/Map101WithTrace")
    ->Unit(benchmark::kMillisecond);
