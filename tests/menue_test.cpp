// The menu over the frozen scene: in and out with Esc, the end banners and the
// restart after them, the buttons under the pointer, and their clicks.

#include <gtest/gtest.h>

#include "support/Mitschrift.h"
#include "support/Testspiel.h"

namespace {

constexpr std::uint32_t kBlau = 0x0000C0;     // the test folder's buttons, normal
constexpr std::uint32_t kRot = 0xC00000;      // under the pointer
constexpr std::uint32_t kGameOver = 0x400000;  // banner colours
constexpr std::uint32_t kWin = 0x004000;

const std::string kStart = "1,100,200,40,1,40,1,,,start,";

std::uint32_t Bildpunkt(const TestSpiel& Spiel, int X, int Y) {
  return Spiel.Form->Image1.picture.Pixel(X, Y);
}

}  // namespace

TEST(Menue, EscFreezesPlayAndEscResumesItWithoutReloading) {
  TestSpiel Spiel(Level({kStart, "3,600,100,20,1,20,1,5,,start,"}),
                  "100 tap esc\n1000 tap esc\n", 1400);
  std::vector<std::int64_t> Takte;
  Spiel.Form->NachSpieltakt = [&] { Takte.push_back(Spiel.App->Clock().Now()); };
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  bool MenueWarAktiv = false;
  Menue.Danach = [&] { MenueWarAktiv = MenueWarAktiv || MenueAktiv; };
  Spiel.Laufe();

  // The tick at 120 sees Esc, pauses 250 ms and hands over to the menu, whose
  // 1 ms tick runs until it sees the second Esc at 1001; after its own 250 ms
  // pause play resumes with a fresh 20 ms period.
  const std::vector<std::int64_t> Erwartet{20, 40, 60, 80, 100, 370,
                                           1271, 1291, 1311, 1331, 1351, 1371, 1391};
  EXPECT_EQ(Takte, Erwartet);
  ASSERT_FALSE(Menue.Zeiten.empty());
  EXPECT_EQ(Menue.Zeiten.front(), 370);
  EXPECT_EQ(Menue.Zeiten.back(), 1001);
  EXPECT_EQ(Menue.Zeiten.size(), 1001u - 370u + 1u);
  EXPECT_TRUE(MenueWarAktiv);

  EXPECT_FALSE(MenueAktiv);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  EXPECT_FALSE(Spiel.Form->Timer_Menue.Enabled());
  // Leaving a menu without a banner goes on with the same level.
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "midi open").size(), 1u);
  EXPECT_EQ(Objekte.size(), 2u);
}

// Walking right into a deadly block three times ends the game; a Zwirk on the
// way is picked up the first time. Esc after the banner builds the level anew.
TEST(Menue, LastLifeLostShowsGameOverAndEscStartsTheLevelAgain) {
  TestSpiel Spiel(Level({kStart, "3,160,100,20,1,20,1,5,,start,",
                         "7,220,80,40,1,80,1,,true,block,2,", "16,800,300,40,1,40,1,,,start,0,0,"}),
                  "0 down right\n2000 up right\n2500 tap esc\n", 3000);
  std::vector<Ding> AmAnfang;
  int VerlorenBeiTakt = -1;
  int Takt = 0;
  Spiel.Form->NachSpieltakt = [&] {
    ++Takt;
    if (Takt == 1) AmAnfang = Bestand();
    if (VerlorenBeiTakt < 0 && Figur->AnzLeben <= 0) VerlorenBeiTakt = Takt;
  };
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  std::uint32_t Banner = 0;
  bool ListenLeer = false;
  Menue.Danach = [&] {
    if (!NeuLaden) return;
    Banner = Bildpunkt(Spiel, 160, 20);
    ListenLeer = Objekte.empty() && GegnerListe.empty();
  };
  Spiel.Laufe();

  ASSERT_GT(VerlorenBeiTakt, 0) << "the game never ended";
  EXPECT_EQ(Banner, kGameOver);
  EXPECT_TRUE(ListenLeer);
  const auto Verloren = Eintraege(Spiel.App->Log(), "wav sounds/verloren");
  ASSERT_EQ(Verloren.size(), 1u);

  // The restart: new music and start sound after the game-over sound ...
  const auto& Log = Spiel.App->Log().Entries();
  const int Ende = Suche(Spiel.App->Log(), Verloren[0]);
  int NeueMusik = -1;
  for (int i = Ende; i < static_cast<int>(Log.size()); ++i) {
    if (Log[i].starts_with("midi open sounds/HG")) NeueMusik = i;
  }
  ASSERT_GT(NeueMusik, Ende) << "Esc after the banner did not start the level again";
  ASSERT_LT(NeueMusik + 2, static_cast<int>(Log.size()));
  EXPECT_EQ(Log[NeueMusik + 1], "midi play");
  EXPECT_TRUE(Log[NeueMusik + 2].starts_with("wav sounds/start"));
  // ... three lives, and every object back in its place, the Zwirk too.
  EXPECT_EQ(Figur->AnzLeben, 3);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
  EXPECT_EQ(Figur->MBAnzahl, 0);
  EXPECT_EQ(Figur->X, 100 - 250);
  EXPECT_EQ(Bestand(), AmAnfang);
  EXPECT_FALSE(NeuLaden);
  EXPECT_FALSE(MenueAktiv);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  EXPECT_FALSE(Spiel.Form->Timer_Menue.Enabled());
}

// The goal beside the start: after a win every menu frame pauses 300 ms, so Esc
// is only seen at the end of such a frame.
TEST(Menue, GoalShowsTheWinBannerInSlowFramesAndEscStartsTheLevelAgain) {
  TestSpiel Spiel(Level({kStart, "15,200,119,40,1,40,1,,,start,", "3,400,100,20,1,20,1,5,,start,"}),
                  "0 down right\n600 up right\n1600 tap esc\n", 2500);
  std::vector<Ding> AmAnfang;
  Spiel.Form->NachSpieltakt = [&] {
    if (AmAnfang.empty()) AmAnfang = Bestand();
  };
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  std::uint32_t Banner = 0;
  Menue.Danach = [&] {
    if (NeuLaden) Banner = Bildpunkt(Spiel, 160, 20);
  };
  Spiel.Laufe();

  ASSERT_GE(Menue.Zeiten.size(), 3u) << "the goal was never reached";
  EXPECT_EQ(Banner, kWin);
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "wav sounds/sieg").size(), 1u);
  for (std::size_t i = 1; i < Menue.Zeiten.size(); ++i) {
    EXPECT_EQ(Menue.Zeiten[i] - Menue.Zeiten[i - 1], 300) << "menu frame " << i;
  }
  // Esc at 1600 falls into a frame's pause; the frame that ends after it restarts.
  const std::int64_t Letzter = Menue.Zeiten.back();
  EXPECT_LT(Letzter, 1600);
  EXPECT_GE(Letzter + 300, 1600);
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "midi open").size(), 2u);
  EXPECT_FALSE(Gewonnen);
  EXPECT_EQ(Figur->AnzLeben, 3);
  EXPECT_EQ(Bestand(), AmAnfang);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
}

namespace {

enum class Folge { Nichts, Info, Map, Exit };

struct Klick {
  int X, Y;
  Folge Erwartet;
};

void PrintTo(const Klick& K, std::ostream* Aus) { *Aus << "(" << K.X << ", " << K.Y << ")"; }

}  // namespace

class MenueKlick : public ::testing::TestWithParam<Klick> {};

// The hit rectangles are strict: the borders belong to no button.
TEST_P(MenueKlick, HitsOnlyInsideItsRectangle) {
  const Klick K = GetParam();
  TestSpiel Spiel(Level({kStart}), "100 tap esc\n500 click " + std::to_string(K.X) + " " +
                                       std::to_string(K.Y) + "\n",
                  800);
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  Spiel.Laufe();

  const auto& Log = Spiel.App->Log();
  const bool Info = !Eintraege(Log, "message ").empty();
  const bool Karte = !Eintraege(Log, "input Case Map|").empty();
  const bool Beendet = Menue.Zeiten.back() <= 500;
  EXPECT_EQ(Info, K.Erwartet == Folge::Info);
  EXPECT_EQ(Karte, K.Erwartet == Folge::Map);
  EXPECT_EQ(Beendet, K.Erwartet == Folge::Exit);
  if (K.Erwartet == Folge::Info) {
    EXPECT_EQ(Eintraege(Log, "message ").size(), 1u) << "the first box waits for its answer";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Raender, MenueKlick,
    ::testing::Values(Klick{151, 151, Folge::Info}, Klick{349, 199, Folge::Info},
                      Klick{150, 175, Folge::Nichts}, Klick{350, 175, Folge::Nichts},
                      Klick{250, 150, Folge::Nichts}, Klick{250, 200, Folge::Nichts},
                      Klick{250, 201, Folge::Map}, Klick{349, 249, Folge::Map},
                      Klick{250, 250, Folge::Nichts}, Klick{151, 251, Folge::Exit},
                      Klick{349, 299, Folge::Exit}, Klick{250, 300, Folge::Nichts},
                      Klick{150, 275, Folge::Nichts}, Klick{350, 225, Folge::Nichts}));

TEST(Menue, ClicksDuringPlayDoNothing) {
  TestSpiel Spiel(Level({kStart}), "100 click 250 175\n200 click 250 225\n300 click 250 275\n",
                  600);
  Spiel.Laufe();
  EXPECT_TRUE(Eintraege(Spiel.App->Log(), "message ").empty());
  EXPECT_TRUE(Eintraege(Spiel.App->Log(), "input ").empty());
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  EXPECT_GE(Spiel.App->Clock().Now(), 580);
}

// Each menu frame shows the buttons as the last pointer move left them.
TEST(Menue, ButtonsLightUpUnderThePointerAndGoBlueOutsideTheMenu) {
  TestSpiel Spiel(Level({kStart}),
                  "100 tap esc\n"
                  "500 move 200 175\n"   // info
                  "600 move 200 225\n"   // map
                  "700 move 200 275\n"   // exit
                  "800 move 200 250\n"   // the border between map and exit
                  "900 move 200 175\n"   // info again, then out of the menu
                  "1000 tap esc\n"
                  "1500 move 200 175\n",  // in the info rectangle, but playing
                  1600);
  struct Stand {
    std::int64_t Zeit;
    bool Info, Karte, Ende;           // red references
    std::uint32_t PInfo, PMap, PExit;  // pixels of the frame just drawn
  };
  std::vector<Stand> Staende;
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  Menue.Danach = [&] {
    Staende.push_back({Menue.Zeiten.back(), InfoAktuell == &InfoRot, MapAktuell == &MapRot,
                       ExitAktuell == &ExitRot, Bildpunkt(Spiel, 200, 175),
                       Bildpunkt(Spiel, 200, 225), Bildpunkt(Spiel, 200, 275)});
  };
  Spiel.Laufe();

  const auto Bei = [&](std::int64_t t) {
    for (const Stand& S : Staende) {
      if (S.Zeit == t) return S;
    }
    ADD_FAILURE() << "no menu frame at " << t;
    return Stand{};
  };
  struct Fall {
    std::int64_t Zeit;
    bool Info, Karte, Ende;
  };
  for (const Fall& F : {Fall{499, false, false, false}, Fall{501, true, false, false},
                        Fall{601, false, true, false}, Fall{701, false, false, true},
                        Fall{801, false, false, false}, Fall{901, true, false, false}}) {
    const Stand S = Bei(F.Zeit);
    SCOPED_TRACE(F.Zeit);
    EXPECT_EQ(S.Info, F.Info);
    EXPECT_EQ(S.Karte, F.Karte);
    EXPECT_EQ(S.Ende, F.Ende);
    EXPECT_EQ(S.PInfo, F.Info ? kRot : kBlau);
    EXPECT_EQ(S.PMap, F.Karte ? kRot : kBlau);
    EXPECT_EQ(S.PExit, F.Ende ? kRot : kBlau);
  }
  EXPECT_FALSE(MenueAktiv);
  EXPECT_EQ(InfoAktuell, &InfoBlau);
  EXPECT_EQ(MapAktuell, &MapBlau);
  EXPECT_EQ(ExitAktuell, &ExitBlau);
}

namespace {

struct Kartenwahl {
  std::string Antwort;  // the script line that closes the map box
  std::string Datei;
  int StartX;
};

void PrintTo(const Kartenwahl& W, std::ostream* Aus) { *Aus << W.Antwort; }

}  // namespace

class MenueKarte : public ::testing::TestWithParam<Kartenwahl> {};

TEST_P(MenueKarte, TheMapBoxLoadsTheLevelNamedInIt) {
  const Kartenwahl W = GetParam();
  TestSpiel Spiel(Level({kStart}), "100 tap esc\n500 click 250 225\n600 " + W.Antwort + "\n", 800);
  Spiel.Ordner.Datei("Map101.txt", Level({"1,300,200,40,1,40,1,,,start,"}));
  Spiel.Ordner.Datei("Map1.txt", Level({"1,500,200,40,1,40,1,,,start,"}));
  Spiel.Ordner.Datei("Anders.txt", Level({"1,700,200,40,1,40,1,,,start,"}));
  Spiel.Laufe();

  EXPECT_EQ(Eintraege(Spiel.App->Log(), "input "),
            std::vector<std::string>{
                "input Case Map|Gib den Namen der Map ein, die du spielen möchtest:|Map1.txt"});
  EXPECT_EQ(MapDatei, W.Datei);
  ASSERT_NE(Figur, nullptr);
  EXPECT_EQ(Figur->X + 250, W.StartX);
  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_FALSE(MenueAktiv);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  EXPECT_FALSE(Spiel.Form->Timer_Menue.Enabled());
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "midi open").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Antworten, MenueKarte,
                         ::testing::Values(Kartenwahl{"answer", "Map101.txt", 300},
                                           Kartenwahl{"cancel", "Map1.txt", 500},
                                           Kartenwahl{"answer Anders.txt", "Anders.txt", 700}));

// A level that cannot be loaded leaves the menu with nothing to go back to:
// Esc stays in the menu, the map button still loads another level.
TEST(Menue, AMissingLevelKeepsTheMenuUntilAnotherMapLoads) {
  TestSpiel Spiel(Level({kStart}),
                  "100 tap esc\n500 click 250 225\n510 answer Fehlt.txt\n520 answer\n"
                  "700 tap esc\n900 click 250 225\n910 answer Map1.txt\n",
                  1300);
  Spiel.Ordner.Datei("Map1.txt", Level({"1,500,200,40,1,40,1,,,start,"}));
  bool NachEscImMenue = false;
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  Menue.Danach = [&] {
    if (Menue.Zeiten.back() == 800) NachEscImMenue = MenueAktiv && !Spiel.Form->timer_run.Enabled();
  };
  Spiel.Laufe();

  const auto Meldungen = Eintraege(Spiel.App->Log(), "message ");
  ASSERT_EQ(Meldungen.size(), 1u);
  EXPECT_NE(Meldungen[0].find("Fehlt.txt"), std::string::npos) << Meldungen[0];
  EXPECT_TRUE(NachEscImMenue);
  EXPECT_EQ(MapDatei, "Map1.txt");
  ASSERT_NE(Figur, nullptr);
  EXPECT_EQ(Figur->X + 250, 500);
  EXPECT_FALSE(MenueAktiv);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
}
