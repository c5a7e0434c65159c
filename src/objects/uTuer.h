#pragma once
// TTuer: a door. It opens at the first touch by a figure carrying its key
// (the key is kept) and then never blocks again; closed, it blocks like an
// obstacle.

#include "objects/uHinderniss.h"

class TTuer : public THinderniss {
 public:
  TTuer(int X, int Y, int Breite, int Hoehe, int TuerNr, int SchluesselNr,
        const std::string& BildName, const std::string& BildOffen)
      : THinderniss(X, Y, Breite, Hoehe, 0, false, BildName),
        SchluesselNr(SchluesselNr),
        BildOffen(BildOffen),
        TuerNr(TuerNr) {}
  bool Offen = false;
  int SchluesselNr = 0;
  std::string BildOffen;
  int TuerNr = 0;  // kept from the level line; nothing reads it
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TTuer"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  // Opening changes its pictures too.
  void KopiereVeraenderliches(const TNichtLebende& Quelle) override {
    const auto& Q = static_cast<const TTuer&>(Quelle);
    Nr = Q.Nr;
    Offen = Q.Offen;
    if (Bild.SharedWith(Q.Bild) && Maske.SharedWith(Q.Maske)) return;
    Bild = Q.Bild;
    Maske = Q.Maske;
    BildAktuell = Q.BildAktuell;
  }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
