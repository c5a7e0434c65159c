/*
 * Holds back every run until the end, because a ratio may need a benchmark that runs later.
 * ReportRuns() only collects; Finalize() first notes the cost per unit under each name, then adds
 * the ratios as counters and prints all lines at once.
 */
#include "Verhaeltnisse.h"

#include <map>

#include <unistd.h>

namespace {

// CPU seconds per unit of one run.
double ProEinheit(const benchmark::BenchmarkReporter::Run& Lauf) {
  // A missing or zero counter counts as one unit per iteration.
  double Einheiten = 1.0;
  if (auto It = Lauf.counters.find(kEinheiten); It != Lauf.counters.end() && It->second > 0) {
    Einheiten = It->second;
  }
  // The library has already averaged the counter over the iterations: 6 s for 2 iterations of 3000
  // units gives 0.001 s.
  return Lauf.cpu_accumulated_time / static_cast<double>(Lauf.iterations) / Einheiten;
}

}  // namespace

VerhaeltnisReporter::VerhaeltnisReporter(std::string Boden, std::vector<Bezug> Bezuege)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      Boden_(std::move(Boden)),
      Bezuege_(std::move(Bezuege)) {}

void VerhaeltnisReporter::ReportRuns(const std::vector<Run>& Laeufe) {
  Gesammelt_.insert(Gesammelt_.end(), Laeufe.begin(), Laeufe.end());
}

void VerhaeltnisReporter::Finalize() {
  std::map<std::string, double> Kosten;
  for (const Run& Lauf : Gesammelt_) {
    if (!Lauf.error_occurred && Lauf.run_type == Run::RT_Iteration && Lauf.iterations > 0) {
      Kosten[Lauf.benchmark_name()] = ProEinheit(Lauf);
    }
  }
  for (Run& Lauf : Gesammelt_) {
    if (Lauf.error_occurred || Lauf.run_type != Run::RT_Iteration || Lauf.iterations == 0) {
      continue;
    }
    const double Eigene = ProEinheit(Lauf);
    // With the floor filtered out or failed, the column is left out.
    if (auto It = Kosten.find(Boden_); It != Kosten.end()) {
      Lauf.counters["x_floor"] = Eigene / It->second;
    }
    if (auto It = Lauf.counters.find(kSpielsekunden); It != Lauf.counters.end()) {
      Lauf.counters["x_realtime"] =
          It->second / (Lauf.cpu_accumulated_time / static_cast<double>(Lauf.iterations));
    }
    for (const Bezug& B : Bezuege_) {
      auto It = Kosten.find(B.Name);
      if (Lauf.benchmark_name().rfind(B.Praefix, 0) == 0 && It != Kosten.end()) {
        Lauf.counters[B.Spalte] = Eigene / It->second;
      }
    }
  }
  if (!Gesammelt_.empty()) ConsoleReporter::ReportRuns(Gesammelt_);
  ConsoleReporter::Finalize();
}
