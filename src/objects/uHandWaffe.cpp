#include "objects/uHandWaffe.h"

#include <memory>

#include "combat/uFigur.h"
#include "shell/Welt.h"

void THandWaffe::Beruehrt(Welt& W, TFigur& Figur) {
  if (TWaffe* Waffe = Figur.FindeWaffe(WaffenName)) {
    // A kind already carried only gains shots; the hand stays as it is.
    Waffe->UebrigeSchuesse = Waffe->UebrigeSchuesse + Schuesse;
    if (Waffe->UebrigeSchuesse > Waffe->MaxSchuesse) Waffe->UebrigeSchuesse = Waffe->MaxSchuesse;
  } else {
    // A new kind goes straight into the hand, drawn at the size of the pickup.
    auto Neue = std::make_unique<TWaffe>(Breite, Hoehe, MaxSchuesse, Schaden, Schuesse,
                                         Nachladezeit, W.Aussen.Bilder(WaffenName), WaffenName);
    Figur.AktuelleWaffe = Neue.get();
    Figur.Waffen.push_back(std::move(Neue));
  }
  if (Figur.AktuelleWaffe != nullptr) Figur.AktuelleWaffe->Ausrichten(W, Figur.Richtung);
}
