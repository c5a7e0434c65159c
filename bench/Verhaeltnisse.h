#pragma once
// The benchmarks' figures as ratios: the machine is shared and noisy, so every
// cost is printed as a multiple of a floor measured in the same run. A
// benchmark that measures several units per iteration (game ticks, trace
// lines) says how many in the counter kEinheiten; its ratio is per unit.
//
// The console shows, for every benchmark, "x_floor" (CPU time per unit over the
// floor's), for those with a reference of their own a ratio to it, and for
// those that play for a while on the game's clock (the counter kSpielsekunden)
// "x_realtime", the seconds played per CPU second. The lines are printed once
// every benchmark has run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

inline constexpr const char* kEinheiten = "units";
inline constexpr const char* kSpielsekunden = "game_s";

// The number of units per iteration, as the benchmark counts them in total.
inline benchmark::Counter Einheiten(double Gesamt) {
  return benchmark::Counter(Gesamt, benchmark::Counter::kAvgIterations);
}

// Seconds on the game's clock per iteration, counted in total.
inline benchmark::Counter Spielsekunden(double GesamtSekunden) {
  return benchmark::Counter(GesamtSekunden, benchmark::Counter::kAvgIterations);
}

struct Bezug {
  std::string Praefix;  // the benchmarks whose names begin so...
  std::string Name;     // ...are also compared with this one
  std::string Spalte;   // under this counter's name
};

class VerhaeltnisReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured on a terminal only.
  VerhaeltnisReporter(std::string Boden, std::vector<Bezug> Bezuege);

  void ReportRuns(const std::vector<Run>& Laeufe) override;
  void Finalize() override;

 private:
  std::string Boden_;
  std::vector<Bezug> Bezuege_;
  std::vector<Run> Gesammelt_;
};
