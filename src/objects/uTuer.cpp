#include "objects/uTuer.h"

#include <algorithm>

#include "combat/uFigur.h"
#include "objects/Bilder.h"
#include "shell/Welt.h"

void TTuer::Beruehrt(Welt& W, TFigur& Figur) {
  if (!Offen &&
      std::find(Figur.Schluessel.begin(), Figur.Schluessel.end(), SchluesselNr) !=
          Figur.Schluessel.end()) {
    // Open before the pictures load: a missing open picture leaves it open.
    Offen = true;
    ZeigeSprite(W.Aussen.Bilder(BildOffen));
  }
  if (Offen) return;
  Blockieren(W.Stand, *this, 0.0, false);
}
