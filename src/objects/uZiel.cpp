/*
 * Touching this object wins: it plays an effect, sets the winning and menu flags, and switches two
 * timers.
 */
#include "objects/uZiel.h"

#include "shell/Spielstand.h"
#include "shell/Spieltakt.h"
#include "shell/Welt.h"

void TZiel::Beruehrt(Welt& W, TFigur&) {
  Spielstand& S = W.Stand;
  SpieleEffekt(W, "sieg", 10);
  S.Gewonnen = true;
  S.MenueAktiv = true;
  S.Schalte(S.Timer.Timer_Menue, true);
  S.Schalte(S.Timer.timer_run, false);
}
