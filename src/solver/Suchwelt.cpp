/*
 * Gives a search its pictures, its clock pauses and its starting state. The constructor and Bilder
 * both go through Lade, which asks the picture store only for names its table lacks, so states
 * played later share what is already loaded. Levelstart needs no Suchwelt; its result can be
 * passed to the constructor.
 */
#include "solver/Suchwelt.h"

#include "combat/uGegner.h"
#include "objects/uHandWaffe.h"
#include "objects/uTuer.h"
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/uMain.h"

namespace loeser {

Suchwelt::Suchwelt(platform::PictureStore& Bilder, const Spielstand& S) : Speicher_(Bilder) {
  // The figure facing either way, every weapon in hand and its shots, open
  // doors, shooters turned and their shots.
  for (const char* Name : {"spieler", "spieler_o", "mg", "mg_o", "laser", "laser_o", "mini",
                           "mini_o", "schuss", "strahl", "heiltrank"}) {
    Lade(Name);
  }
  for (const auto& Objekt : S.Objekte) {
    if (const auto* Tuer = dynamic_cast<const TTuer*>(Objekt.get())) Lade(Tuer->BildOffen);
    if (const auto* Waffe = dynamic_cast<const THandWaffe*>(Objekt.get())) {
      Lade(Waffe->WaffenName);
      Lade(Waffe->WaffenName + "_o");
    }
  }
  for (const auto& Gegner : S.GegnerListe) {
    Lade(Gegner->BildName);
    Lade(Gegner->BildName + "_o");
  }
}

const Suchwelt::Eintrag& Suchwelt::Lade(const std::string& BildName) {
  if (const auto Gefunden = Geladen_.find(BildName); Gefunden != Geladen_.end()) {
    return Gefunden->second;
  }
  Eintrag Neu;
  // A platform::Error is kept in the entry, so a missing picture does not stop the constructor; it
  // surfaces only when Bilder is asked for that name.
  try {
    Neu.Bilder = LadeSprite(Speicher_, BildName);
  } catch (const platform::Error& e) {
    Neu.Fehler = e.what();
  }
  // References to map elements survive rehashing, so the returned entry stays valid while further
  // names are added.
  return Geladen_.emplace(BildName, std::move(Neu)).first->second;
}

Sprite Suchwelt::Bilder(const std::string& BildName) {
  const Eintrag& E = Lade(BildName);
  if (!E.Bilder) throw platform::Error(E.Fehler);
  return *E.Bilder;
}

void Suchwelt::Pause(Spielstand& S, int Ms) {
  // Zero or negative pauses leave the clock alone, so it never runs backwards.
  if (Ms > 0) S.Lauf.now += Ms;
}

Spielstand Levelstart(const platform::GameFolder& Ordner, const std::string& Datei,
                      std::int64_t Saat) {
  platform::HeadlessBackend Backend({}, 0);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, Ordner);
  // Seeded before FormCreate, so any number drawn while the level is built already follows Saat.
  App.Rng().SetFixedSeed(Saat);
  Spielstand S;
  S.MapDatei = Datei;
  {
    TForm1 Form(App, S);
    Form.FormCreate();
  }
  return S;
}

}  // namespace loeser
