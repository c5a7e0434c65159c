// The solver's costs: one tick of the search (the world update on a state of
// its own, no drawing, no sound) along the recorded winning run of each shipped
// level, and a copy of a game state in play with its restore.

#include <benchmark/benchmark.h>

#include <string>

#include "Benchspiel.h"
#include "Verhaeltnisse.h"
#include "platform/GameFolder.h"
#include "platform/PictureStore.h"
#include "shell/Spieltakt.h"
#include "solver/Suchwelt.h"

namespace {

// The level's start and the outside the search plays it in.
struct Suchspiel {
  explicit Suchspiel(const std::string& Level)
      : Ordner(SpielOrdner()),
        Lauf(Siegeslauf(Level)),
        Start(loeser::Levelstart(Ordner, Level, Lauf.seed.value_or(1))),
        Bilder(Ordner),
        Aussen(Bilder, Start) {}

  // Plays `S` with the run's input up to and including its next game tick.
  bool Schritt(Spielstand& S, std::size_t& Naechstes) {
    while (Naechstes < Lauf.events.size() && Lauf.events[Naechstes].time < S.Timer.timer_run.due) {
      S.Lauf.keys.Apply(Lauf.events[Naechstes++]);
    }
    Welt W{S, Aussen};
    return Spielschritt(W);
  }

  platform::GameFolder Ordner;
  platform::InputScript Lauf;
  Spielstand Start;
  platform::PictureStore Bilder;
  loeser::Suchwelt Aussen;
};

void BM_SearchTickAlongWinningRun(benchmark::State& State, const std::string& Level) {
  Suchspiel Spiel(Level);
  Spielstand S;
  double Takte = 0;
  for (auto _ : State) {
    State.PauseTiming();
    S = Spiel.Start;
    std::size_t Naechstes = 0;
    State.ResumeTiming();
    while (!S.Gewonnen && Spiel.Schritt(S, Naechstes)) ++Takte;
    if (!S.Gewonnen) {
      State.SkipWithError("the recorded run did not win");
      break;
    }
  }
  State.counters[kEinheiten] = Einheiten(Takte);
}

// A state 300 ticks into the winning run copied away and back, as a search
// keeps and resumes one.
void BM_CopyAndRestore(benchmark::State& State, const std::string& Level) {
  Suchspiel Spiel(Level);
  Spielstand S = Spiel.Start;
  std::size_t Naechstes = 0;
  for (int i = 0; i < 300; ++i) Spiel.Schritt(S, Naechstes);
  Spielstand Kopie = S;
  for (auto _ : State) {
    Kopie = S;
    S = Kopie;
    benchmark::DoNotOptimize(S);
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_SearchTickAlongWinningRun, Map101, std::string("Map101.txt"))
    ->Name("SearchTick/Map101");
BENCHMARK_CAPTURE(BM_SearchTickAlongWinningRun, Map1, std::string("Map1.txt"))
    ->Name("SearchTick/Map1");
BENCHMARK_CAPTURE(BM_SearchTickAlongWinningRun, Map2, std::string("Map2.txt"))
    ->Name("SearchTick/Map2");
BENCHMARK_CAPTURE(BM_CopyAndRestore, Map101, std::string("Map101.txt"))
    ->Name("CopyAndRestore/Map101");
