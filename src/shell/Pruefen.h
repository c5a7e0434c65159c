#pragma once
// The level check: a level loaded as a level start loads it, plus every picture
// it can ask for later in play. `zwirk --check` prints it; the editor shows it
// after every change.

#include <string>
#include <vector>

#include "platform/GameFolder.h"

struct Pruefbefund {
  int Zeile = 0;  // the level file's line; 0: the level as a whole
  std::string Text;
};

struct Pruefbericht {
  std::vector<Pruefbefund> Fehler;
  std::string Zusammenfassung;  // "ok: N objects, M enemies, background W x H" when sound
  bool Gut() const { return Fehler.empty(); }
};

// Checks the level `Datei` of the game folder (or, failing that, the file of
// that path). When `Inhalt` is given, those bytes are checked as the file's.
// Uses the game's global state and leaves it reset: never while a game runs.
Pruefbericht PruefeLevel(const platform::GameFolder& Ordner, const std::string& Datei,
                         const std::string* Inhalt = nullptr);

// The name a level start finds the level `Datei` by: its name in the game folder
// when it is there, else the absolute path of the file of that name.
std::string Levelname(const platform::GameFolder& Ordner, const std::string& Datei);

// One line of the check's output: "FILE:LINE: TEXT", "FILE: TEXT" for the whole level.
std::string Pruefzeile(const std::string& Datei, const Pruefbefund& Befund);
