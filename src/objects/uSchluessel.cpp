#include "objects/uSchluessel.h"

#include "combat/uFigur.h"

// Keys are never used up: two keys of one number give two entries.
void TSchluessel::Beruehrt(Welt&, TFigur& Figur) { Figur.Schluessel.push_back(SchluesselNr); }
