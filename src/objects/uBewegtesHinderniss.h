/*
 * Adds limits and a speed for each axis to the solid obstacle, and returns itself from
 * AlsPlattform so that a caller holding the base class can reach them. The class only stores these
 * values; none of its methods moves it.
 */
#pragma once
// TBewegtesHinderniss: a moving obstacle, which carries a figure standing on it.

#include "objects/uHinderniss.h"

class TBewegtesHinderniss : public THinderniss {
 public:
  TBewegtesHinderniss(int X, int Y, int Breite, int Hoehe, int Nr, int XMin, int XMax, int YMin,
                      int YMax, int XGeschwindigkeit, int YGeschwindigkeit, bool Toedlich,
                      const std::string& BildName)
      : THinderniss(X, Y, Breite, Hoehe, Nr, Toedlich, BildName),
        YMin(YMin),
        XMin(XMin),
        XMax(XMax),
        YMax(YMax),
        XGeschwindigkeit(XGeschwindigkeit),
        YGeschwindigkeit(YGeschwindigkeit) {}
  int YMin = 0;
  int XMin = 0;
  int XMax = 0;
  int YMax = 0;
  int XGeschwindigkeit = 0;
  int YGeschwindigkeit = 0;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TBewegtesHinderniss"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  // Replaces the version of THinderniss, which takes over only Nr, so Nr has to be copied here as
  // well. Limits, size and Toedlich are left out as equal between copies of one object.
  void KopiereVeraenderliches(const TNichtLebende& Quelle) override {
    const auto& Q = static_cast<const TBewegtesHinderniss&>(Quelle);
    X = Q.X;
    Y = Q.Y;
    XGeschwindigkeit = Q.XGeschwindigkeit;
    YGeschwindigkeit = Q.YGeschwindigkeit;
    Nr = Q.Nr;
  }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
  TBewegtesHinderniss* AlsPlattform() override { return this; }
};
