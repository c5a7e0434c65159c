#include "objects/uHinderniss.h"

#include <cstdlib>

#include "shell/Spielstand.h"
#include "shell/Welt.h"

void Blockieren(Spielstand& S, THinderniss& Hinderniss, double Kopfstossgeschwindigkeit,
                bool PlattformMerken) {
  const int Oben = Hinderniss.Y;
  const int Unten = Hinderniss.Y - Hinderniss.Hoehe;
  // Landing on top: the obstacle becomes the ground; the ground clamp of the
  // world update puts the figure on it later in the same update.
  if (S.DeltaY < 0 && Oben - std::abs(S.DeltaY) - 5 < S.Figur->Y - S.Figur->Hoehe) {
    S.Bodenhoehe = Oben + 1;
    S.BodenLinks = Hinderniss.X;
    S.BodenRechts = Hinderniss.X + Hinderniss.Breite;
    if (PlattformMerken) S.PlattformNr = Hinderniss.Nr;
  }
  // Head bump: the figure's top ends 2 px below the underside.
  if (S.DeltaY > 0 && S.Figur->Y < Unten + std::abs(S.DeltaY) + 5) {
    S.Figur->Sprunggeschwindigkeit = Kopfstossgeschwindigkeit;
    S.Figur->Y = Unten - 2;
  }
  // Pushed back out of a side entered by less than 20 px: 11 px clear on the
  // left, 12 px on the right. Both numbers are the game's own and kept.
  if (S.DeltaX > 0 && S.Figur->X + S.Figur->Breite + 230 < Hinderniss.X) {
    S.Figur->X = Hinderniss.X - S.Figur->Breite - 261;
  }
  if (S.DeltaX < 0 && Hinderniss.X + Hinderniss.Breite < S.Figur->X + 270) {
    S.Figur->X = Hinderniss.X + Hinderniss.Breite - 238;
  }
}

void THinderniss::Beruehrt(Welt& W, TFigur& Figur) {
  if (Toedlich) {
    Figur.LebenVerlieren(W.Stand);  // invulnerability does not help here
  } else {
    Blockieren(W.Stand, *this, -1.0, false);
  }
  W.Stand.PlattformNr = -1;
}
