#include "Messung.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "Benchspiel.h"
#include "platform/Bitmap.h"

namespace {

using Uhr = std::chrono::steady_clock;

// The machine is shared: each figure is the least of several turns, the
// floor's turns taken between the ticks' so that both see the same load.
constexpr int kRunden = 15;

double Sekunden(Uhr::time_point Von) {
  return std::chrono::duration<double>(Uhr::now() - Von).count();
}

// One copy of a 500 x 500 frame, in seconds.
double Boden() {
  static const platform::Bitmap Quelle(500, 500, 0x336699);
  static platform::Bitmap Ziel(500, 500);
  static volatile std::uint32_t Summe = 0;
  constexpr int kKopien = 200;
  const auto Start = Uhr::now();
  for (int i = 0; i < kKopien; ++i) {
    std::memcpy(Ziel.Row(0), Quelle.Row(0), sizeof(std::uint32_t) * 500 * 500);
    Summe = Summe + Ziel.Row(i % 500)[i % 500];
  }
  return Sekunden(Start) / kKopien;
}

// One tick along the level's recorded winning run, in seconds (the level start
// untimed); nullopt when the run did not win.
std::optional<double> Takt(const std::string& Level, const platform::InputScript& Lauf) {
  Benchspiel Spiel(Level, Lauf, 600000);
  Spiel.Start();
  double Takte = 0;
  Spiel.Form->NachSpieltakt = [&] {
    ++Takte;
    if (Gewonnen) Spiel.App->Terminate();
  };
  const auto Start = Uhr::now();
  Spiel.Laufe();
  const double Zeit = Sekunden(Start);
  if (!Gewonnen || Takte == 0) return std::nullopt;
  return Zeit / Takte;
}

}  // namespace

int TaktMessen() {
  int Status = 0;
  for (const std::string Level : {"Map101", "Map1", "Map2"}) {
    const platform::InputScript Lauf = Siegeslauf(Level + ".txt");
    // The browser compiles hot code anew once it runs often: one untimed turn first.
    Takt(Level + ".txt", Lauf);
    double Kopie = 1e9;
    double Tick = 1e9;
    bool Sieg = true;
    for (int Runde = 0; Sieg && Runde < kRunden; ++Runde) {
      Kopie = std::min(Kopie, Boden());
      const auto Zeit = Takt(Level + ".txt", Lauf);
      Sieg = Zeit.has_value();
      if (Sieg) Tick = std::min(Tick, *Zeit);
    }
    if (Sieg) {
      std::printf("Tick/%s %.1f us, frame copy %.1f us: x_floor %.2f\n", Level.c_str(),
                  Tick * 1e6, Kopie * 1e6, Tick / Kopie);
    } else {
      std::printf("Tick/%s: the recorded run did not win\n", Level.c_str());
      Status = 1;
    }
  }
  std::fflush(stdout);
  return Status;
}
