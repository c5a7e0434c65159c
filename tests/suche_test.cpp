// The search for a winning run: its tick against the game's own trace, copies
// of the game's state, small levels it must win, and a goal it cannot reach.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Programm.h"
#include "shell/Spieltakt.h"
#include "shell/Spur.h"
#include "solver/Loesen.h"
#include "solver/Suche.h"
#include "solver/Suchwelt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/Zuteilungen.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using platform::InputEvent;

namespace {

// Random play: keys going down, up and tapped at any millisecond, Esc never.
std::vector<InputEvent> Zufallseingaben(unsigned Saat, std::int64_t Bis) {
  std::mt19937 Zufall(Saat);
  const platform::Key Tasten[] = {platform::Key::Right, platform::Key::Right, platform::Key::Left,
                                  platform::Key::Space, platform::Key::T,     platform::Key::Up,
                                  platform::Key::Ctrl,  platform::Key::D1,    platform::Key::D2,
                                  platform::Key::D3,    platform::Key::D4};
  const InputEvent::Kind Arten[] = {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyDown,
                                    InputEvent::Kind::KeyUp, InputEvent::Kind::KeyTap};
  std::vector<InputEvent> Liste;
  for (std::int64_t t = 0; t < Bis; t += std::uniform_int_distribution<int>(0, 90)(Zufall)) {
    InputEvent E;
    E.time = t;
    E.key = Tasten[std::uniform_int_distribution<std::size_t>(0, std::size(Tasten) - 1)(Zufall)];
    E.kind = Arten[std::uniform_int_distribution<std::size_t>(0, std::size(Arten) - 1)(Zufall)];
    Liste.push_back(E);
  }
  return Liste;
}

// What of a trace line the game's state holds itself.
Json OhneFenster(Json Zeile) {
  for (const char* Name : {"t", "tick", "final", "Labels", "chMusik", "Events"}) Zeile.erase(Name);
  return Zeile;
}

std::vector<Json> Spurzeilen(const std::string& Text) {
  std::vector<Json> Zeilen;
  std::istringstream Strom(Text);
  for (std::string Zeile; std::getline(Strom, Zeile);) Zeilen.push_back(Json::parse(Zeile));
  return Zeilen;
}

}  // namespace

// Every shipped level, played with random keys: the state the search's tick
// leaves after each game tick is the state the game's trace holds then.
TEST(Suchtakt, SpieltJedenLevelWieDasSpielSelbst) {
  const platform::GameFolder Ordner(ZWIRK_GAME_DIR);
  unsigned Saat = 1;
  int Levels = 0;
  for (const auto& Eintrag : fs::directory_iterator(fs::path(ZWIRK_SOURCE_DIR) / "levels")) {
    if (Eintrag.path().extension() != ".txt" || Eintrag.path().filename() == "levels.txt") continue;
    const std::string Level = Eintrag.path().filename().string();
    SCOPED_TRACE(Level);
    ++Levels;
    const std::vector<InputEvent> Eingaben = Zufallseingaben(++Saat, 40000);

    std::ostringstream Spur;
    {
      platform::HeadlessBackend Backend(Eingaben, 40000);
      Backend.SetEchoMessages(false);
      platform::Application App(Backend, Ordner);
      App.Rng().SetFixedSeed(7);
      Spielen(App, Level, &Spur, {});
    }
    const std::vector<Json> Zeilen = Spurzeilen(Spur.str());

    Spielstand S = loeser::Levelstart(Ordner, Level, 7);
    platform::PictureStore Bilder(Ordner);
    loeser::Suchwelt Aussen(Bilder, S);
    Welt W{S, Aussen};
    std::size_t Naechstes = 0;
    int Verglichen = 0;
    for (const Json& Zeile : Zeilen) {
      if (Zeile.contains("final")) break;
      while (Naechstes < Eingaben.size() && Eingaben[Naechstes].time < S.Timer.timer_run.due) {
        S.Lauf.keys.Apply(Eingaben[Naechstes++]);
      }
      ASSERT_TRUE(Spielschritt(W)) << "tick " << Zeile["tick"];
      ASSERT_EQ(S.Lauf.now, Zeile["t"].get<std::int64_t>()) << "tick " << Zeile["tick"];
      ASSERT_EQ(Spielzustand(S), OhneFenster(Zeile)) << "tick " << Zeile["tick"];
      ++Verglichen;
      if (S.MenueAktiv) break;  // won, lost or left: the search plays no further
    }
    EXPECT_GT(Verglichen, 100);
  }
  EXPECT_GE(Levels, 3);
}

// A copy plays on as the original does, and so does a state that was given
// another's values (each object taking over what play changed where it is the
// same object, new ones made where it is not): no copy shares anything that
// play changes, and none misses a change.
TEST(Spielstand, EineKopieUndEinUeberschriebenerStandSpielenWieDasOriginal) {
  const platform::GameFolder Ordner(ZWIRK_GAME_DIR);
  platform::PictureStore Bilder(Ordner);
  Spielstand Original = loeser::Levelstart(Ordner, "Map2.txt", 1);
  loeser::Suchwelt Aussen(Bilder, Original);
  const std::vector<InputEvent> Eingaben = Zufallseingaben(99, 30000);
  std::size_t Naechstes = 0;
  const auto Spiele = [&](Spielstand& S, std::size_t& Index, int Takte) {
    Welt W{S, Aussen};
    for (int i = 0; i < Takte && !S.MenueAktiv; ++i) {
      while (Index < Eingaben.size() && Eingaben[Index].time < S.Timer.timer_run.due) {
        S.Lauf.keys.Apply(Eingaben[Index++]);
      }
      Spielschritt(W);
    }
  };
  // Another state of the level, further on: other objects in other places.
  Spielstand Ueberschrieben = Original;
  std::size_t Anderer = 0;
  Spiele(Ueberschrieben, Anderer, 700);

  Spiele(Original, Naechstes, 300);
  Spielstand Kopie = Original;
  Ueberschrieben = Original;
  std::size_t NaechstesKopie = Naechstes, NaechstesUeber = Naechstes;
  for (int i = 0; i < 400 && !Original.MenueAktiv; ++i) {
    Spiele(Original, Naechstes, 1);
    Spiele(Kopie, NaechstesKopie, 1);
    Spiele(Ueberschrieben, NaechstesUeber, 1);
    const Json Soll = Spielzustand(Original);
    ASSERT_EQ(Spielzustand(Kopie), Soll) << "tick " << i;
    ASSERT_EQ(Spielzustand(Ueberschrieben), Soll) << "tick " << i;
  }
  // Between states of one level that are alike, a copy and its way back take
  // no memory of their own.
  const GrosseZuteilungen Zuteilungen(1);
  Kopie = Original;
  Original = Kopie;
  EXPECT_EQ(Zuteilungen.Anzahl(), 0);
}

namespace {

// Level lines by type, each with the fields its type reads.
std::string Start(int X) { return "1," + std::to_string(X) + ",140,40,1,100,1,0,false,start,"; }
std::string Block(int X, int Y, int B, int H, bool Toedlich = false) {
  return "7," + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(B) + ",1," +
         std::to_string(H) + ",1,0," + (Toedlich ? "true" : "false") + ",block,0,";
}
std::string Boden(int Von, int Bis) {
  std::string Zeilen;
  for (int X = Von; X < Bis; X += 200) Zeilen += Block(X, 40, 200, 80) + "\n";
  return Zeilen;
}
std::string Ziel(int X, int Y = 160) {
  return "15," + std::to_string(X) + "," + std::to_string(Y) + ",60,1,120,1,0,false,block,";
}

std::string Levelaus(const std::string& Zeilen) {
  std::istringstream Strom(Zeilen);
  std::string Text, Zeile;
  int Anzahl = 0;
  while (std::getline(Strom, Zeile)) {
    if (Zeile.empty()) continue;
    Text += Zeile + "\n";
    ++Anzahl;
  }
  return std::to_string(Anzahl) + "\n" + Text + "hg\n";
}

struct Aufgabe {
  const char* Name;
  std::string Zeilen;
};

std::vector<Aufgabe> Aufgaben() {
  return {
      {"flat ground", Start(100) + "\n" + Boden(0, 1600) + Ziel(1400)},
      // The gap's floor is deadly: the figure must jump it.
      {"a gap over a fatal fall",
       Start(100) + "\n" + Boden(0, 600) + Block(600, 0, 200, 60, true) + "\n" +
           Boden(800, 1600) + Ziel(1400)},
      // The wall is too high for a jump from the ground, not from the step.
      {"a wall climbed by a step",
       Start(100) + "\n" + Boden(0, 1800) + Block(600, 120, 100, 80) + "\n" +
           Block(900, 240, 100, 200) + "\n" + Ziel(1500)},
      // The key lies behind the start; the door, too high to jump, before the goal.
      {"a key behind the start, the door before the goal",
       Start(600) + "\n" + Boden(0, 1800) + "11,150,100,20,1,20,1,7,false,block,\n" +
           "17,1000,260,40,1,220,1,7,false,block,0,\n" + Ziel(1500)},
      // The pit is too wide for a jump and deadly at the bottom: ride across.
      {"a moving platform over a deadly pit",
       Start(100) + "\n" + Boden(0, 600) + Block(600, 0, 800, 60, true) + "\n" +
           "2,620,60,100,1,20,1,0,false,block,0,620,1280,0,100,4,0,\n" + Boden(1400, 2200) +
           Ziel(2000)},
      // The goal stands in a room no jump gets into; a teleporter leads inside.
      {"a teleporter into a closed room",
       Start(100) + "\n" + "13,1400,160,40,1,100,1,1,false,block,\n" + Boden(0, 2000) +
           Block(1200, 640, 40, 600) + "\n" + Block(1700, 640, 40, 600) + "\n" +
           Block(1200, 680, 540, 40) + "\n" + "12,600,140,40,1,100,1,1,false,block,\n" +
           Ziel(1550)},
  };
}

class Kleinlevel {
 public:
  explicit Kleinlevel(const std::string& Text) {
    Ordner.Grundausstattung();
    Ordner.Bild("block_o", 40, 40, 0x303030);
    Ordner.Datei("Test.txt", Text);
  }
  TestSpielordner Ordner;
};

}  // namespace

// Each small level is won, and the win found holds when the game plays it.
TEST(Suche, GewinntKleineLevels) {
  for (const Aufgabe& A : Aufgaben()) {
    SCOPED_TRACE(A.Name);
    Kleinlevel L(Levelaus(A.Zeilen));
    const platform::GameFolder Ordner(L.Ordner.Pfad());
    const Spielstand Start = loeser::Levelstart(Ordner, "Test.txt", loeser::kSaat);
    platform::PictureStore Bilder(Ordner);
    loeser::Suchwelt Aussen(Bilder, Start);
    loeser::Suchgrenzen Grenzen;
    Grenzen.Frist = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const loeser::Suchergebnis E = loeser::Suche(Start, Aussen, Grenzen);
    ASSERT_TRUE(E.Gewonnen);
    const loeser::Skript S = loeser::Eingaben(Start, Aussen, E.Zuege);
    ASSERT_GT(S.Siegzeit, 0);
    EXPECT_TRUE(loeser::ImSpielGewonnen(Ordner, "Test.txt", loeser::kSaat, S.Ereignisse,
                                        S.Siegzeit));
    // Not a moment before its last move's ticks: the run is as long as it must be.
    EXPECT_FALSE(loeser::ImSpielGewonnen(Ordner, "Test.txt", loeser::kSaat, S.Ereignisse,
                                         S.Siegzeit - 1));
  }
}

// The shipped levels, enemies, shots, keys and teleporters and all: every win
// the search finds holds when the game plays it.
TEST(Suche, GewinntDieMitgeliefertenLevels) {
  const platform::GameFolder Ordner(ZWIRK_GAME_DIR);
  for (const auto& Eintrag : fs::directory_iterator(fs::path(ZWIRK_SOURCE_DIR) / "levels")) {
    if (Eintrag.path().extension() != ".txt" || Eintrag.path().filename() == "levels.txt") continue;
    const std::string Level = Eintrag.path().filename().string();
    SCOPED_TRACE(Level);
    const Spielstand Start = loeser::Levelstart(Ordner, Level, loeser::kSaat);
    platform::PictureStore Bilder(Ordner);
    loeser::Suchwelt Aussen(Bilder, Start);
    loeser::Suchgrenzen Grenzen;
    Grenzen.Frist = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    const loeser::Suchergebnis E = loeser::Suche(Start, Aussen, Grenzen);
    ASSERT_TRUE(E.Gewonnen);
    const loeser::Skript S = loeser::Eingaben(Start, Aussen, E.Zuege);
    ASSERT_GT(S.Siegzeit, 0);
    EXPECT_TRUE(
        loeser::ImSpielGewonnen(Ordner, Level, loeser::kSaat, S.Ereignisse, S.Siegzeit));
  }
}

// The command writes a run that the headless game replays to the goal; a goal
// walled in on every side ends the search at its budget with exit 1.
TEST(Loesen, SchreibtEinenLaufDerGewinntUndSagtWennKeinerDaIst) {
  Kleinlevel L(Levelaus(Aufgaben()[3].Zeilen));
  const fs::path Lauf = L.Ordner.Pfad() / "Test.run";
  const Prozessergebnis Geloest =
      Ausfuehren(ZWIRK_EXE, {"--solve", "Test.txt", "--dir", L.Ordner.Pfad().string(), "--budget",
              "60", "--out", Lauf.string()},
                 120);
  ASSERT_EQ(Geloest.Status, 0) << Geloest.Fehlerausgabe;
  const platform::InputScript Skript = platform::LoadInputScript(Lauf);
  EXPECT_EQ(Skript.level, "Test.txt");
  EXPECT_EQ(Skript.seed, loeser::kSaat);
  const Prozessergebnis Gespielt =
      Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", L.Ordner.Pfad().string(), "--input",
              Lauf.string(), "--trace", "-"});
  EXPECT_NE(Gespielt.Ausgabe.find("\"Gewonnen\":true"), std::string::npos);

  Kleinlevel Zu(Levelaus(Start(100) + "\n" + Boden(0, 1600) + Block(1200, 640, 40, 600) + "\n" +
                         Block(1700, 640, 40, 600) + "\n" + Block(1200, 680, 540, 40) + "\n" +
                         Ziel(1400)));
  const auto Anfang = std::chrono::steady_clock::now();
  const Prozessergebnis Ohne = Ausfuehren(ZWIRK_EXE, {"--solve", "Test.txt", "--dir",
                                       Zu.Ordner.Pfad().string(), "--budget", "2"});
  const double Sekunden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Anfang).count();
  EXPECT_EQ(Ohne.Status, 1);
  EXPECT_NE(Ohne.Fehlerausgabe.find("no win found in 2 s; furthest point "), std::string::npos)
      << Ohne.Fehlerausgabe;
  EXPECT_TRUE(Ohne.Ausgabe.empty());
  EXPECT_GE(Sekunden, 2.0);  // it searched its whole budget

  // A level the check rejects is refused in the check's words.
  Kleinlevel Kaputt("1\n1,100,140,40,1,100,1,0,false,fehlt,\nhg\n");
  const Prozessergebnis Abgelehnt = Ausfuehren(ZWIRK_EXE, {"--solve", "Test.txt", "--dir",
                                            Kaputt.Ordner.Pfad().string(), "--budget", "2"});
  EXPECT_EQ(Abgelehnt.Status, 2);
  EXPECT_NE(Abgelehnt.Fehlerausgabe.find("Test.txt:2: "), std::string::npos) << Abgelehnt.Fehlerausgabe;
}
