#include "Messung.h"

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

double Sekunden(Uhr::time_point Von) {
  return std::chrono::duration<double>(Uhr::now() - Von).count();
}

// The floor: one copy of a 500 x 500 frame, in seconds.
double Boden() {
  const platform::Bitmap Quelle(500, 500, 0x336699);
  platform::Bitmap Ziel(500, 500);
  volatile std::uint32_t Summe = 0;
  double Bestes = 1e9;
  for (int Runde = 0; Runde < 5; ++Runde) {
    constexpr int kKopien = 2000;
    const auto Start = Uhr::now();
    for (int i = 0; i < kKopien; ++i) {
      std::memcpy(Ziel.Row(0), Quelle.Row(0), sizeof(std::uint32_t) * 500 * 500);
      Summe = Summe + Ziel.Row(i % 500)[i % 500];
    }
    Bestes = std::min(Bestes, Sekunden(Start) / kKopien);
  }
  return Bestes;
}

// One tick along the level's recorded winning run, in seconds (the level start
// untimed); nullopt when the run did not win.
std::optional<double> Takt(const std::string& Level) {
  const platform::InputScript Lauf = Siegeslauf(Level);
  double Bestes = 1e9;
  for (int Runde = 0; Runde < 3; ++Runde) {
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
    Bestes = std::min(Bestes, Zeit / Takte);
  }
  return Bestes;
}

}  // namespace

int TaktMessen() {
  const double Kopie = Boden();
  std::printf("Floor/CopyFrame500x500 %.1f us\n", Kopie * 1e6);
  int Status = 0;
  for (const char* Level : {"Map101.txt", "Map1.txt", "Map2.txt"}) {
    const std::string Name = std::string("Tick/") + std::string(Level).substr(0, std::strlen(Level) - 4);
    if (const auto Zeit = Takt(Level)) {
      std::printf("%s %.1f us x_floor %.2f\n", Name.c_str(), *Zeit * 1e6, *Zeit / Kopie);
    } else {
      std::printf("%s: the recorded run did not win\n", Name.c_str());
      Status = 1;
    }
  }
  std::fflush(stdout);
  return Status;
}
