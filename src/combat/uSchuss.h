#pragma once
// TSchuss: a shot in flight. It has no owner: it hurts whoever it touches,
// the figure that fired it included.

#include "objects/Bilder.h"
#include "objects/uNichtLebende.h"

class TSchuss : public TNichtLebende {
 public:
  TSchuss(int X, int Y, int Breite, int Hoehe, int Schaden, double Geschwindigkeit,
          const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName),
        Schaden(Schaden),
        StartX(X),
        Geschwindigkeit(Geschwindigkeit) {}
  int Schaden = 0;
  int StartX = 0;               // the range of 500 px counts from here
  double Geschwindigkeit = 0.0;  // px per tick, negative to the left
  // A shot whose pictures are loaded.
  TSchuss(int X, int Y, int Breite, int Hoehe, int Schaden, double Geschwindigkeit, Sprite Bilder)
      : TNichtLebende(X, Y, Breite, Hoehe, std::move(Bilder)),
        Schaden(Schaden),
        StartX(X),
        Geschwindigkeit(Geschwindigkeit) {}
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  void Trifft(TGegner& Gegner) override;
  const char* Klasse() const override { return "TSchuss"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void KopiereVeraenderliches(const TNichtLebende& Quelle) override { X = Quelle.X; }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
  TSchuss* AlsSchuss() override { return this; }
};
