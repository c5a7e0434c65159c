#include "objects/uTuer.h"

#include <algorithm>

#include "combat/uFigur.h"
#include "objects/Bilder.h"

void TTuer::Beruehrt(TFigur& Figur) {
  if (!Offen &&
      std::find(Figur.Schluessel.begin(), Figur.Schluessel.end(), SchluesselNr) !=
          Figur.Schluessel.end()) {
    // Open before the pictures load: a missing open picture leaves it open.
    Offen = true;
    ZeigeSprite(LadeSprite(BildOffen));
  }
  if (Offen) return;
  Blockieren(*this, 0.0, false);
}
