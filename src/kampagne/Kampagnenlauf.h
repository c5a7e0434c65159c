#pragma once
// The campaign as the window's game is played: it learns of every level start
// and of every game tick, counts the level's ticks and the lives lost, and when
// a level is won enters the win into the player's progress and saves it.
// It only watches: the game's state is never changed.

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "kampagne/Bestlauf.h"
#include "kampagne/Fortschritt.h"
#include "kampagne/Levelliste.h"
#include "platform/GameFolder.h"

struct Spielstand;

namespace kampagne {

class Kampagnenlauf {
 public:
  Kampagnenlauf(const platform::GameFolder& Ordner, Levelliste Liste, Fortschritt F,
                std::ostream& Warnungen);

  // A level has started in `S` (its MapDatei names it).
  void Levelstart(const Spielstand& S);
  // A game tick of `S` has ended. Returns the win when this tick won the level.
  std::optional<Sieg> NachSpieltakt(const Spielstand& S);

  // The level being played: the name of its file, and the hash of its bytes.
  const std::string& Level() const { return Level_; }
  const std::string& Hash() const { return Hash_; }
  // Ticks played since the level started, and the ticks at which it reached
  // each checkpoint so far.
  int Ticks() const { return Ticks_; }
  const std::vector<int>& Marken() const { return Marken_; }
  // Where the figure stood at the level start and after each tick since.
  const std::vector<Spurpunkt>& Spur() const { return Spur_; }
  // The record of the level being played as it was when it started.
  const std::optional<Levelstand>& Bisher() const { return Bisher_; }
  // Whether the level's last win was faster than every one before it.
  bool Bestzeit() const { return Bestzeit_; }
  // The campaign's level after the one being played, if there is one.
  std::optional<std::string> Naechster() const { return Liste_.Naechster(Level_); }

  const Levelliste& Liste() const { return Liste_; }
  const platform::GameFolder& Ordner() const { return Ordner_; }
  const Fortschritt& Stand() const { return Fortschritt_; }
  // The record of `Level` as the file is now; none when never won or edited since.
  std::optional<Levelstand> StandVon(const std::string& Level);
  // The hash of the file `Level` as it is now; empty when it cannot be read.
  std::string HashVon(const std::string& Level) const;
  // The name of the file that `Level` finds (its case as on disk).
  std::string Dateiname(const std::string& Level) const;

 private:
  const platform::GameFolder& Ordner_;
  Levelliste Liste_;
  Fortschritt Fortschritt_;
  std::ostream& Warnungen_;
  std::string Level_;
  std::string Hash_;
  int Ticks_ = 0;
  std::vector<int> Marken_;
  std::vector<Spurpunkt> Spur_;
  std::optional<Levelstand> Bisher_;
  bool Bestzeit_ = false;
  int Verloren_ = 0;
  int Leben_ = 0;
  bool Entschieden_ = true;  // the level is won (or none is played): nothing more to count
};

}  // namespace kampagne
