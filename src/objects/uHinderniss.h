#pragma once
// THinderniss: a solid obstacle, harmless or deadly. A harmless one looks at
// the figure's movement over the last tick: it becomes the ground under a
// falling figure, stops a rising one under its underside, and pushes a figure
// that walked into a side back out.

#include "objects/uNichtLebende.h"

class THinderniss : public TNichtLebende {
 public:
  THinderniss(int X, int Y, int Breite, int Hoehe, int Nr, bool Toedlich,
              const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName), Toedlich(Toedlich), Nr(Nr) {}
  bool Toedlich = false;
  int Nr = 0;  // its index in Objekte, kept up to date by EntferneObjekt
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "THinderniss"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void KopiereVeraenderliches(const TNichtLebende& Quelle) override {
    Nr = static_cast<const THinderniss&>(Quelle).Nr;
  }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};

// The blocking response of a solid obstacle or closed door.
// Kopfstossgeschwindigkeit: the figure's speed after bumping its head;
// PlattformMerken: a landing records the obstacle's Nr in PlattformNr.
struct Spielstand;
void Blockieren(Spielstand& S, THinderniss& Hinderniss, double Kopfstossgeschwindigkeit,
                bool PlattformMerken);
