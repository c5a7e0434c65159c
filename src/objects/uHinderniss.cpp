#include "objects/uHinderniss.h"

#include <cstdlib>

#include "shell/uMain.h"

void Blockieren(THinderniss& Hinderniss, double Kopfstossgeschwindigkeit, bool PlattformMerken) {
  const int Oben = Hinderniss.Y;
  const int Unten = Hinderniss.Y - Hinderniss.Hoehe;
  // Landing on top: the obstacle becomes the ground; the ground clamp of the
  // world update puts the figure on it later in the same update.
  if (DeltaY < 0 && Oben - std::abs(DeltaY) - 5 < Figur->Y - Figur->Hoehe) {
    Bodenhoehe = Oben + 1;
    BodenLinks = Hinderniss.X;
    BodenRechts = Hinderniss.X + Hinderniss.Breite;
    if (PlattformMerken) PlattformNr = Hinderniss.Nr;
  }
  // Head bump: the figure's top ends 2 px below the underside.
  if (DeltaY > 0 && Figur->Y < Unten + std::abs(DeltaY) + 5) {
    Figur->Sprunggeschwindigkeit = Kopfstossgeschwindigkeit;
    Figur->Y = Unten - 2;
  }
  // Pushed back out of a side entered by less than 20 px: 11 px clear on the
  // left, 12 px on the right. Both numbers are the game's own and kept.
  if (DeltaX > 0 && Figur->X + Figur->Breite + 230 < Hinderniss.X) {
    Figur->X = Hinderniss.X - Figur->Breite - 261;
  }
  if (DeltaX < 0 && Hinderniss.X + Hinderniss.Breite < Figur->X + 270) {
    Figur->X = Hinderniss.X + Hinderniss.Breite - 238;
  }
}

void THinderniss::Beruehrt(TFigur& Figur) {
  if (Toedlich) {
    Figur.LebenVerlieren();  // invulnerability does not help here
  } else {
    Blockieren(*this, -1.0, false);
  }
  PlattformNr = -1;
}
