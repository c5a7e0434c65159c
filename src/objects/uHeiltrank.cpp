#include "objects/uHeiltrank.h"

#include "combat/uFigur.h"

// Full health, not one more point; invulnerability stays as it is.
void THeiltrank::Beruehrt(Welt&, TFigur& Figur) { Figur.Lebenspunkte = 2; }
