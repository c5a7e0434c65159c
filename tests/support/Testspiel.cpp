/*
 * Creates a scratch game folder with plain pictures and music, and runs the game in it on a
 * headless backend with scripted input. Constructing a TestSpiel prepares everything but does not
 * start the level, so a test can still change files or state. After that it either starts the
 * level and steps the timer handler by hand, or lets the program's own run take over. The game
 * state is global, so it is reset both before and after each test.
 */
#include "support/Testspiel.h"

#include <fstream>
#include <random>

#include "platform/Bitmap.h"
#include "platform/InputScript.h"
#include "shell/Programm.h"

namespace fs = std::filesystem;

TestSpielordner::TestSpielordner(const fs::path& Oben) {
  static int Zaehler = 0;
  std::random_device Zufall;
  // The counter keeps folders of one process apart, the random number those of processes running
  // at once.
  Pfad_ = Oben / ("zwirk_test_" + std::to_string(Zufall()) + "_" + std::to_string(++Zaehler));
  fs::create_directories(Pfad_ / "bilder");
  fs::create_directories(Pfad_ / "sounds");
}

TestSpielordner::~TestSpielordner() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code Fehler;
  fs::remove_all(Pfad_, Fehler);
}

void TestSpielordner::Bild(const std::string& Name, int Breite, int Hoehe, std::uint32_t Farbe) {
  platform::Bitmap Bild(Breite, Hoehe, Farbe);
  // The mask is one colour throughout: white for a picture of colour 0, black for any other.
  platform::Bitmap Maske(Breite, Hoehe, Farbe == 0 ? 0xFFFFFF : 0x000000);
  Bild.Save(Pfad_ / "bilder" / (Name + ".bmp"));
  Maske.Save(Pfad_ / "bilder" / (Name + "_n.bmp"));
}

void TestSpielordner::Datei(const std::string& Relativ, const std::string& Inhalt) {
  fs::create_directories((Pfad_ / Relativ).parent_path());
  std::ofstream(Pfad_ / Relativ, std::ios::binary) << Inhalt;
}

void TestSpielordner::Entferne(const std::string& Relativ) { fs::remove(Pfad_ / Relativ); }

void TestSpielordner::Grundausstattung() {
  Bild("spieler", 40, 80, 0x2050C0);
  Bild("spieler_o", 40, 80, 0x2060D0);
  for (const char* Waffe : {"mg", "laser", "mini"}) {
    Bild(Waffe, 40, 20, 0x808080);
    Bild(std::string(Waffe) + "_o", 40, 20, 0x909090);
  }
  Bild("schuss", 56, 6, 0xFFFF00);
  Bild("strahl", 56, 6, 0xFF00FF);
  Bild("heiltrank", 20, 5, 0xFF8080);
  Bild("ammo", 20, 20, 0xA0A000);
  Bild("d", 40, 100, 0x604020);
  Bild("start", 40, 40, 0x00FF00);
  Bild("block", 100, 40, 0x806040);
  // Buttons have two coloured states, _b and _r, that share one black _n picture, so Bild does not
  // fit them.
  for (const char* Knopf : {"info", "map", "exit"}) {
    platform::Bitmap(200, 50, 0x0000C0).Save(Pfad_ / "bilder" / (std::string(Knopf) + "_b.bmp"));
    platform::Bitmap(200, 50, 0xC00000).Save(Pfad_ / "bilder" / (std::string(Knopf) + "_r.bmp"));
    platform::Bitmap(200, 50, 0x000000).Save(Pfad_ / "bilder" / (std::string(Knopf) + "_n.bmp"));
  }
  Bild("gameover", 200, 100, 0x400000);
  Bild("win", 200, 100, 0x004000);
  // A background whose every column differs, so a seam would show.
  platform::Bitmap Hintergrund(1000, 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 1000; ++x) {
      // The column sits above the low byte and the row in it: (2, 3) is 0x100203. Columns up to
      // 999 stay below the fixed bit 0x100000, while rows repeat after 256. HgPixel computes the
      // same value, so change both together.
      Hintergrund.SetPixel(x, y, static_cast<std::uint32_t>((x << 8) | (y & 0xFF)) | 0x100000);
    }
  }
  Hintergrund.Save(Pfad_ / "bilder" / "hg.bmp");
  Musik();
}

void TestSpielordner::Musik() {
  // A bare MIDI header without a track: format 0, 96 ticks a quarter. The length 14 is needed
  // because the literal contains zero bytes.
  const std::string Midi("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
  for (int n = 1; n <= 6; ++n) Datei("sounds/HG" + std::to_string(n) + ".mid", Midi);
}

TestSpiel::TestSpiel(const std::string& LevelText, const std::string& Skript, std::int64_t Bis) {
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", LevelText);
  Backend = std::make_unique<platform::HeadlessBackend>(
      platform::ParseInputScript(Skript, "test script").events, Bis);
  Backend->SetEchoMessages(false);
  App = std::make_unique<platform::Application>(*Backend, platform::GameFolder(Ordner.Pfad()));
  // A fixed seed makes random choices repeat from run to run.
  App->Rng().SetFixedSeed(1);
  // Clears what an earlier test left in the globals, before the level's name is set and the form
  // is built.
  SpielzustandZuruecksetzen();
  MapDatei = "Test.txt";
  Form = std::make_unique<TForm1>(*App);
}

TestSpiel::~TestSpiel() {
  // The globals are reset while the form and application still exist.
  SpielzustandZuruecksetzen();
  Form.reset();
}

void TestSpiel::Start() { Form->FormCreate(); }

// Calls the handler directly, without the scheduler or its clock.
void TestSpiel::Takt() { Form->timer_runTimer(); }

void TestSpiel::Laufe() { Programmlauf(*App, *Form); }

// The count comes first and the background last: the lines "a" and "b" with "hg" give 2, a, b, hg,
// each on its own line.
std::string Level(std::initializer_list<std::string> Zeilen, const std::string& Hintergrund) {
  std::string Text = std::to_string(Zeilen.size()) + "\n";
  for (const std::string& Zeile : Zeilen) Text += Zeile + "\n";
  return Text + Hintergrund + "\n";
}
