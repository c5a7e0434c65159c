#pragma once
// Test fixtures: a game folder of plain pictures made on the spot, and a
// headless game over it. Every test gets its own folder and fresh globals.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/uMain.h"

class TestSpielordner {
 public:
  // A new folder inside `Oben`.
  explicit TestSpielordner(
      const std::filesystem::path& Oben = std::filesystem::temp_directory_path());
  ~TestSpielordner();
  TestSpielordner(const TestSpielordner&) = delete;
  TestSpielordner& operator=(const TestSpielordner&) = delete;

  const std::filesystem::path& Pfad() const { return Pfad_; }

  // bilder/NAME.bmp in one colour (black is transparent) and its mask
  // bilder/NAME_n.bmp, opaque wherever the picture is not black.
  void Bild(const std::string& Name, int Breite, int Hoehe, std::uint32_t Farbe);
  // Any file, relative to the folder.
  void Datei(const std::string& Relativ, const std::string& Inhalt);
  void Entferne(const std::string& Relativ);
  // Everything the game itself needs: the figure, weapons, shots, menu, banners,
  // sounds and music, and a 1000 x 500 background "hg" with a visible pattern.
  void Grundausstattung();
  // The six pieces of music a level start picks from, each an empty MIDI file.
  void Musik();

 private:
  std::filesystem::path Pfad_;
};

// A headless game over a TestSpielordner. The level text is written to
// "Test.txt" and named in MapDatei; nothing is loaded until Start().
class TestSpiel {
 public:
  explicit TestSpiel(const std::string& Level, const std::string& Skript = "",
                     std::int64_t Bis = 60000);
  ~TestSpiel();

  TestSpielordner Ordner;
  std::unique_ptr<platform::HeadlessBackend> Backend;
  std::unique_ptr<platform::Application> App;
  std::unique_ptr<TForm1> Form;

  // The level start (FormCreate), as the program does it at time 0.
  void Start();
  // One game tick, called directly.
  void Takt();
  // The program's loop from the level start until the script's end (Bis).
  void Laufe();
};

// A level's text from its object lines and background: "N\n<lines>\nhg\n".
std::string Level(std::initializer_list<std::string> Zeilen, const std::string& Hintergrund = "hg");
