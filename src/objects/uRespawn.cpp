#include "objects/uRespawn.h"

// Activation shows nowhere; it only matters when a life is lost.
void TRespawn::Beruehrt(Welt&, TFigur&) { Aktiviert = true; }
