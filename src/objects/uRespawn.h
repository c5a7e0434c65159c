#pragma once
// TRespawn: a checkpoint. Once touched it is where a lost life puts the figure
// back (the last active one in the level's order, not the latest touched).

#include "objects/uNichtLebende.h"

class TRespawn : public TNichtLebende {
 public:
  TRespawn(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  bool Aktiviert = false;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TRespawn"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void KopiereVeraenderliches(const TNichtLebende& Quelle) override {
    Aktiviert = static_cast<const TRespawn&>(Quelle).Aktiviert;
  }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
