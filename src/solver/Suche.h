#pragma once
// The search for a winning run: best-first over the player's moves, each move
// the keys held (or tapped) for a few game ticks, played on copies of the
// game's state with the game's own tick. docs/solver.md says why it is built so.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/InputEvent.h"
#include "shell/Spielstand.h"
#include "solver/Suchwelt.h"

namespace loeser {

// One move: what the player does for the next kTakteJeZug game ticks. The
// arrows and Ctrl are held down for the whole move, the jump key tapped once
// at its start.
struct Zug {
  bool Rechts = false;
  bool Links = false;
  bool Springen = false;
  bool Feuern = false;
  bool operator==(const Zug&) const = default;
};

inline constexpr int kTakteJeZug = 4;

// Where the search has been: the level's extent in cells of kZelle px, each
// cell one the figure stood in (its centre) at the end of some tick.
struct Erkundet {
  static constexpr int kZelle = 16;
  std::int64_t LinksX = 0, ObenY = 0;  // the world point of cell (0, 0)'s top-left corner
  int Spalten = 0, Zeilen = 0;
  std::vector<bool> Zellen;
  void Markiere(std::int64_t X, std::int64_t Y);
  bool Besucht(int Spalte, int Zeile) const {
    return Zellen[static_cast<std::size_t>(Zeile) * static_cast<std::size_t>(Spalten) +
                  static_cast<std::size_t>(Spalte)];
  }
};

struct Fortschritt {
  double Sekunden = 0;
  std::int64_t Zustaende = 0;   // states played and looked at
  int WeitesterX = 0, WeitesterY = 0;  // where the figure came closest to the goal
  std::int64_t Entfernung = 0;  // its distance to the goal then, in px
};

struct Suchergebnis {
  bool Gewonnen = false;
  std::vector<Zug> Zuege;
  Fortschritt Stand;
  Erkundet Karte;
};

struct Suchgrenzen {
  std::chrono::steady_clock::time_point Frist;
  // About how much memory the states kept may take, in bytes.
  std::size_t Speicher = std::size_t{1} << 30;
  // How often the progress is told (never between two ticks).
  std::chrono::milliseconds Meldetakt{250};
};

// Searches from `Start` (a game state just after a level start, or any state
// in play) for moves that reach a goal, until one is found or the time is up.
// `Melde` hears the progress now and then.
Suchergebnis Suche(const Spielstand& Start, Suchwelt& Welt, const Suchgrenzen& Grenzen,
                   const std::function<void(const Fortschritt&)>& Melde = {});

// The input the moves give from `Start` (its key events, each at its time),
// and the game's clock when the goal was reached (-1: the moves do not reach it).
struct Skript {
  std::vector<platform::InputEvent> Ereignisse;
  std::int64_t Siegzeit = -1;
};
Skript Eingaben(const Spielstand& Start, Suchwelt& Welt, const std::vector<Zug>& Zuege);

// The figure's distance to the nearest goal of `S` in px (the gap between the
// boxes, across and up or down), or -1 when the level has no goal.
std::int64_t Zielentfernung(const Spielstand& S);

}  // namespace loeser
