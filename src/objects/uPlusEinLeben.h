/*
 * A pickup that keeps no record of having been touched, so each call of Beruehrt adds another life
 * and the caller must see to it that one pickup counts once.
 */
#pragma once
// TPlusEinLeben: an extra life.

#include "objects/uNichtLebende.h"

class TPlusEinLeben : public TNichtLebende {
 public:
  TPlusEinLeben(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TPlusEinLeben"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
