// The benchmark suite: every figure printed as a ratio to the floor, a plain
// copy of one 500 x 500 frame, measured in the same run (see README).
//
//   zwirk_bench [benchmark options]
//   zwirk_bench --write-obstacles FILE   writes the generated 10,000-object level

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "Benchspiel.h"
#include "Verhaeltnisse.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-obstacles") == 0) {
    std::ofstream Datei(argv[2], std::ios::binary);
    Datei << ZehntausendHindernisse();
    if (!Datei) {
      std::cerr << "zwirk_bench: cannot write " << argv[2] << '\n';
      return 2;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  VerhaeltnisReporter Reporter("Floor/CopyFrame500x500",
                               {{"Load/", "Load/Map101", "x_load_Map101"},
                                {"CopyAndRestore/", "SearchTick/Map101", "x_search_tick"}});
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}
