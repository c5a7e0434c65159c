#pragma once
// TStart: the start marker. The figure starts at the first object of a level
// and is put back at the last start marker when no checkpoint is active.

#include "objects/uNichtLebende.h"

class TStart : public TNichtLebende {
 public:
  TStart(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TStart"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
