#include "objects/uPlusEinLeben.h"

#include "combat/uFigur.h"

// No upper limit on lives.
void TPlusEinLeben::Beruehrt(Welt&, TFigur& Figur) { Figur.AnzLeben = Figur.AnzLeben + 1; }
