// The campaign while the game plays (headless, with the window's campaign
// hooked on): the chooser's choice, the next level after a win and "again"
// are recorded as ordinary input and replay to the same trace without it;
// a win enters the progress.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kampagne/Kampagnenfenster.h"
#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/RecordingWriter.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Programm.h"
#include "shell/uMain.h"
#include "support/Dateiinhalt.h"
#include "support/Kampagnenlevel.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using Json = nlohmann::json;

struct Ergebnis {
  std::string Spur;
  std::string Aufnahme;  // every input event the game applied, as a recording holds it
  std::string Level;     // the level played last
  std::string Uhr, Hinweis;
};

// Map101 headless from time 0 with seed 1; with `Spieler` the window's campaign
// (its progress in that folder) is hooked onto the form.
Ergebnis Spiele(const std::vector<InputEvent>& Ereignisse, std::int64_t Bis,
                const std::optional<fs::path>& Spieler) {
  const platform::GameFolder Ordner(ZWIRK_GAME_DIR, Spieler);
  platform::HeadlessBackend Backend(Ereignisse, Bis);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, Ordner);
  App.Rng().SetFixedSeed(1);
  Ergebnis E;
  std::ostringstream Aufnahme;
  platform::RecordingWriter Schreiber(Aufnahme);
  std::optional<kampagne::Kampagnenfenster> Fenster;
  App.SetEventObserver([&](const InputEvent& Ereignis) {
    Schreiber.Add(Ereignis, App.Clock().Queue().NextTime());
    if (Fenster) Fenster->Ereignis(Ereignis);
  });
  std::optional<kampagne::Kampagnenlauf> Lauf;
  if (Spieler) {
    Lauf.emplace(Ordner, kampagne::LiesLevelliste(Ordner, Spieler, std::cerr),
                 kampagne::Fortschritt::Laden(*Spieler / "progress.ini", std::cerr), std::cerr);
  }
  std::ostringstream Spur;
  Spielen(
      App, "Map101.txt", &Spur,
      [&](TForm1&) {
        E.Level = MapDatei;
        if (Fenster) E.Uhr = Fenster->Uhr(), E.Hinweis = Fenster->Hinweis();
        Fenster.reset();
      },
      [&](TForm1& Form) {
        if (!Lauf) return;
        Fenster.emplace(Form, *Lauf, kampagne::Kampagnenfenster::Anzeige{true, true});
        Fenster->Aufnahme("Map101.txt", 1);
      });
  Schreiber.Finish();
  E.Spur = Spur.str();
  E.Aufnahme = Aufnahme.str();
  return E;
}

std::vector<InputEvent> Skript(const std::string& Text) {
  return platform::ParseInputScript(Text, "test").events;
}

// The recorded winning run of Map101, and the tick and time at which it wins.
struct Siegeslauf {
  std::string Text;
  std::int64_t Zeit = 0;
  int Tick = 0;
};
Siegeslauf Map101Sieg() {
  Siegeslauf S;
  S.Text = Dateiinhalt(fs::path(ZWIRK_SOURCE_DIR) / "levels" / "Map101.run");
  std::istringstream Spur(Spiele(Skript(S.Text), 60000, std::nullopt).Spur);
  for (std::string Zeile; std::getline(Spur, Zeile);) {
    const Json J = Json::parse(Zeile);
    if (J.value("Gewonnen", false)) {
      S.Zeit = J["t"];
      S.Tick = J["tick"];
      break;
    }
  }
  return S;
}

TEST(KampagneImSpiel, NachDemSiegGehtEsWeiterOderNochEinmalUndDieAufnahmeSpieltGleich) {
  const Siegeslauf Sieg = Map101Sieg();
  ASSERT_GT(Sieg.Zeit, 0) << "the recorded run of Map101 wins";
  struct Fall {
    std::string Taste;  // on the win banner
    std::string Level;  // played then
  };
  const std::string Naechster = Kampagnenlevel(1);  // the campaign's level after Map101
  ASSERT_FALSE(Naechster.empty());
  for (const Fall& F : {Fall{"pad tap a", Naechster}, Fall{"pad tap start", "Map101.txt"}}) {
    SCOPED_TRACE(F.Taste);
    TestSpielordner Spieler;
    const std::int64_t Danach = Sieg.Zeit + 2000;
    const std::string Text = Sieg.Text + std::to_string(Danach) + " " + F.Taste + "\n" +
                             std::to_string(Danach + 1000) + " down right\n";
    const Ergebnis Gespielt = Spiele(Skript(Text), Danach + 3000, Spieler.Pfad());
    EXPECT_EQ(Gespielt.Level, F.Level);
    EXPECT_EQ(Gespielt.Uhr.substr(0, 5), "Zeit ");
    // Its recording, replayed without the campaign, plays the same.
    const Ergebnis Wieder = Spiele(Skript(Gespielt.Aufnahme), Danach + 3000, std::nullopt);
    EXPECT_EQ(Wieder.Spur, Gespielt.Spur);
    EXPECT_EQ(Wieder.Level, F.Level);
    if (F.Level == Naechster) {
      EXPECT_NE(Gespielt.Aufnahme.find("click 250 225\n" + std::to_string(Danach) + " answer " +
                                       Naechster + "\n"),
                std::string::npos)
          << Gespielt.Aufnahme;
    }
    // The win is in the progress: the ticks from the level start to the goal.
    const std::string Stand = Dateiinhalt(Spieler.Pfad() / "progress.ini");
    EXPECT_NE(Stand.find("[Map101.txt]\n"), std::string::npos) << Stand;
    EXPECT_NE(Stand.find("best_ticks = " + std::to_string(Sieg.Tick) + "\n"), std::string::npos)
        << Stand;
    EXPECT_NE(Stand.find("[campaign]\nfurthest = " + Naechster + "\n"), std::string::npos)
        << Stand;
  }
}

TEST(KampagneImSpiel, DieWahlImWaehlerSpieltWieDerGetippteName) {
  // Esc opens the menu, the map button the chooser; the pad moves down one
  // level and chooses it.
  const std::string Weg = "500 tap esc\n1000 click 250 225\n";
  TestSpielordner Spieler;
  const Ergebnis Gewaehlt =
      Spiele(Skript(Weg + "1100 pad tap dpdown\n1200 pad tap a\n"), 3000, Spieler.Pfad());
  const std::string Zweiter = Kampagnenlevel(1);
  const Ergebnis Getippt =
      Spiele(Skript(Weg + "1200 answer " + Zweiter + "\n"), 3000, std::nullopt);
  EXPECT_EQ(Gewaehlt.Level, Zweiter);
  EXPECT_EQ(Gewaehlt.Spur, Getippt.Spur);
  EXPECT_NE(Gewaehlt.Aufnahme.find("1200 answer " + Zweiter + "\n"), std::string::npos)
      << Gewaehlt.Aufnahme;
}

TEST(KampagneImSpiel, DerBestlaufHaeltDenGeistUndWirdNurVonEinemSchnellerenErsetzt) {
  const Siegeslauf Sieg = Map101Sieg();
  TestSpielordner Spieler;
  const fs::path Datei = Spieler.Pfad() / "runs" / "Map101.best.run";
  const Ergebnis Erster = Spiele(Skript(Sieg.Text), Sieg.Zeit + 1000, Spieler.Pfad());
  const std::string Lauf = Dateiinhalt(Datei);
  const auto Best = kampagne::LiesBestlauf(Lauf);
  ASSERT_TRUE(Best) << Lauf;
  EXPECT_EQ(Best->Hash, kampagne::Levelhash(Dateiinhalt(fs::path(ZWIRK_GAME_DIR) / "Map101.txt")));
  // The ghost stands where the trace puts the figure, tick by tick.
  std::vector<kampagne::Spurpunkt> Figur;
  std::istringstream Spur(Erster.Spur);
  for (std::string Zeile; std::getline(Spur, Zeile);) {
    const Json J = Json::parse(Zeile);
    if (J.contains("final") || static_cast<int>(J["tick"]) > Sieg.Tick) break;
    Figur.push_back({J["Figur"]["X"], J["Figur"]["Y"], J["Figur"]["Richtung"]});
  }
  ASSERT_EQ(Best->Geist.size(), Figur.size() + 1);  // and the level start before the first tick
  EXPECT_TRUE(std::equal(Figur.begin(), Figur.end(), Best->Geist.begin() + 1));
  // The best run replays as a recorded run: to the same win at the same tick.
  const platform::InputScript Wieder = platform::ParseInputScript(Lauf, "best run");
  EXPECT_EQ(Wieder.level, "Map101.txt");
  EXPECT_EQ(Wieder.seed, 1);
  EXPECT_EQ(Spiele(Wieder.events, Sieg.Zeit + 1000, std::nullopt).Spur, Erster.Spur);

  // As fast as the best: the best run stays. Faster than the best: it goes.
  const std::string Markiert = Lauf + "# kept\n";
  {
    std::ofstream(Datei, std::ios::binary) << Markiert;
  }
  Spiele(Skript(Sieg.Text), Sieg.Zeit + 1000, Spieler.Pfad());
  EXPECT_EQ(Dateiinhalt(Datei), Markiert);
  std::string Stand = Dateiinhalt(Spieler.Pfad() / "progress.ini");
  const std::string Alt = "best_ticks = " + std::to_string(Sieg.Tick) + "\n";
  ASSERT_NE(Stand.find(Alt), std::string::npos);
  Stand.replace(Stand.find(Alt), Alt.size(), "best_ticks = 99999\n");
  {
    std::ofstream(Spieler.Pfad() / "progress.ini", std::ios::binary) << Stand;
  }
  Spiele(Skript(Sieg.Text), Sieg.Zeit + 1000, Spieler.Pfad());
  EXPECT_EQ(Dateiinhalt(Datei), Lauf);
}

}  // namespace
