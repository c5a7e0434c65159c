// The trace: one line of the whole game state, written for a state in the
// middle of Map101's winning run (many objects, a weapon, shots in flight),
// and a whole winning run written with its trace. The ratio is per line.

#include <benchmark/benchmark.h>

#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "Benchspiel.h"
#include "Verhaeltnisse.h"
#include "shell/Spur.h"

namespace {

// Counts what is written and keeps nothing.
class Zaehlpuffer : public std::streambuf {
 public:
  std::int64_t Bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++Bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    Bytes += n;
    return n;
  }
};

void BM_TraceLine(benchmark::State& State) {
  const platform::InputScript Lauf = Siegeslauf("Map101.txt");
  Benchspiel Spiel("Map101.txt", Lauf, 600000);
  Spiel.Start();
  int Takte = 0;
  Spiel.Form->NachSpieltakt = [&] {
    if (++Takte == 300) Spiel.App->Terminate();
  };
  Spiel.Laufe();
  Zaehlpuffer Puffer;
  std::ostream Strom(&Puffer);
  Spur Protokoll(*Spiel.Form, Strom);
  for (auto _ : State) Protokoll.NachSpieltakt();
  State.SetBytesProcessed(Puffer.Bytes);
}

// The winning run of Map101 with its trace: ticks and lines together.
void BM_TickWithTrace(benchmark::State& State) {
  const platform::InputScript Lauf = Siegeslauf("Map101.txt");
  double Takte = 0;
  Zaehlpuffer Puffer;
  std::ostream Strom(&Puffer);
  for (auto _ : State) {
    State.PauseTiming();
    std::optional<Benchspiel> Spiel;
    Spiel.emplace("Map101.txt", Lauf, 600000);
    Spiel->Start();
    Spur Protokoll(*Spiel->Form, Strom);
    Spiel->Form->NachSpieltakt = [&] {
      ++Takte;
      Protokoll.NachSpieltakt();
      if (Gewonnen) Spiel->App->Terminate();
    };
    State.ResumeTiming();
    Spiel->Laufe();
    State.PauseTiming();
    Spiel.reset();
    State.ResumeTiming();
  }
  State.counters[kEinheiten] = Einheiten(Takte);
  State.SetBytesProcessed(Puffer.Bytes);
}

}  // namespace

BENCHMARK(BM_TraceLine)->Name("Trace/LineMap101");
BENCHMARK(BM_TickWithTrace)->Name("Trace/TickMap101")->Unit(benchmark::kMillisecond);
