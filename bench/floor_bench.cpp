// The floor every other figure is measured against: one plain copy of a
// 500 x 500 frame, the least any frame of the play field can cost.

#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/Bitmap.h"

namespace {

void BM_Floor(benchmark::State& State) {
  const platform::Bitmap Quelle(500, 500, 0x336699);
  platform::Bitmap Ziel(500, 500);
  for (auto _ : State) {
    std::memcpy(Ziel.Row(0), Quelle.Row(0), sizeof(std::uint32_t) * 500 * 500);
    benchmark::DoNotOptimize(Ziel.Row(0));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_Floor)->Name("Floor/CopyFrame500x500");
