#include "shell/Spur.h"

#include "combat/uSchuss.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uHandWaffe.h"
#include "objects/uMunition.h"
#include "objects/uRespawn.h"
#include "objects/uSchluessel.h"
#include "objects/uTeleporter.h"
#include "objects/uTuer.h"
#include "objects/uZwirk.h"
#include "platform/Error.h"
#include "shell/uMain.h"

using Json = nlohmann::ordered_json;

namespace {

Json Kasten(const TMap& Ding) {
  return Json{{"Klasse", Ding.Klasse()}, {"X", Ding.X},           {"Y", Ding.Y},
              {"Breite", Ding.Breite},   {"Hoehe", Ding.Hoehe},   {"Bild", Ding.BildAktuell}};
}

int IndexIn(const TTeleporter* Teleporter) {
  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    if (Objekte[i].get() == Teleporter) return static_cast<int>(i);
  }
  return -1;
}

Json Objekt(const TNichtLebende& Ding) {
  Json J = Kasten(Ding);
  if (auto* R = dynamic_cast<const TRespawn*>(&Ding)) J["Aktiviert"] = R->Aktiviert;
  if (auto* S = dynamic_cast<const TSchluessel*>(&Ding)) J["SchluesselNr"] = S->SchluesselNr;
  if (auto* Z = dynamic_cast<const TZwirk*>(&Ding)) J["Punkte"] = Z->Punkte;
  if (auto* W = dynamic_cast<const THandWaffe*>(&Ding)) {
    J["WaffenName"] = W->WaffenName;
    J["Schuesse"] = W->Schuesse;
    J["MaxSchuesse"] = W->MaxSchuesse;
    J["Schaden"] = W->Schaden;
    J["Nachladezeit"] = W->Nachladezeit;
  }
  if (auto* H = dynamic_cast<const THinderniss*>(&Ding)) {
    J["Toedlich"] = H->Toedlich;
    J["Nr"] = H->Nr;
  }
  if (auto* P = dynamic_cast<const TBewegtesHinderniss*>(&Ding)) {
    J["XMin"] = P->XMin;
    J["XMax"] = P->XMax;
    J["YMin"] = P->YMin;
    J["YMax"] = P->YMax;
    J["XGeschwindigkeit"] = P->XGeschwindigkeit;
    J["YGeschwindigkeit"] = P->YGeschwindigkeit;
  }
  if (auto* T = dynamic_cast<const TTuer*>(&Ding)) {
    J["Offen"] = T->Offen;
    J["SchluesselNr"] = T->SchluesselNr;
    J["TuerNr"] = T->TuerNr;
    J["BildOffen"] = T->BildOffen;
  }
  if (auto* T = dynamic_cast<const TTeleporter*>(&Ding)) {
    J["PaarNr"] = T->PaarNr;
    const int Partner = IndexIn(T->Partner);
    J["Partner"] = Partner >= 0 ? Json(Partner) : Json(nullptr);
  }
  if (auto* S = dynamic_cast<const TSchuss*>(&Ding)) {
    J["Schaden"] = S->Schaden;
    J["StartX"] = S->StartX;
    J["Geschwindigkeit"] = S->Geschwindigkeit;
  }
  if (auto* M = dynamic_cast<const TMunition*>(&Ding)) {
    J["Schuesse"] = M->Schuesse;
    J["WaffenName"] = M->WaffenName;
  }
  return J;
}

Json Gegner(const TGegner& G) {
  Json J = Kasten(G);
  J["Lebenspunkte"] = G.Lebenspunkte;
  J["Laufgeschwindigkeit"] = G.Laufgeschwindigkeit;
  J["Sprunggeschwindigkeit"] = G.Sprunggeschwindigkeit;
  J["Art"] = G.Art;
  J["BildName"] = G.BildName;
  J["Bereit"] = G.Bereit;
  return J;
}

Json Waffe(const TWaffe& W) {
  return Json{{"WaffenName", W.WaffenName}, {"UebrigeSchuesse", W.UebrigeSchuesse},
              {"MaxSchuesse", W.MaxSchuesse}, {"Schaden", W.Schaden},
              {"Nachladezeit", W.Nachladezeit}, {"Bereit", W.Bereit},
              {"Breite", W.Breite},         {"Hoehe", W.Hoehe},
              {"Bild", W.BildAktuell}};
}

Json FigurZustand() {
  if (Figur == nullptr) return nullptr;
  Json Waffen = Json::array();
  for (const auto& W : Figur->Waffen) Waffen.push_back(Waffe(*W));
  return Json{{"X", Figur->X},
              {"Y", Figur->Y},
              {"Breite", Figur->Breite},
              {"Hoehe", Figur->Hoehe},
              {"Lebenspunkte", Figur->Lebenspunkte},
              {"AnzLeben", Figur->AnzLeben},
              {"MBAnzahl", Figur->MBAnzahl},
              {"Richtung", Figur->Richtung},
              {"Unverwundbar", Figur->Unverwundbar},
              {"Sprunggeschwindigkeit", Figur->Sprunggeschwindigkeit},
              {"Bild", Figur->BildAktuell},
              {"Schluessel", Figur->Schluessel},
              {"AktuelleWaffe", Figur->AktuelleWaffe != nullptr
                                    ? Json(Figur->AktuelleWaffe->WaffenName)
                                    : Json(nullptr)},
              {"Waffen", Waffen}};
}

Json Timer(const platform::Timer& T) {
  return Json{{"Enabled", T.Enabled()}, {"Interval", T.Interval()}};
}

}  // namespace

Json Spielzustand(TForm1& Form) {
  Json Objektliste = Json::array();
  for (const auto& O : Objekte) Objektliste.push_back(Objekt(*O));
  Json Gegnerliste = Json::array();
  for (const auto& G : GegnerListe) Gegnerliste.push_back(Gegner(*G));
  Json Timerliste = Json::object();
  for (const platform::Timer* T : {&Form.timer_run, &Form.Timer_Menue, &Form.tmrMG,
                                   &Form.tmrLaser, &Form.tmrMini, &Form.tmrUnverwundbar,
                                   &Form.tmrGegner}) {
    Timerliste[T->Name()] = Timer(*T);
  }
  return Json{{"Figur", FigurZustand()},
              {"Zeit", Zeit},
              {"Weltboden", Weltboden},
              {"DeltaX", DeltaX},
              {"DeltaY", DeltaY},
              {"AltX", AltX},
              {"AltY", AltY},
              {"AnzSchuesse", AnzSchuesse},
              {"Bodenhoehe", Bodenhoehe},
              {"BodenLinks", BodenLinks},
              {"BodenRechts", BodenRechts},
              {"PlattformNr", PlattformNr},
              {"MenueAktiv", MenueAktiv},
              {"NeuLaden", NeuLaden},
              {"Gewonnen", Gewonnen},
              {"MapDatei", MapDatei},
              {"Zufallszahl", Zufallszahl},
              {"Objekte", Objektliste},
              {"GegnerListe", Gegnerliste},
              {"Timer", Timerliste},
              {"Labels",
               {{"lblMB", Form.lblMB.caption},
                {"lblLebenspunkte", Form.lblLebenspunkte.caption},
                {"lblAnzLeben", Form.lblAnzLeben.caption},
                {"lblWaffen", Form.lblWaffen.caption},
                {"lblAktuelleWaffe", Form.lblAktuelleWaffe.caption},
                {"lblUnverwundbar", Form.lblUnverwundbar.caption},
                {"lblUebrige", Form.lblUebrige.caption}}},
              {"chMusik", Form.chMusik.checked}};
}

void Spur::NachSpieltakt() {
  ++Spieltakte_;
  Schreibe(false);
}

void Spur::Schluss() { Schreibe(true); }

void Spur::Schreibe(bool Final) {
  Json Zeile{{"t", Form_.App.Clock().Now()}, {"tick", Spieltakte_}};
  if (Final) Zeile["final"] = true;
  Zeile.update(Spielzustand(Form_));
  Zeile["Events"] = Form_.App.Log().Take();
  Ausgabe_ << Zeile.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

SpurZiel::SpurZiel(const std::string& Name) {
  if (Name == "-") return;
  Datei_.open(Name);
  if (!Datei_) throw platform::FileError("cannot write the trace " + Name);
}
