// The info button's sequence of boxes: the seven messages, the two numbers,
// the counting loops with their pauses, and what a wrong number does.

#include <gtest/gtest.h>

#include "support/Mitschrift.h"
#include "support/Testspiel.h"

namespace {

const std::string kLevel = Level({"1,100,200,40,1,40,1,,,start,"});
// Esc opens the menu at 120; the info button is clicked at 500.
const std::string kInsMenue = "100 tap esc\n500 click 200 175\n";

std::string Antworten(int Anzahl, int Zeit) {
  std::string Skript;
  for (int i = 0; i < Anzahl; ++i) Skript += std::to_string(Zeit) + " answer\n";
  return Skript;
}

// An answer for each counting message at the time its box opens: the first at
// 600, each further one a pause later.
std::string Zaehlantworten(int Anzahl, int Pause) {
  std::string Skript;
  for (int k = 0; k < Anzahl; ++k) Skript += std::to_string(600 + k * Pause) + " answer\n";
  return Skript;
}

std::string Hoch(int n, const std::string& A) {
  return "message " + std::to_string(n) + " von " + A +
         ": Freuste dich?? Ehre den Quabbel und den ZWIRK!";
}

std::string Runter(int n, const std::string& A) {
  return "message " + std::to_string(n) + " von " + A +
         ": und alles wieder rückwärts?? Ehre den Quabbel und den ZWIRK!";
}

const std::string kSchleife = "message Du wirst jetz in eine For-Schleife geleitet...";

// The boxes after the seven messages, as the log shows them.
std::vector<std::string> NachDenMeldungen(const platform::EventLog& Log) {
  const auto& Alle = Log.Entries();
  std::vector<std::string> Rest;
  int Meldungen = 0;
  for (const std::string& E : Alle) {
    const bool Box = E.starts_with("message ") || E.starts_with("input ");
    if (!Box) continue;
    if (++Meldungen > 7) Rest.push_back(E);
  }
  return Rest;
}

}  // namespace

TEST(Info, SevenMessagesInTheirOrderThenTheTwoNumbers) {
  TestSpiel Spiel(kLevel, kInsMenue + Antworten(7, 600) + "600 answer 0\n600 cancel\n" +
                              Antworten(1, 600),
                  800);
  Spiel.Laufe();
  const auto Meldungen = Eintraege(Spiel.App->Log(), "message ");
  ASSERT_EQ(Meldungen.size(), 8u);
  EXPECT_NE(Meldungen[0].find("Zwirk"), std::string::npos) << "a credit to the game's makers";
  EXPECT_NE(Meldungen[1].find("Maps"), std::string::npos) << "a thanks to the level makers";
  EXPECT_EQ(Meldungen[2], "message Schon den Lizensvertrag gelesen???");
  EXPECT_EQ(Meldungen[3], "message Wirklich?????");
  EXPECT_NE(Meldungen[4].find("README"), std::string::npos) << "where the updates are";
  EXPECT_EQ(Meldungen[5], "message für neue Maps auch!");
  EXPECT_EQ(Meldungen[6], "message und ansonsten natürlich auch!");
  EXPECT_EQ(Meldungen[7], kSchleife);
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "input "),
            (std::vector<std::string>{"input Zahl|Gib mal ne Zahl ein|20",
                                      "input Zahl2|Multipliziere diese Zahl mit 100=|0"}));
  // After the sequence the menu stays open.
  EXPECT_TRUE(MenueAktiv);
  EXPECT_TRUE(Spiel.Form->Timer_Menue.Enabled());
}

namespace {

struct Zahlen {
  std::string A, B;                   // script lines closing the two input boxes
  std::string Vorgabe;                // the second box's default
  std::vector<std::string> Danach;    // boxes after the "For-Schleife" message
  int Pause;                          // ms after each counting message, 0 for none
  std::string Name;
};

void PrintTo(const Zahlen& Z, std::ostream* Aus) { *Aus << Z.Name; }

std::vector<std::string> Zaehlen(const std::string& A, int Bis) {
  std::vector<std::string> M;
  for (int n = 1; n <= Bis; ++n) M.push_back(Hoch(n, A));
  for (int n = Bis - 1; n >= 1; --n) M.push_back(Runter(n, A));
  return M;
}

}  // namespace

class InfoZahlen : public ::testing::TestWithParam<Zahlen> {};

// The boxes up to the first counting message are answered at 600, each further
// one when it opens: an answer waiting in the queue would close a box before
// any timer due later runs. The pauses hold the menu tick, which therefore runs
// only after each pause.
TEST_P(InfoZahlen, CountUpAndDownWithThePauseBetween) {
  const Zahlen Z = GetParam();
  std::string Skript = kInsMenue + Antworten(7, 600) + "600 " + Z.A + "\n600 " + Z.B + "\n";
  int Gezaehlt = 0;
  // A wrong A ends the sequence before the second box: the B line answers its error.
  for (const std::string& E : Z.Danach) {
    if (Z.Vorgabe.empty()) break;
    Skript += std::to_string(600 + Gezaehlt * Z.Pause) + " answer\n";
    if (E.find(" von ") != std::string::npos) ++Gezaehlt;
  }
  TestSpiel Spiel(kLevel, Skript, 1000);
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  Spiel.Laufe();

  std::vector<std::string> Erwartet{"input Zahl|Gib mal ne Zahl ein|20"};
  if (!Z.Vorgabe.empty()) {
    Erwartet.push_back("input Zahl2|Multipliziere diese Zahl mit 100=|" + Z.Vorgabe);
  }
  Erwartet.insert(Erwartet.end(), Z.Danach.begin(), Z.Danach.end());
  EXPECT_EQ(NachDenMeldungen(Spiel.App->Log()), Erwartet);

  std::vector<std::int64_t> Takte;
  for (std::int64_t t : Menue.Zeiten) {
    if (t > 600 && t <= 600 + Gezaehlt * Z.Pause + 1) Takte.push_back(t);
  }
  std::vector<std::int64_t> Soll;
  for (int k = 1; k <= Gezaehlt && Z.Pause > 0; ++k) Soll.push_back(600 + k * Z.Pause);
  Soll.push_back(Soll.empty() ? 601 : Soll.back() + 1);
  EXPECT_EQ(Takte, Soll);
  EXPECT_TRUE(MenueAktiv);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, InfoZahlen,
    ::testing::Values(
        Zahlen{"answer 1", "cancel", "100", {kSchleife, Hoch(1, "1")}, 100, "EinsZaehltNurHoch"},
        Zahlen{"answer 3", "answer 40", "300", [] {
                 auto M = Zaehlen("3", 3);
                 M.insert(M.begin(), kSchleife);
                 return M;
               }(), 40, "DreiHochUndZweiRunter"},
        Zahlen{"answer +2", "answer 25", "200", {kSchleife, Hoch(1, "+2"), Hoch(2, "+2"), Runter(1, "+2")},
               25, "AWieGetipptImText"},
        Zahlen{"answer 0", "answer keine Zahl", "0", {kSchleife}, 0, "NullZaehltNichtUndLiestBNie"},
        Zahlen{"answer -2", "answer x", "-200", {kSchleife}, 0, "NegativZaehltNicht"},
        Zahlen{"answer 2", "answer -500", "200", {kSchleife, Hoch(1, "2"), Hoch(2, "2"), Runter(1, "2")},
               0, "NegativePausePausiertNicht"},
        Zahlen{"answer zwanzig", "answer", "",
               {"message 'zwanzig' is not a valid whole number"}, 0, "ANichtZahlEndetBeiDerVorgabe"},
        Zahlen{"answer 2", "answer schnell", "200",
               {kSchleife, Hoch(1, "2"), "message 'schnell' is not a valid whole number"}, 0,
               "BNichtZahlEndetBeiDerErstenPause"}),
    [](const ::testing::TestParamInfo<Zahlen>& I) { return I.param.Name; });

// A times 100 beyond the 32-bit range wraps around as the game's numbers do.
TEST(Info, TheSecondDefaultWrapsAroundBeyondTheRange) {
  TestSpiel Spiel(kLevel, kInsMenue + Antworten(7, 600) + "600 answer 21474837\n600 cancel\n" +
                              Antworten(2, 600),
                  800);
  Spiel.Laufe();
  const auto Eingaben = Eintraege(Spiel.App->Log(), "input Zahl2|");
  ASSERT_EQ(Eingaben.size(), 1u);
  EXPECT_EQ(Eingaben[0], "input Zahl2|Multipliziere diese Zahl mit 100=|-2147483596");
  // The negative pause holds nothing: the second counting box follows at once.
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "message ").back(), Hoch(2, "21474837"));
}

// The defaults: A = 20, B = 2000: 20 messages up, 19 down, 2 s after each.
TEST(Info, DefaultsCountTwentyUpAndNineteenDownTwoSecondsApart) {
  TestSpiel Spiel(kLevel, kInsMenue + Antworten(7, 600) + "600 cancel\n600 cancel\n600 answer\n" +
                              Zaehlantworten(39, 2000),
                  80000);
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  Spiel.Laufe();

  auto Erwartet = Zaehlen("20", 20);
  Erwartet.insert(Erwartet.begin(), kSchleife);
  Erwartet.insert(Erwartet.begin(), "input Zahl2|Multipliziere diese Zahl mit 100=|2000");
  Erwartet.insert(Erwartet.begin(), "input Zahl|Gib mal ne Zahl ein|20");
  EXPECT_EQ(NachDenMeldungen(Spiel.App->Log()), Erwartet);
  std::vector<std::int64_t> Takte;
  for (std::int64_t t : Menue.Zeiten) {
    if (t > 600 && t <= 600 + 39 * 2000) Takte.push_back(t);
  }
  ASSERT_EQ(Takte.size(), 39u);
  for (int k = 0; k < 39; ++k) EXPECT_EQ(Takte[k], 600 + (k + 1) * 2000);
}

// A box does not stop the timers: the menu goes on drawing behind it, and an
// Esc meanwhile leaves the menu and lets play run while the sequence waits.
TEST(Info, TheMenuAndThenPlayGoOnBehindTheBoxes) {
  TestSpiel Spiel(kLevel, kInsMenue + "700 tap esc\n" + Antworten(7, 1500) +
                              "1500 answer 1\n1500 answer 0\n" + Antworten(2, 1500),
                  1600);
  Aufrufe Menue(Spiel.Form->Timer_Menue, Spiel.App->Clock());
  std::vector<std::int64_t> TakteHinterBox;
  Spiel.Form->NachSpieltakt = [&] {
    if (Spiel.App->BoxOpen()) TakteHinterBox.push_back(Spiel.App->Clock().Now());
  };
  Spiel.Laufe();

  // Menu frames every ms while the first box is open, up to the Esc at 701.
  const auto Im = std::count_if(Menue.Zeiten.begin(), Menue.Zeiten.end(),
                                [](std::int64_t t) { return t > 500 && t <= 701; });
  EXPECT_EQ(Im, 201);
  EXPECT_EQ(Menue.Zeiten.back(), 701);
  // Play resumes 250 ms after the Esc, with the first box still open.
  ASSERT_FALSE(TakteHinterBox.empty());
  EXPECT_EQ(TakteHinterBox.front(), 971);
  EXPECT_EQ(TakteHinterBox.back(), 1491);
  EXPECT_FALSE(MenueAktiv);
  // The sequence still ran to its end.
  EXPECT_EQ(Eintraege(Spiel.App->Log(), "message ").back(), Hoch(1, "1"));
}
