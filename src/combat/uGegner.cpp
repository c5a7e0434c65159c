#include "combat/uGegner.h"

#include <memory>

#include "combat/uSchuss.h"
#include "objects/Bilder.h"
#include "shell/Spielstand.h"
#include "shell/Welt.h"
#include "world/Abschneiden.h"

TGegner::TGegner(int X, int Y, int Breite, int Hoehe, int Laufgeschwindigkeit,
                 int Sprunggeschwindigkeit, const std::string& BildName)
    : TLebende(X, Y, Breite, Hoehe, BildName), Art(BildName.substr(0, 7)), BildName(BildName) {
  this->Laufgeschwindigkeit = Laufgeschwindigkeit;
  this->Sprunggeschwindigkeit = Sprunggeschwindigkeit;
  Lebenspunkte = 2;
}

void TGegner::Bewegen(Welt& W) {
  if (Art == "gegner1") Verfolgen(*W.Stand.Figur);
  if (Art == "gegner2") Schiessen(W);
}

void TGegner::Verfolgen(const TFigur& Figur) {
  const int FL = Figur.X + 250;
  if (X < FL - 500 || X > FL + 500) return;
  // Toward the figure's left edge and top; a step that overshoots is taken back
  // in the same tick. Chasers fly through everything.
  if (X <= FL) X = Abschneiden(X + Laufgeschwindigkeit);
  if (X > FL) X = Abschneiden(X - Laufgeschwindigkeit);
  if (Y <= Figur.Y) Y = Abschneiden(Y + Sprunggeschwindigkeit);
  if (Y > Figur.Y) Y = Abschneiden(Y - Sprunggeschwindigkeit);
}

void TGegner::Schiessen(Welt& W) {
  Spielstand& S = W.Stand;
  const int FL = S.Figur->X + 250;
  const int FR = FL + S.Figur->Breite;
  if (X < FL - 300 || X > FL + 300 || !Bereit) return;
  // Wholly right of the figure it fires left; otherwise right, turned.
  const bool NachLinks = FR < X;
  // It turns first, reading its pictures anew at every shot.
  ZeigeSprite(W.Aussen.Bilder(NachLinks ? BildName : BildName + "_o"));
  // The shot is made before it is counted, so a missing shot picture leaves
  // neither a phantom shot in the count nor the enemy unready.
  auto Schuss = std::make_unique<TSchuss>(NachLinks ? X - 21 : X + Breite, Y - 20, 20, 5, 1,
                                          NachLinks ? -15.0 : 15.0, W.Aussen.Bilder("heiltrank"));
  S.AnzSchuesse = S.AnzSchuesse + 1;
  S.Objekte.push_back(std::move(Schuss));
  Bereit = false;
}

void TGegner::Angreifen(Spielstand& S, TFigur& Figur) { Figur.Verwunden(S, 1); }
