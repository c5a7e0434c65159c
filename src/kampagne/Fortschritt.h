#pragma once
// The player's progress, progress.ini in the player's folder: per level (known
// by its file name and a hash of its bytes, so that an edited level starts
// fresh) whether it was won, the best time, the fewest lives lost and the most
// points (and the ticks at which the best time's play reached each
// checkpoint), and the furthest level of the campaign reached. Plain text as the
// settings file: a line the game cannot use costs one warning
// ("progress.ini:LINE: ...") and is kept as it is when the file is written
// again; a missing or damaged file is never fatal. Written atomically.
//
//   [campaign]
//   furthest = Map1.txt
//
//   [Map101.txt]
//   hash = 9c3e0f6a1b2d4e58
//   won = true
//   best_ticks = 1512
//   best_seconds = 30.24
//   fewest_lives_lost = 0
//   most_points = 12
//   best_splits = 402 977

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"

namespace kampagne {

// A game tick lasts 20 ms of play.
inline constexpr int kTickMs = 20;

// The hash a level is known by: FNV-1a of its bytes, 16 hex digits.
std::string Levelhash(std::string_view Bytes);

// Ticks as seconds with two decimals, "30.24".
std::string Sekunden(int Ticks);

// One won play of a level.
struct Sieg {
  int Ticks = 0;     // game ticks from the level start to the goal
  int Verloren = 0;  // lives lost on the way
  int Punkte = 0;    // Zwirke collected
  std::vector<int> Marken;  // the ticks at which each checkpoint was reached, in that order
};

// What the player has done in one level.
struct Levelstand {
  bool Gewonnen = false;
  std::optional<int> BesteTicks;
  std::optional<int> WenigsteVerloren;
  std::optional<int> MeistePunkte;
  std::vector<int> BesteMarken;  // the checkpoints of the best time's play
  bool operator==(const Levelstand&) const = default;
};

class Fortschritt {
 public:
  // Reads `Datei`. A missing file is an empty progress; one that cannot be read
  // is one too, with a warning, and is then never written over.
  static Fortschritt Laden(const std::filesystem::path& Datei, std::ostream& Warnungen);
  // No progress, and no file to write.
  Fortschritt() = default;

  // The record of `Level` with the bytes of hash `Hash`; none for a level never
  // won or since edited.
  std::optional<Levelstand> Stand(const std::string& Level, const std::string& Hash) const;
  // The furthest campaign level reached, as written.
  const std::optional<std::string>& Weitester() const { return Weitester_; }

  // Enters a win of `Level`; returns whether its time beats the best before
  // (the first win always does).
  bool Gewinn(const std::string& Level, const std::string& Hash, const Sieg& S);
  void SetzeWeitester(const std::string& Level);

  // Writes the changes into the file, keeping every other line. Returns false,
  // with a warning, when that is not possible; the game goes on.
  bool Speichern(std::ostream& Warnungen);

  const std::optional<std::filesystem::path>& Pfad() const { return Pfad_; }

 private:
  struct Eintrag {
    std::string Hash;
    Levelstand Werte;
  };
  void Lies(std::ostream& Warnungen);

  std::optional<std::filesystem::path> Pfad_;
  bool Lesbar_ = true;  // false: the file is there but could not be read
  platform::IniFile Datei_;
  std::map<std::string, Eintrag> Levels_;
  std::optional<std::string> Weitester_;
  bool Geaendert_ = false;
};

}  // namespace kampagne
