#pragma once
// A level's best run, runs/NAME.best.run in the player's folder: a recorded
// run (it replays with --replay) of the game from the program's start to the
// win of the level, with comment lines that name the level and its hash and
// keep the figure's track through the level, tick by tick: the ghost.
//
//   # level Map101.txt
//   # seed 1234567
//   # best run of Map101.txt: 1512 ticks (30.24 s)
//   # hash 9c3e0f6a1b2d4e58
//   0 down ctrl
//   ...
//   # ghost X Y FACING      (at the level start, then after each tick)

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputEvent.h"

namespace kampagne {

// Where the figure stands: its x (the view's left edge; its box begins 250 to
// the right), its y (its top) and its facing (0 never turned, 1 left, 2 right).
struct Spurpunkt {
  int X = 0;
  int Y = 0;
  int Richtung = 0;
  bool operator==(const Spurpunkt&) const = default;
};

struct Bestlauf {
  std::string Level;
  std::string Hash;
  std::int64_t Saat = 0;
  std::string ErsterLevel;                 // the level the program started with
  std::vector<platform::InputEvent> Ereignisse;  // in the order of their times
  std::vector<Spurpunkt> Geist;            // the level start, then one a tick

  std::string Text() const;
};

// The file of `Level`'s best run in the player's folder.
std::filesystem::path Bestlaufpfad(const std::filesystem::path& Spielerordner,
                                   const std::string& Level);

// The level's hash and ghost from a best run's text; none when it has neither.
std::optional<Bestlauf> LiesBestlauf(std::string_view Text);

}  // namespace kampagne
