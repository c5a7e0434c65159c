// 60 seconds of play on the virtual clock, headless: the figure runs right and
// jumps the whole time through a level of obstacles, Zwirks, a moving platform
// and a chaser, so every tick moves, touches and draws.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "Verhaeltnisse.h"
#include "shell/Programm.h"
#include "support/Testspiel.h"

namespace {

constexpr std::int64_t kSpielzeit = 60000;  // ms

// Low walls to jump over with a Zwirk behind each, a platform, a chaser.
std::string BenchLevel() {
  std::string Zeilen = "1,100,119,40,1,40,1,,,start,\n";
  int N = 1;
  for (int i = 0; i < 20; ++i) {
    Zeilen += "7," + std::to_string(400 + i * 700) + ",80,100,1,40,1,,false,block," +
              std::to_string(N++) + ",\n";
    Zeilen += "3," + std::to_string(700 + i * 700) + ",200,20,1,20,1,5,,ammo,\n";
    ++N;
  }
  Zeilen += "2,300,250,100,1,40,1,,false,block," + std::to_string(N++) +
            ",200,900,200,300,3,1,\n";
  Zeilen += "16,5000,300,40,1,40,1,,,gegner1,2,2,\n";
  return std::to_string(N + 1) + "\n" + Zeilen + "hg\n";
}

// The tests' folder of plain pictures, made once and removed at the end.
const TestSpielordner& Benchordner() {
  static TestSpielordner Ordner;
  static const bool Fertig = [] {
    Ordner.Grundausstattung();
    Ordner.Bild("gegner1", 40, 40, 0xC03030);
    Ordner.Datei("Bench.txt", BenchLevel());
    return true;
  }();
  (void)Fertig;
  return Ordner;
}

void BM_SechzigSekundenSpiel(benchmark::State& State) {
  const TestSpielordner& Ordner = Benchordner();
  const platform::InputScript Skript =
      platform::ParseInputScript("0 down right\n0 down space\n", "bench script");
  for (auto _ : State) {
    platform::HeadlessBackend Backend(Skript.events, kSpielzeit);
    Backend.SetEchoMessages(false);
    platform::Application App(Backend, platform::GameFolder(Ordner.Pfad()));
    App.Rng().SetFixedSeed(1);
    Spielen(App, "Bench.txt", nullptr);
    if (App.Clock().Now() < kSpielzeit) {
      State.SkipWithError("the run ended before its 60 seconds");
      break;
    }
  }
  State.counters["Spieltakte/s"] = benchmark::Counter(
      static_cast<double>(State.iterations()) * (kSpielzeit / 20), benchmark::Counter::kIsRate);
  State.counters[kEinheiten] = Einheiten(static_cast<double>(State.iterations()) * (kSpielzeit / 20));
}

}  // namespace

BENCHMARK(BM_SechzigSekundenSpiel)->Unit(benchmark::kMillisecond);
