// 60 seconds of play on the virtual clock, headless: the figure runs right and
// jumps the whole time through a level of obstacles, Zwirks, a moving platform
// and a chaser, so every tick moves, touches and draws.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Programm.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSpielzeit = 60000;  // ms

// A game folder of plain pictures, made once and removed at the end.
class Benchordner {
 public:
  Benchordner() {
    std::random_device Zufall;
    Pfad_ = fs::temp_directory_path() / ("zwirk_bench_" + std::to_string(Zufall()));
    fs::create_directories(Pfad_ / "bilder");
    fs::create_directories(Pfad_ / "sounds");
    Sprite("spieler", 40, 80, 0x2050C0);
    Sprite("spieler_o", 40, 80, 0x2060D0);
    for (const std::string Waffe : {"mg", "laser", "mini"}) {
      Sprite(Waffe, 40, 20, 0x808080);
      Sprite(Waffe + "_o", 40, 20, 0x909090);
    }
    Sprite("schuss", 56, 6, 0xFFFF00);
    Sprite("strahl", 56, 6, 0xFF00FF);
    Sprite("heiltrank", 20, 5, 0xFF8080);
    Sprite("ammo", 20, 20, 0xA0A000);
    Sprite("start", 40, 40, 0x00FF00);
    Sprite("block", 100, 40, 0x806040);
    Sprite("gegner1", 40, 40, 0xC03030);
    for (const std::string Knopf : {"info", "map", "exit"}) {
      Speichere(Knopf + "_b", platform::Bitmap(200, 50, 0x0000C0));
      Speichere(Knopf + "_r", platform::Bitmap(200, 50, 0xC00000));
      Speichere(Knopf + "_n", platform::Bitmap(200, 50, 0x000000));
    }
    Sprite("gameover", 200, 100, 0x400000);
    Sprite("win", 200, 100, 0x004000);
    platform::Bitmap Hintergrund(1000, 500);
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 1000; ++x) {
        Hintergrund.SetPixel(x, y, static_cast<std::uint32_t>((x << 8) | (y & 0xFF)) | 0x100000);
      }
    }
    Speichere("hg", Hintergrund);
    const std::string Midi("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
    for (int n = 1; n <= 6; ++n) Datei("sounds/HG" + std::to_string(n) + ".mid", Midi);
    Datei("Bench.txt", Level());
  }
  ~Benchordner() {
    std::error_code Fehler;
    fs::remove_all(Pfad_, Fehler);
  }
  Benchordner(const Benchordner&) = delete;
  Benchordner& operator=(const Benchordner&) = delete;

  const fs::path& Pfad() const { return Pfad_; }

 private:
  void Speichere(const std::string& Name, const platform::Bitmap& Bild) {
    Bild.Save(Pfad_ / "bilder" / (Name + ".bmp"));
  }
  void Sprite(const std::string& Name, int Breite, int Hoehe, std::uint32_t Farbe) {
    Speichere(Name, platform::Bitmap(Breite, Hoehe, Farbe));
    Speichere(Name + "_n", platform::Bitmap(Breite, Hoehe, 0x000000));
  }
  void Datei(const std::string& Relativ, const std::string& Inhalt) {
    std::ofstream(Pfad_ / Relativ, std::ios::binary) << Inhalt;
  }
  // Low walls to jump over with a Zwirk behind each, a platform, a chaser.
  static std::string Level() {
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

  fs::path Pfad_;
};

void BM_SechzigSekundenSpiel(benchmark::State& State) {
  static const Benchordner Ordner;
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
}

}  // namespace

BENCHMARK(BM_SechzigSekundenSpiel)->Unit(benchmark::kMillisecond);
