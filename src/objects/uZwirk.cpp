#include "objects/uZwirk.h"

#include "combat/uFigur.h"

// Negative points lower the count; nothing is checked.
void TZwirk::Beruehrt(Welt&, TFigur& Figur) { Figur.MBAnzahl = Figur.MBAnzahl + Punkte; }
