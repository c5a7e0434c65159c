// The world update, once per game tick: labels, shots and platforms, enemies,
// touches and hits, the frame, then the jump-and-fall rule and the ground.
// Every pass walks its list by index and reads the length afresh; after a
// removal it goes on with the next index, so the entry that moved into the
// freed place waits for the next update.

#include "combat/uSchuss.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uRespawn.h"
#include "objects/uStart.h"
#include "objects/uTeleporter.h"
#include "shell/Spielstand.h"
#include "shell/Spieltakt.h"
#include "shell/Welt.h"
#include "world/Abschneiden.h"
#include "world/Aktualisieren.h"

bool Ueberlappen(const TMap& A, const TMap& B) {
  return A.Links() < B.Links() + B.Breite && B.Links() < A.Links() + A.Breite &&
         A.Y - A.Hoehe < B.Y && B.Y - B.Hoehe < A.Y;
}

void EntferneObjekt(Spielstand& S, int i) {
  auto& Objekte = S.Objekte;
  const auto Index = static_cast<std::size_t>(i);
  // A figure riding a platform behind the removed entry keeps riding it.
  const bool FaehrtDahinter =
      S.PlattformNr > i && static_cast<std::size_t>(S.PlattformNr) < Objekte.size() &&
      dynamic_cast<TBewegtesHinderniss*>(Objekte[static_cast<std::size_t>(S.PlattformNr)].get());
  Objekte.erase(Objekte.begin() + i);
  for (std::size_t k = Index; k < Objekte.size(); ++k) {
    if (auto* Hinderniss = dynamic_cast<THinderniss*>(Objekte[k].get())) {
      Hinderniss->Nr = static_cast<int>(k);
    }
  }
  if (FaehrtDahinter) S.PlattformNr = S.PlattformNr - 1;
}

namespace {

void BewegePlattform(Spielstand& S, TBewegtesHinderniss& P, int Index) {
  P.X = P.X + P.XGeschwindigkeit;
  P.Y = P.Y + P.YGeschwindigkeit;
  // A platform may stand one step beyond a bound for one tick.
  if (P.X < P.XMin) P.XGeschwindigkeit = -P.XGeschwindigkeit;
  if (P.X > P.XMax) P.XGeschwindigkeit = -P.XGeschwindigkeit;
  if (P.Y < P.YMin) P.YGeschwindigkeit = -P.YGeschwindigkeit;
  if (P.Y > P.YMax) P.YGeschwindigkeit = -P.YGeschwindigkeit;
  if (Index == S.PlattformNr) {
    // The rider moves by the speed after a turn, so it turns with the platform.
    S.BodenLinks = P.X;
    S.BodenRechts = P.X + P.Breite;
    S.Bodenhoehe = P.Y + 3;
    S.Figur->Y = S.Figur->Y + P.YGeschwindigkeit;
    S.Figur->X = S.Figur->X + P.XGeschwindigkeit;
  }
}

bool BleibtNachBeruehrung(const TNichtLebende& Objekt) {
  return dynamic_cast<const TTeleporter*>(&Objekt) || dynamic_cast<const TRespawn*>(&Objekt) ||
         dynamic_cast<const THinderniss*>(&Objekt) || dynamic_cast<const TStart*>(&Objekt);
}

}  // namespace

void Aktualisieren(Welt& W) {
  Spielstand& S = W.Stand;
  auto& Objekte = S.Objekte;
  auto& GegnerListe = S.GegnerListe;
  TFigur& Figur = *S.Figur;
  W.Aussen.Beschriften(S);

  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    TNichtLebende* Objekt = Objekte[i].get();
    if (TSchuss* Schuss = Objekt->AlsSchuss()) {
      Schuss->X = Schuss->X + Abschneiden(Schuss->Geschwindigkeit);
      if (Schuss->X > Schuss->StartX + 500 || Schuss->X < Schuss->StartX - 500) {
        S.AnzSchuesse = S.AnzSchuesse - 1;
        EntferneObjekt(S, static_cast<int>(i));
      }
    } else if (TBewegtesHinderniss* Plattform = Objekt->AlsPlattform()) {
      BewegePlattform(S, *Plattform, static_cast<int>(i));
    }
  }

  S.Weltboden = -1;

  for (std::size_t i = 0; i < GegnerListe.size(); ++i) GegnerListe[i]->Bewegen(W);

  for (std::size_t i = 0; i < GegnerListe.size(); ++i) {
    if (Ueberlappen(*GegnerListe[i], Figur)) GegnerListe[i]->Angreifen(S, Figur);
  }

  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    TNichtLebende& Objekt = *Objekte[i];
    if (!Ueberlappen(Objekt, Figur)) continue;
    if (Objekt.AlsSchuss() != nullptr) S.AnzSchuesse = S.AnzSchuesse - 1;
    Objekt.Beruehrt(W, Figur);
    if (!BleibtNachBeruehrung(Objekt)) EntferneObjekt(S, static_cast<int>(i));
  }

  // Shots against enemies. With no shot counted or no enemy, no pass of this
  // loop would do anything (only a hit changes either), so it is not walked.
  const bool Treffer = S.AnzSchuesse != 0 && !GegnerListe.empty();
  for (std::size_t i = 0; Treffer && i < Objekte.size(); ++i) {
    TSchuss* Schuss = Objekte[i]->AlsSchuss();
    if (Schuss == nullptr) continue;
    for (std::size_t g = 0; g < GegnerListe.size() && S.AnzSchuesse != 0; ++g) {
      TGegner& Gegner = *GegnerListe[g];
      if (!Ueberlappen(*Schuss, Gegner)) continue;
      // A shot hits the first enemy it overlaps and no other.
      Schuss->Trifft(Gegner);
      S.AnzSchuesse = S.AnzSchuesse - 1;
      if (Gegner.Lebenspunkte < 1) {
        SpieleEffekt(W, "gegnertod", 7);
        GegnerListe.erase(GegnerListe.begin() + static_cast<std::ptrdiff_t>(g));
      }
      EntferneObjekt(S, static_cast<int>(i));
      break;
    }
  }

  // The frame shows the figure before this tick's vertical movement.
  if (Figur.Y <= Figur.Hoehe + S.Weltboden) {
    Figur.Y = Figur.Hoehe + S.Weltboden;
    W.Aussen.Zeichnen(S);
    S.Zeit = 0.0;
    Figur.Sprunggeschwindigkeit = 0.0;
  } else {
    W.Aussen.Zeichnen(S);
  }

  // Jump and fall: each tick adds v*t - 6.5*t*t to the height, in plain double
  // precision (the build forbids fused multiply-add), cut toward zero.
  Figur.Y = Abschneiden(Figur.Sprunggeschwindigkeit * S.Zeit - 6.5 * S.Zeit * S.Zeit + Figur.Y);

  // Off the surface's x range, a shared edge still counting as on it.
  if (Figur.X + 250 > S.BodenRechts || Figur.X + 250 + Figur.Breite < S.BodenLinks) {
    S.Bodenhoehe = 0;
    S.PlattformNr = 0;
  }

  if (Figur.Y < Figur.Hoehe + S.Bodenhoehe) {
    Figur.Y = Figur.Hoehe + S.Bodenhoehe;
    S.Zeit = 0.0;
    Figur.Sprunggeschwindigkeit = 0.0;
  }

  S.DeltaX = Figur.X - S.AltX;
  S.DeltaY = Figur.Y - S.AltY;
}
