#pragma once
// A headless game for the benchmarks: the built game folder with its shipped
// levels, pictures and recorded winning runs, and a level of 10,000 obstacles
// generated on the spot.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/uMain.h"

// The built game folder (levels, bilder/, sounds/).
std::filesystem::path SpielOrdner();

// The recorded winning run of a shipped level ("Map101.txt": levels/Map101.run).
platform::InputScript Siegeslauf(const std::string& Level);

// A level of 10,000 objects: the start marker, then fixed obstacles in two
// rows, a floor to walk on and ledges above it, of a few pictures. Their pictures
// together stay within the level loader's pixel limit.
std::string ZehntausendHindernisse();
// That level as a file in a folder of its own, made once per process; its
// absolute name, which the game folder takes as it is.
const std::string& ZehntausendHindernisseDatei();

// One game over the built folder: fresh globals, `Level` in MapDatei, the
// script's events and seed, the run ending at `Bis`. Nothing is loaded until Start().
class Benchspiel {
 public:
  Benchspiel(const std::string& Level, const platform::InputScript& Skript, std::int64_t Bis);
  ~Benchspiel();
  Benchspiel(const Benchspiel&) = delete;
  Benchspiel& operator=(const Benchspiel&) = delete;

  // The level start, as the program runs it at time 0.
  void Start();
  // The loop until the script's end, `Bis`, or until the run is ended.
  void Laufe() { App->Run(); }

  std::unique_ptr<platform::HeadlessBackend> Backend;
  std::unique_ptr<platform::Application> App;
  std::unique_ptr<TForm1> Form;
};
