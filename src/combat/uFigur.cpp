/*
 * Copies the figure together with the weapons it owns, finds a weapon by name and turns the
 * figure. AktuelleWaffe points into Waffen, so a copy has to aim it at its own weapon, not at the
 * source's.
 */
#include "combat/uFigur.h"

#include "objects/Bilder.h"
#include "shell/Welt.h"

TFigur::TFigur(int X, int Y, int Breite, int Hoehe, double Sprunggeschwindigkeit)
    : TLebende(X, Y, Breite, Hoehe, "spieler") {
  this->Sprunggeschwindigkeit = Sprunggeschwindigkeit;
  Lebenspunkte = 2;
}

TFigur::TFigur(const TFigur& Quelle) : TLebende(Quelle) { *this = Quelle; }

TFigur& TFigur::operator=(const TFigur& Quelle) {
  if (this == &Quelle) return *this;
  TLebende::operator=(Quelle);
  Schluessel = Quelle.Schluessel;
  Unverwundbar = Quelle.Unverwundbar;
  AnzLeben = Quelle.AnzLeben;
  MBAnzahl = Quelle.MBAnzahl;
  Richtung = Quelle.Richtung;
  // Surplus weapons go first; the rest are overwritten in place, so their addresses stay the same.
  if (Waffen.size() > Quelle.Waffen.size()) Waffen.resize(Quelle.Waffen.size());
  AktuelleWaffe = nullptr;
  for (std::size_t i = 0; i < Quelle.Waffen.size(); ++i) {
    if (i == Waffen.size()) {
      Waffen.push_back(std::make_unique<TWaffe>(*Quelle.Waffen[i]));
    } else {
      *Waffen[i] = *Quelle.Waffen[i];
    }
    // The position carries over: if the source holds its second weapon, the copy holds its own
    // second one.
    if (Quelle.AktuelleWaffe == Quelle.Waffen[i].get()) AktuelleWaffe = Waffen[i].get();
  }
  return *this;
}

TWaffe* TFigur::FindeWaffe(const std::string& WaffenName) const {
  for (const auto& Waffe : Waffen) {
    if (Waffe->WaffenName == WaffenName) return Waffe.get();
  }
  return nullptr;
}

void TFigur::SetzeRichtung(Welt& W, int NeueRichtung) {
  if ((NeueRichtung != 1 && NeueRichtung != 2) || NeueRichtung == Richtung) return;
  // The facing changes only once both pictures have loaded.
  ZeigeSprite(W.Aussen.Bilder(NeueRichtung == 1 ? "spieler_o" : "spieler"));
  Richtung = NeueRichtung;
  // This comes after the assignment because Ausrichten checks the facing of the figure in the
  // world and would return early on the old one.
  if (AktuelleWaffe != nullptr) AktuelleWaffe->Ausrichten(W, NeueRichtung);
}
