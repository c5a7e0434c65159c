#include "objects/uTeleporter.h"

#include "shell/Spielstand.h"
#include "shell/Welt.h"

void TTeleporter::Beruehrt(Welt& W, TFigur& Figur) {
  // The window is measured from the teleporter's left edge only: 34 possible
  // left edges, so a figure walking 10 px a tick cannot step over it.
  const int Links = Figur.X + 250;
  if (Links > X + 10 && Links < X + 45 && Partner != nullptr) {
    Figur.X = Partner->X - 225;
    Figur.Y = Partner->Y;
    Figur.Sprunggeschwindigkeit = 0.0;
    W.Stand.Zeit = 0.0;
  }
}
