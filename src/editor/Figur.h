#pragma once
// The figure as the game makes it, for the designer: its size, where it
// stands when a test run starts at a point of the view.

#include <utility>
#include <vector>

#include "editor/Dokument.h"

namespace editor {

// The figure's box, as a level start makes it.
inline constexpr int kFigurBreite = 40;
inline constexpr int kFigurHoehe = 80;

// The ground under the world point (X, Y): the top of the highest obstacle or
// platform whose box holds the point, else of the highest one below it at X;
// none when nothing is below.
std::optional<int> BodenUnter(const Leveldokument& D, int X, int Y);

// The start marker's place (its top left corner, as the game starts the
// figure there) for a run from the point: the figure's feet at the point, on
// the ground under it when there is some, the figure centred on X.
std::pair<int, int> StartBei(const Leveldokument& D, int X, int Y);

// One jump from standing with the feet at `FuesseY`, an arrow held, as the
// game's tick moves the figure: the feet's place after each tick, relative to
// where the jump began (x to the side the arrow points, y upward), until they
// are `Tiefer` below it.
std::vector<std::pair<int, int>> Sprungbahn(int FuesseY, int Tiefer = 400);

// How high and how far the jump goes: its highest point, and how far sideways
// the feet are when they come down to the height they left.
struct Reichweite {
  int Hoehe = 0;
  int Weite = 0;
};
Reichweite Sprungweite(const std::vector<std::pair<int, int>>& Bahn);

}  // namespace editor
