#pragma once
// The trace of a headless run: one JSON object per line with the whole game
// state, after every game tick and once more at the end. The lines are written
// as text straight away (JsonZeile); the same state as a tree of JSON values is
// there for those who read it (the tests).

#include <cstdint>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/JsonZeile.h"

class TForm1;
struct Spielstand;

class Spur {
 public:
  Spur(TForm1& Form, std::ostream& Ausgabe) : Form_(Form), Ausgabe_(Ausgabe) {}

  // After every game tick.
  void NachSpieltakt();
  // The last object, with "final": true.
  void Schluss();

  std::int64_t Spieltakte() const { return Spieltakte_; }

 private:
  void Schreibe(bool Final);

  TForm1& Form_;
  std::ostream& Ausgabe_;
  std::int64_t Spieltakte_ = 0;
  JsonZeile Text_;
};

// The whole game state as the trace writes it (without "Events").
nlohmann::ordered_json Spielzustand(TForm1& Form);
// The game's own part of it: without the labels and the check box.
nlohmann::ordered_json Spielzustand(const Spielstand& S);

// A trace line built as a tree of JSON values and dumped by the library, as
// the trace was once written: what Spur must write, byte for byte.
std::string SpurzeileAlsBaum(TForm1& Form, std::int64_t Takt, bool Final,
                             const std::vector<std::string>& Ereignisse);

// Where --trace writes: "-" is standard output, anything else a file.
// Throws platform::FileError when the file cannot be written.
class SpurZiel {
 public:
  explicit SpurZiel(const std::string& Name);
  std::ostream& Strom() { return Datei_.is_open() ? Datei_ : std::cout; }

 private:
  std::ofstream Datei_;
};
