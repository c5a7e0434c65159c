#pragma once
// Helpers for tests of the level file: load a level with the loader alone and
// catch its error, and see the loaded state as the trace writes it.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Testspiel.h"

struct Ladefehler {
  int Zeile = 0;
  int Feld = 0;
  std::string Text;  // the whole message the player reads
};

// Runs the loader on the fixture's level; the error it ended with, if any.
std::optional<Ladefehler> LadeLevel(TestSpiel& Spiel);

// Runs the level start (FormCreate); the error it ended with, if any.
std::optional<Ladefehler> StarteLevel(TestSpiel& Spiel);

// The game state as the trace writes it, as plain JSON (key order ignored).
nlohmann::json Zustand(TestSpiel& Spiel);
