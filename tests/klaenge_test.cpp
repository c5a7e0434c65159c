// The sound effects with their random variants, and the music check box.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "combat/uGegner.h"
#include "combat/uSchuss.h"
#include "objects/uZiel.h"
#include "support/Mitschrift.h"
#include "support/Testspiel.h"

namespace {

const std::string kStart = "1,100,200,40,1,40,1,,,start,";

// An enemy with one hit point far from the figure, and a shot standing in it.
void GegnerImSchuss() {
  auto Gegner = std::make_unique<TGegner>(600, 400, 40, 40, 0, 0, "start");
  Gegner->Lebenspunkte = 1;
  GegnerListe.push_back(std::move(Gegner));
  Objekte.push_back(std::make_unique<TSchuss>(600, 390, 56, 6, 1, 0.0, "schuss"));
  AnzSchuesse = AnzSchuesse + 1;
}

struct Klangfall {
  std::string Praefix;  // the log entry up to the variant number
  std::string Endung;
  int Varianten;
  int Ziehungen;  // enough to see every variant
  std::function<void(TestSpiel&, int)> Ausloesen;
  std::string Name;
};

void PrintTo(const Klangfall& F, std::ostream* Aus) { *Aus << F.Name; }

int Variante(const std::string& Eintrag, const Klangfall& F) {
  const std::string Zahl =
      Eintrag.substr(F.Praefix.size(), Eintrag.size() - F.Praefix.size() - F.Endung.size());
  return std::stoi(Zahl);
}

}  // namespace

class Klangvarianten : public ::testing::TestWithParam<Klangfall> {};

// Each event plays exactly one file of its stem; over many draws every variant
// from 1 to k turns up and no other.
TEST_P(Klangvarianten, EveryVariantFromOneToKAndNoOther) {
  const Klangfall F = GetParam();
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  std::set<int> Gezogen;
  for (int i = 0; i < F.Ziehungen; ++i) {
    Spiel.App->Log().Take();
    F.Ausloesen(Spiel, i);
    const auto Gespielt = Eintraege(Spiel.App->Log(), F.Praefix);
    ASSERT_EQ(Gespielt.size(), 1u) << "draw " << i;
    ASSERT_TRUE(Gespielt[0].ends_with(F.Endung)) << Gespielt[0];
    if (F.Endung == ".wav") {
      EXPECT_EQ(Eintraege(Spiel.App->Log(), "wav ").size(), 1u) << "one effect per event";
      EXPECT_EQ(Zufallszahl, Variante(Gespielt[0], F)) << "Zufallszahl holds the drawn variant";
    }
    Gezogen.insert(Variante(Gespielt[0], F));
  }
  std::set<int> Alle;
  for (int n = 1; n <= F.Varianten; ++n) Alle.insert(n);
  EXPECT_EQ(Gezogen, Alle);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Klangvarianten,
    ::testing::Values(
        Klangfall{"midi open sounds/HG", ".mid", 6, 100,
                  [](TestSpiel& S, int i) {
                    S.App->Rng().SetFixedSeed(i);
                    S.Start();
                  },
                  "MusikBeimLevelstart"},
        Klangfall{"wav sounds/start", ".wav", 8, 120,
                  [](TestSpiel& S, int i) {
                    S.App->Rng().SetFixedSeed(i);
                    S.Start();
                  },
                  "StartBeimLevelstart"},
        Klangfall{"wav sounds/verloren", ".wav", 10, 200,
                  [](TestSpiel& S, int) {
                    Figur->AnzLeben = 0;
                    S.Takt();
                  },
                  "VerlorenOhneLeben"},
        Klangfall{"wav sounds/gegnertod", ".wav", 7, 200,
                  [](TestSpiel& S, int) {
                    GegnerImSchuss();
                    S.Takt();
                    ASSERT_TRUE(GegnerListe.empty());
                  },
                  "GegnertodDurchSchuss"},
        Klangfall{"wav sounds/sieg", ".wav", 10, 200,
                  [](TestSpiel& S, int) {
                    Objekte.push_back(
                        std::make_unique<TZiel>(Figur->X + 250, Figur->Y, 40, 40, "start"));
                    S.Takt();
                  },
                  "SiegAmZiel"}),
    [](const ::testing::TestParamInfo<Klangfall>& I) { return I.param.Name; });

TEST(Klaenge, AnEnemyKilledAndTheGameLostInOneTickPlayBothInThatOrder) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  Spiel.App->Log().Take();
  GegnerImSchuss();
  Figur->AnzLeben = 0;
  Spiel.Takt();
  const auto Effekte = Eintraege(Spiel.App->Log(), "wav ");
  ASSERT_EQ(Effekte.size(), 2u);
  EXPECT_TRUE(Effekte[0].starts_with("wav sounds/gegnertod"));
  EXPECT_TRUE(Effekte[1].starts_with("wav sounds/verloren"));
}

TEST(Klaenge, TheCheckBoxStopsAndContinuesTheMusic) {
  TestSpiel Spiel(Level({kStart}), "500 music\n800 music\n", 1000);
  std::vector<bool> Angehakt;
  Spiel.Form->NachSpieltakt = [&] {
    if (Spiel.App->Clock().Now() == 600) Angehakt.push_back(Spiel.Form->chMusik.checked);
  };
  Spiel.Laufe();
  const auto Midi = Eintraege(Spiel.App->Log(), "midi ");
  ASSERT_EQ(Midi.size(), 4u);
  EXPECT_TRUE(Midi[0].starts_with("midi open sounds/HG"));
  EXPECT_EQ(Midi[1], "midi play");
  EXPECT_EQ(Midi[2], "midi stop");
  EXPECT_EQ(Midi[3], "midi play");
  EXPECT_EQ(Angehakt, std::vector<bool>{false});
  EXPECT_TRUE(Spiel.Form->chMusik.checked);
}

// The map button starts a level while the box is unticked: the new piece is
// opened, not played, until the box is ticked.
TEST(Klaenge, ALevelStartedUntickedOpensANewPieceWithoutPlayingIt) {
  TestSpiel Spiel(Level({kStart}),
                  "300 music\n400 tap esc\n1000 click 250 225\n1000 answer Test.txt\n1500 music\n",
                  1600);
  Spiel.Laufe();
  const auto Midi = Eintraege(Spiel.App->Log(), "midi ");
  ASSERT_EQ(Midi.size(), 5u);
  EXPECT_TRUE(Midi[0].starts_with("midi open sounds/HG"));
  EXPECT_EQ(Midi[1], "midi play");
  EXPECT_EQ(Midi[2], "midi stop");
  EXPECT_TRUE(Midi[3].starts_with("midi open sounds/HG"));
  EXPECT_EQ(Midi[4], "midi play");
  // The second start sound comes with the second piece; the play only after it.
  const auto& Log = Spiel.App->Log();
  const int Oeffnen = Suche(Log, Midi[3], Suche(Log, "midi stop"));
  const int Startklang = Suche(Log, Eintraege(Log, "wav sounds/start")[1], Oeffnen);
  EXPECT_LT(Oeffnen, Startklang);
  EXPECT_LT(Startklang, Suche(Log, "midi play", Oeffnen));
}

// Without a piece (its file is missing) the level still plays; the box then
// reports that the player has nothing open, and play goes on.
TEST(Klaenge, WithoutAPieceTheCheckBoxReportsItAndPlayGoesOn) {
  TestSpiel Spiel(Level({kStart}), "500 music\n600 answer\n", 1000);
  for (int n = 1; n <= 6; ++n) Spiel.Ordner.Entferne("sounds/HG" + std::to_string(n) + ".mid");
  Spiel.Laufe();
  EXPECT_TRUE(Eintraege(Spiel.App->Log(), "midi play").empty());
  const auto Meldungen = Eintraege(Spiel.App->Log(), "message ");
  ASSERT_EQ(Meldungen.size(), 1u);
  EXPECT_NE(Meldungen[0].find("no piece open"), std::string::npos) << Meldungen[0];
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  EXPECT_TRUE(LevelBereit);
  ASSERT_NE(Figur, nullptr);
  EXPECT_EQ(Figur->Y, 119);
}
