#include "objects/uBewegtesHinderniss.h"

#include "combat/uFigur.h"

void TBewegtesHinderniss::Beruehrt(TFigur& Figur) {
  if (Toedlich) {
    Figur.LebenVerlieren();
  } else {
    // A head bump under a platform stops the jump dead; a landing makes it the ride.
    Blockieren(*this, 0.0, true);
  }
}
