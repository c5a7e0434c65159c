#pragma once
// Where the level's world lies in a picture: the part of the level a view
// shows, at which zoom and where in the window, and an object's box in the
// world. The editor's view, the designer's marks and the overview share it.

#include <optional>

#include "editor/Objekt.h"

namespace editor {

// The part of the level that the view shows, and where in the window.
struct Ansicht {
  double Links = 0;    // the world x at the view's left edge
  double Oben = 500;   // the world y at its top edge (world y grows upward)
  double Zoom = 1;     // window pixels for one world pixel
  int FensterX = 0;    // the view's place and size in the window
  int FensterY = 0;
  int Breite = 800;
  int Hoehe = 500;

  // The world point under a window pixel.
  int WeltX(int X) const;
  int WeltY(int Y) const;
  // The window position of a world point.
  double FensterXVon(double X) const { return FensterX + (X - Links) * Zoom; }
  double FensterYVon(double Y) const { return FensterY + (Oben - Y) * Zoom; }
  bool Zeigt(int X, int Y) const {
    return X >= FensterX && Y >= FensterY && X < FensterX + Breite && Y < FensterY + Hoehe;
  }
};

// An object's box in the world: from X to X + Breite, from Y - Hoehe up to Y.
struct Kasten {
  int X, Y, Breite, Hoehe;
};
std::optional<Kasten> KastenVon(const Objekt& O);

}  // namespace editor
