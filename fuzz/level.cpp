// The level file, read as a level start reads it (with the first ticks of play
// that follow) and as `zwirk --check` reads it, in a small game folder of tiny
// pictures. The two readings agree: the same fault in the same words, or the
// same objects, enemies and background.

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "Kleinspiel.h"
#include "Target.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Headless.h"
#include "shell/LevelFehler.h"
#include "shell/uMain.h"
#include "support/Testspiel.h"

namespace {

const std::string kDatei = "Fuzz.txt";
constexpr int kTakte = 3;

// What the level check prints for a level error.
std::string Meldung(const LevelFehler& e) {
  return kDatei + ":" + (e.Zeile() > 0 ? std::to_string(e.Zeile()) + ":" : "") + " " + e.Grund();
}

struct Levelstart {
  std::optional<std::string> Fehler;  // as the check prints it
  std::string Bestand;                // "N objects, M enemies, background W x H"
};

Levelstart Starte(const TestSpielordner& Ordner) {
  platform::HeadlessBackend Backend({}, 0);
  Backend.SetEchoMessages(false);
  // The game folder as the game and its check find it: the player's folder over it.
  platform::Application App(Backend, platform::GameFolder::Locate(Ordner.Pfad()));
  App.Rng().SetFixedSeed(1);
  SpielzustandZuruecksetzen();
  MapDatei = kDatei;
  Levelstart Ergebnis;
  TForm1 Form(App);
  try {
    Form.FormCreate();
    fuzz::Expect(LevelBereit && Map && Figur && !Objekte.empty(),
                 "a level that started is ready to play");
    Ergebnis.Bestand = std::to_string(Objekte.size()) + " objects, " +
                       std::to_string(GegnerListe.size()) + " enemies, background " +
                       std::to_string(Map->Breite) + " x " + std::to_string(Map->Hoehe);
  } catch (const LevelFehler& e) {
    fuzz::Expect(!LevelBereit && !Map && Objekte.empty() && GegnerListe.empty(),
                 "a level start that failed leaves no half-built level");
    Ergebnis.Fehler = Meldung(e);
  }
  // The first ticks of play; an error there is an error box in the game.
  try {
    for (int i = 0; i < kTakte && LevelBereit && Form.timer_run.Enabled(); ++i) {
      Form.timer_runTimer();
    }
  } catch (const platform::Error&) {
  }
  SpielzustandZuruecksetzen();
  return Ergebnis;
}

struct Pruefung {
  int Status;
  std::string ErsteZeile;
  std::string Ausgabe;
};

Pruefung Pruefe(const TestSpielordner& Ordner) {
  Optionen O;
  O.Modus = Optionen::Art::Pruefen;
  O.Ordner = Ordner.Pfad();
  O.PruefDatei = kDatei;
  std::ostringstream Ausgabe;
  struct Umleitung {
    std::streambuf* Vorher;
    ~Umleitung() { std::cout.rdbuf(Vorher); }
  } Umgeleitet{std::cout.rdbuf(Ausgabe.rdbuf())};
  const int Status = LevelPruefen(O);
  const std::string Text = Ausgabe.str();
  return {Status, Text.substr(0, Text.find('\n')), Text};
}

bool Beginnt(const std::string& Text, const std::string& Anfang) {
  return Text.compare(0, Anfang.size(), Anfang) == 0;
}

void Lauf(std::span<const std::uint8_t> Eingabe) {
  TestSpielordner& Ordner = fuzz::Kleinspiel();
  Ordner.Datei(kDatei, std::string(reinterpret_cast<const char*>(Eingabe.data()), Eingabe.size()));

  const Levelstart Start = Starte(Ordner);
  const Pruefung Check = Pruefe(Ordner);

  fuzz::Expect(Check.Status == 0 || Check.Status == 1, "the check exits with 0 or 1");
  fuzz::Expect(Beginnt(Check.ErsteZeile, kDatei + ":"), "the check's answer names the file");
  fuzz::Expect((Check.Status == 0) == Beginnt(Check.ErsteZeile, kDatei + ": ok: "),
               "the check exits with 0 exactly when it says ok");
  if (Start.Fehler) {
    fuzz::Expect(Check.ErsteZeile == *Start.Fehler,
                 "the check names the fault the level start met: '" + *Start.Fehler +
                     "', not '" + Check.ErsteZeile + "'");
  } else if (Check.Status == 0) {
    fuzz::Expect(Check.ErsteZeile == kDatei + ": ok: " + Start.Bestand,
                 "the check counts what the level start built: " + Start.Bestand + ", not '" +
                     Check.ErsteZeile + "'");
  } else {
    fuzz::Expect(Check.ErsteZeile.find(": picture for ") != std::string::npos,
                 "a level that starts fails the check only for a picture needed later, not '" +
                     Check.ErsteZeile + "'");
  }
}

const fuzz::Register kEintrag{"level", Lauf};

}  // namespace
