#pragma once
// TTeleporter: sends the figure to its partner, an earlier teleporter of the
// same number. The link goes one way; a teleporter without partner is only a
// place to arrive.

#include "objects/uNichtLebende.h"

class TTeleporter : public TNichtLebende {
 public:
  TTeleporter(int X, int Y, int Breite, int Hoehe, const std::string& BildName,
              TTeleporter* Partner, int PaarNr)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName), Partner(Partner), PaarNr(PaarNr) {}
  TTeleporter* Partner = nullptr;  // not owned
  int PaarNr = 0;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TTeleporter"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  const TTeleporter* AlsTeleporter() const override { return this; }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
