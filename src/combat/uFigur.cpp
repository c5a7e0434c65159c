#include "combat/uFigur.h"

#include "objects/Bilder.h"

TFigur::TFigur(int X, int Y, int Breite, int Hoehe, double Sprunggeschwindigkeit)
    : TLebende(X, Y, Breite, Hoehe, "spieler") {
  this->Sprunggeschwindigkeit = Sprunggeschwindigkeit;
  Lebenspunkte = 2;
}

TWaffe* TFigur::FindeWaffe(const std::string& WaffenName) const {
  for (const auto& Waffe : Waffen) {
    if (Waffe->WaffenName == WaffenName) return Waffe.get();
  }
  return nullptr;
}

void TFigur::SetzeRichtung(int NeueRichtung) {
  if ((NeueRichtung != 1 && NeueRichtung != 2) || NeueRichtung == Richtung) return;
  // The facing changes only once both pictures have loaded.
  ZeigeSprite(LadeSprite(NeueRichtung == 1 ? "spieler_o" : "spieler"));
  Richtung = NeueRichtung;
  if (AktuelleWaffe != nullptr) AktuelleWaffe->Ausrichten(NeueRichtung);
}
