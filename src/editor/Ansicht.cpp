/*
 * Turns window pixels into whole world coordinates and an object's fields into its box.
 */
#include "editor/Ansicht.h"

#include <cmath>

namespace editor {

int Ansicht::WeltX(int X) const {
  return static_cast<int>(std::floor(Links + std::floor((X - FensterX) / Zoom)));
}

int Ansicht::WeltY(int Y) const {
  // With FensterY 0, Oben 500 and Zoom 2, rows 0 and 1 give 500, row 2 gives 499.
  return static_cast<int>(std::floor(Oben - std::floor((Y - FensterY) / Zoom)));
}

std::optional<Kasten> KastenVon(const Objekt& O) {
  const auto X = O.Zahl(2), Y = O.Zahl(3), B = O.Breite(), H = O.Hoehe();
  if (!X || !Y || !B || !H) return std::nullopt;
  return Kasten{*X, *Y, *B, *H};
}

}  // namespace editor
