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
#include "shell/uMain.h"
#include "world/Abschneiden.h"

bool Ueberlappen(const TMap& A, const TMap& B) {
  return A.Links() < B.Links() + B.Breite && B.Links() < A.Links() + A.Breite &&
         A.Y - A.Hoehe < B.Y && B.Y - B.Hoehe < A.Y;
}

void TForm1::EntferneObjekt(int i) {
  const auto Index = static_cast<std::size_t>(i);
  // A figure riding a platform behind the removed entry keeps riding it.
  const bool FaehrtDahinter =
      PlattformNr > i && static_cast<std::size_t>(PlattformNr) < Objekte.size() &&
      dynamic_cast<TBewegtesHinderniss*>(Objekte[static_cast<std::size_t>(PlattformNr)].get());
  Objekte.erase(Objekte.begin() + i);
  for (std::size_t k = Index; k < Objekte.size(); ++k) {
    if (auto* Hinderniss = dynamic_cast<THinderniss*>(Objekte[k].get())) {
      Hinderniss->Nr = static_cast<int>(k);
    }
  }
  if (FaehrtDahinter) PlattformNr = PlattformNr - 1;
}

namespace {

void BeschrifteLabels(TForm1& Form) {
  Form.lblMB.caption = std::to_string(Figur->MBAnzahl);
  Form.lblLebenspunkte.caption = std::to_string(Figur->Lebenspunkte);
  Form.lblAnzLeben.caption = std::to_string(Figur->AnzLeben);
  // "Waffen" shows every shot in flight, enemies' included, once a weapon is carried.
  Form.lblWaffen.caption = Figur->Waffen.empty() ? "" : std::to_string(AnzSchuesse);
  if (Figur->AktuelleWaffe != nullptr) {
    Form.lblAktuelleWaffe.caption = Figur->AktuelleWaffe->WaffenName;
    Form.lblUebrige.caption = std::to_string(Figur->AktuelleWaffe->UebrigeSchuesse);
  }
  Form.lblUnverwundbar.caption = Figur->Unverwundbar ? "True" : "False";
}

void BewegePlattform(TBewegtesHinderniss& P, int Index) {
  P.X = P.X + P.XGeschwindigkeit;
  P.Y = P.Y + P.YGeschwindigkeit;
  // A platform may stand one step beyond a bound for one tick.
  if (P.X < P.XMin) P.XGeschwindigkeit = -P.XGeschwindigkeit;
  if (P.X > P.XMax) P.XGeschwindigkeit = -P.XGeschwindigkeit;
  if (P.Y < P.YMin) P.YGeschwindigkeit = -P.YGeschwindigkeit;
  if (P.Y > P.YMax) P.YGeschwindigkeit = -P.YGeschwindigkeit;
  if (Index == PlattformNr) {
    // The rider moves by the speed after a turn, so it turns with the platform.
    BodenLinks = P.X;
    BodenRechts = P.X + P.Breite;
    Bodenhoehe = P.Y + 3;
    Figur->Y = Figur->Y + P.YGeschwindigkeit;
    Figur->X = Figur->X + P.XGeschwindigkeit;
  }
}

bool BleibtNachBeruehrung(const TNichtLebende& Objekt) {
  return dynamic_cast<const TTeleporter*>(&Objekt) || dynamic_cast<const TRespawn*>(&Objekt) ||
         dynamic_cast<const THinderniss*>(&Objekt) || dynamic_cast<const TStart*>(&Objekt);
}

}  // namespace

void TForm1::Aktualisieren() {
  BeschrifteLabels(*this);

  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    TNichtLebende* Objekt = Objekte[i].get();
    if (TSchuss* Schuss = Objekt->AlsSchuss()) {
      Schuss->X = Schuss->X + Abschneiden(Schuss->Geschwindigkeit);
      if (Schuss->X > Schuss->StartX + 500 || Schuss->X < Schuss->StartX - 500) {
        AnzSchuesse = AnzSchuesse - 1;
        EntferneObjekt(static_cast<int>(i));
      }
    } else if (TBewegtesHinderniss* Plattform = Objekt->AlsPlattform()) {
      BewegePlattform(*Plattform, static_cast<int>(i));
    }
  }

  Weltboden = -1;

  for (std::size_t i = 0; i < GegnerListe.size(); ++i) GegnerListe[i]->Bewegen();

  for (std::size_t i = 0; i < GegnerListe.size(); ++i) {
    if (Ueberlappen(*GegnerListe[i], *Figur)) GegnerListe[i]->Angreifen(*Figur);
  }

  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    TNichtLebende& Objekt = *Objekte[i];
    if (!Ueberlappen(Objekt, *Figur)) continue;
    if (Objekt.AlsSchuss() != nullptr) AnzSchuesse = AnzSchuesse - 1;
    Objekt.Beruehrt(*Figur);
    if (!BleibtNachBeruehrung(Objekt)) EntferneObjekt(static_cast<int>(i));
  }

  // Shots against enemies. With no shot counted or no enemy, no pass of this
  // loop would do anything (only a hit changes either), so it is not walked.
  const bool Treffer = AnzSchuesse != 0 && !GegnerListe.empty();
  for (std::size_t i = 0; Treffer && i < Objekte.size(); ++i) {
    TSchuss* Schuss = Objekte[i]->AlsSchuss();
    if (Schuss == nullptr) continue;
    for (std::size_t g = 0; g < GegnerListe.size() && AnzSchuesse != 0; ++g) {
      TGegner& Gegner = *GegnerListe[g];
      if (!Ueberlappen(*Schuss, Gegner)) continue;
      // A shot hits the first enemy it overlaps and no other.
      Schuss->Trifft(Gegner);
      AnzSchuesse = AnzSchuesse - 1;
      if (Gegner.Lebenspunkte < 1) {
        SpieleEffekt("gegnertod", 7);
        GegnerListe.erase(GegnerListe.begin() + static_cast<std::ptrdiff_t>(g));
      }
      EntferneObjekt(static_cast<int>(i));
      break;
    }
  }

  // The frame shows the figure before this tick's vertical movement.
  if (Figur->Y <= Figur->Hoehe + Weltboden) {
    Figur->Y = Figur->Hoehe + Weltboden;
    ZeichneSpiel();
    Zeit = 0.0;
    Figur->Sprunggeschwindigkeit = 0.0;
  } else {
    ZeichneSpiel();
  }

  // Jump and fall: each tick adds v*t - 6.5*t*t to the height, in plain double
  // precision (the build forbids fused multiply-add), cut toward zero.
  Figur->Y = Abschneiden(Figur->Sprunggeschwindigkeit * Zeit - 6.5 * Zeit * Zeit + Figur->Y);

  // Off the surface's x range, a shared edge still counting as on it.
  if (Figur->X + 250 > BodenRechts || Figur->X + 250 + Figur->Breite < BodenLinks) {
    Bodenhoehe = 0;
    PlattformNr = 0;
  }

  if (Figur->Y < Figur->Hoehe + Bodenhoehe) {
    Figur->Y = Figur->Hoehe + Bodenhoehe;
    Zeit = 0.0;
    Figur->Sprunggeschwindigkeit = 0.0;
  }

  DeltaX = Figur->X - AltX;
  DeltaY = Figur->Y - AltY;
}
