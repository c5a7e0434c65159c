/*
 * A pickup whose whole effect lies in Beruehrt; it has no fields of its own, so the inherited
 * KopiereVeraenderliches, which does nothing, is enough for it.
 */
#pragma once
// THeiltrank: a healing potion, back to full hit points.

#include "objects/uNichtLebende.h"

class THeiltrank : public TNichtLebende {
 public:
  THeiltrank(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "THeiltrank"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
