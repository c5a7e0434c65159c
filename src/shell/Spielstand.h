#pragma once
// The game's state as one value: everything a game tick reads and writes. The
// figure, the objects and the enemies, the globals of play, the form's seven
// timers with the virtual clock, the keys and the random stream. A copy is a
// game of its own that plays on exactly as the original would; pictures are
// shared, never copied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/uFigur.h"
#include "combat/uGegner.h"
#include "objects/uMap.h"
#include "objects/uNichtLebende.h"
#include "platform/LoopState.h"
#include "platform/Scheduler.h"

// The form's timers, in the order that decides ties, as they are when the
// window opens.
struct Zeitgeber {
  platform::TimerState timer_run{20, true};
  platform::TimerState Timer_Menue{1, false};
  platform::TimerState tmrMG{1, false};
  platform::TimerState tmrLaser{1, false};
  platform::TimerState tmrMini{1, false};
  platform::TimerState tmrUnverwundbar{5000, true};
  platform::TimerState tmrGegner{1000, true};

  bool operator==(const Zeitgeber&) const = default;
};

// Each timer with its name, in their order.
struct Zeitgebername {
  const char* Name;
  platform::TimerState Zeitgeber::*Timer;
};
inline constexpr Zeitgebername kZeitgeber[] = {
    {"timer_run", &Zeitgeber::timer_run},   {"Timer_Menue", &Zeitgeber::Timer_Menue},
    {"tmrMG", &Zeitgeber::tmrMG},           {"tmrLaser", &Zeitgeber::tmrLaser},
    {"tmrMini", &Zeitgeber::tmrMini},       {"tmrUnverwundbar", &Zeitgeber::tmrUnverwundbar},
    {"tmrGegner", &Zeitgeber::tmrGegner},
};

// The plain values of play. "Not reset" marks what keeps its value across
// level starts; everything else is set again by the level start.
struct Spielwerte {
  bool MenueAktiv = false;
  bool NeuLaden = false;
  bool Gewonnen = false;
  double Zeit = 0.0;
  int Weltboden = 0;  // not reset
  int DeltaX = 0;     // not reset
  int DeltaY = 0;     // not reset
  int AltX = 0;       // not reset
  int AltY = 0;       // not reset
  int Zufallszahl = 0;
  int AnzSchuesse = 0;
  std::string MapDatei;
  int Bodenhoehe = 0;
  int BodenLinks = 0;
  int BodenRechts = 0;
  int PlattformNr = 0;  // not reset
  // Whether a level is built and can be played: false after a level start
  // failed, so that nothing runs on a half-built level.
  bool LevelBereit = false;
};

struct Spielstand : Spielwerte {
  std::shared_ptr<const TMap> Map;  // the background, which play never changes
  std::unique_ptr<TFigur> Figur;
  std::vector<std::unique_ptr<TNichtLebende>> Objekte;
  std::vector<std::unique_ptr<TGegner>> GegnerListe;
  Zeitgeber Timer;
  platform::LoopState Lauf;

  Spielstand() = default;
  Spielstand(const Spielstand& Quelle) { *this = Quelle; }
  // Reuses what it holds where the other holds the same kind of thing in the
  // same place, so that copying between states of one level allocates nothing.
  Spielstand& operator=(const Spielstand& Quelle);
  Spielstand(Spielstand&&) = default;
  Spielstand& operator=(Spielstand&&) = default;

  // A timer switched on or off, or given an interval, now.
  void Schalte(platform::TimerState& T, bool An) { T.SetEnabled(An, Lauf.now); }
  void Stelle(platform::TimerState& T, int Intervall) { T.SetInterval(Intervall, Lauf.now); }

  // The play values, the level and the figure back to their start values; the
  // clock, its timers, the keys and the random stream stay.
  void SpielZuruecksetzen();
};
