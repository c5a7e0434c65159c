#include "objects/uBewegtesHinderniss.h"

#include "combat/uFigur.h"
#include "shell/Welt.h"

void TBewegtesHinderniss::Beruehrt(Welt& W, TFigur& Figur) {
  if (Toedlich) {
    Figur.LebenVerlieren(W.Stand);
  } else {
    // A head bump under a platform stops the jump dead; a landing makes it the ride.
    Blockieren(W.Stand, *this, 0.0, true);
  }
}
