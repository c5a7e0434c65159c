/*
 * Passes a shot's damage on: the figure takes it through Verwunden, an enemy loses the points
 * directly.
 */
#include "combat/uSchuss.h"

#include "combat/uFigur.h"
#include "combat/uGegner.h"
#include "shell/Welt.h"

void TSchuss::Beruehrt(Welt& W, TFigur& Figur) { Figur.Verwunden(W.Stand, Schaden); }

// Enemies have no invulnerability.
void TSchuss::Trifft(TGegner& Gegner) { Gegner.Lebenspunkte = Gegner.Lebenspunkte - Schaden; }
