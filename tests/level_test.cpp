// The level file: which line and field becomes which object and value, the
// rules that decide it, and every way a level file can be broken.

#include <gtest/gtest.h>

#include <chrono>

#include "objects/uHinderniss.h"
#include "objects/uTeleporter.h"
#include "support/Levelhilfe.h"
#include "support/Testspiel.h"

namespace {

using nlohmann::json;

const std::string kStart = "1,100,200,40,1,40,1,,,start,";

// The pictures the levels below name, beyond the fixture's own.
void Bilder(TestSpielordner& Ordner) {
  // Smaller than the objects that use it and of a colour of its own, so that a test can tell the
  // picture's size and pixels from those of the object.
  Ordner.Bild("zwirk", 10, 10, 0x123456);
  for (const char* Name : {"leben", "fahne", "schluessel", "tele", "tuer", "ziel", "gegner1abc"}) {
    Ordner.Bild(Name, 20, 20, 0x446688);
  }
}

// One level with every type once, field 8 to 10 holding junk where unused.
const std::string kAlleTypen = Level({
    "1,100,200,40,1,40,1,egal,egal,start,",
    "2,300,150,200,2,31,1,,true,block,1,250,400,100,180,3,-2,",
    "3,500,100,20,1,20,1,50,,zwirk,",
    "4,600,100,40,1,20,1,x,y,z,",
    "5,650,100,40,1,20,1,,,,",
    "6,700,100,20,1,5,1,,,heiltrank,",
    "7,800,60,100,1,40,1,,True,block,6,",
    "8,900,100,20,1,20,1,25,,laser,",
    "9,950,100,20,1,20,1,,,leben,",
    "10,1000,100,20,1,60,1,,,fahne,",
    "11,1050,100,20,1,10,1,7,,schluessel,",
    "13,1100,100,40,1,60,1,4,,tele,",
    "12,1200,100,40,1,60,1,4,,tele,",
    "14,1300,100,40,1,100,1,9,,tuer,3,",
    "17,1400,100,40,1,100,1,7,true,tuer,8,",
    "15,1500,100,40,1,40,1,,,ziel,",
    "16,900,300,30,1,30,1,,,gegner1abc,3,2,",
    "18,1600,100,40,1,20,1,,,,",
});

TEST(Levelfile, EveryTypeBuildsItsClassWithTheFieldsOfItsLine) {
  TestSpiel Spiel(kAlleTypen);
  Bilder(Spiel.Ordner);
  Spiel.Start();
  const json Z = Zustand(Spiel);

  // Sizes are quotients, so 200 / 2 makes the platform 100 wide. The weapons of types 4, 5 and 18
  // ignore the picture field and bring their own, and for ammunition that field names the weapon.
  // A door of type 14 gets key number 5 although field 8 says 9, while type 17 takes its number
  // from field 8. Partner 11 is the index in Objekte of the type 13 teleporter. "True" on the type
  // 7 line is not deadly.
  const json Erwartet = json::parse(R"([
    {"Klasse":"TStart","X":100,"Y":200,"Breite":40,"Hoehe":40,"Bild":"start"},
    {"Klasse":"TBewegtesHinderniss","X":300,"Y":150,"Breite":100,"Hoehe":31,"Bild":"block",
     "Toedlich":true,"Nr":1,"XMin":250,"XMax":400,"YMin":100,"YMax":180,
     "XGeschwindigkeit":3,"YGeschwindigkeit":-2},
    {"Klasse":"TZwirk","X":500,"Y":100,"Breite":20,"Hoehe":20,"Bild":"zwirk","Punkte":50},
    {"Klasse":"THandWaffe","X":600,"Y":100,"Breite":40,"Hoehe":20,"Bild":"mg","WaffenName":"mg",
     "Schuesse":20,"MaxSchuesse":100,"Schaden":1,"Nachladezeit":300},
    {"Klasse":"THandWaffe","X":650,"Y":100,"Breite":40,"Hoehe":20,"Bild":"laser",
     "WaffenName":"laser","Schuesse":10,"MaxSchuesse":50,"Schaden":2,"Nachladezeit":800},
    {"Klasse":"THeiltrank","X":700,"Y":100,"Breite":20,"Hoehe":5,"Bild":"heiltrank"},
    {"Klasse":"THinderniss","X":800,"Y":60,"Breite":100,"Hoehe":40,"Bild":"block",
     "Toedlich":false,"Nr":6},
    {"Klasse":"TMunition","X":900,"Y":100,"Breite":20,"Hoehe":20,"Bild":"ammo","Schuesse":25,
     "WaffenName":"laser"},
    {"Klasse":"TPlusEinLeben","X":950,"Y":100,"Breite":20,"Hoehe":20,"Bild":"leben"},
    {"Klasse":"TRespawn","X":1000,"Y":100,"Breite":20,"Hoehe":60,"Bild":"fahne",
     "Aktiviert":false},
    {"Klasse":"TSchluessel","X":1050,"Y":100,"Breite":20,"Hoehe":10,"Bild":"schluessel",
     "SchluesselNr":7},
    {"Klasse":"TTeleporter","X":1100,"Y":100,"Breite":40,"Hoehe":60,"Bild":"tele","PaarNr":4,
     "Partner":null},
    {"Klasse":"TTeleporter","X":1200,"Y":100,"Breite":40,"Hoehe":60,"Bild":"tele","PaarNr":4,
     "Partner":11},
    {"Klasse":"TTuer","X":1300,"Y":100,"Breite":40,"Hoehe":100,"Bild":"tuer","Toedlich":false,
     "Nr":0,"Offen":false,"SchluesselNr":5,"TuerNr":3,"BildOffen":"d"},
    {"Klasse":"TTuer","X":1400,"Y":100,"Breite":40,"Hoehe":100,"Bild":"tuer","Toedlich":false,
     "Nr":0,"Offen":false,"SchluesselNr":7,"TuerNr":8,"BildOffen":"tuer_o"},
    {"Klasse":"TZiel","X":1500,"Y":100,"Breite":40,"Hoehe":40,"Bild":"ziel"},
    {"Klasse":"THandWaffe","X":1600,"Y":100,"Breite":40,"Hoehe":20,"Bild":"mini",
     "WaffenName":"mini","Schuesse":50,"MaxSchuesse":200,"Schaden":1,"Nachladezeit":100}
  ])");
  ASSERT_EQ(Z["Objekte"].size(), Erwartet.size());
  for (std::size_t i = 0; i < Erwartet.size(); ++i) {
    EXPECT_EQ(Z["Objekte"][i], Erwartet[i]) << "Objekte[" << i << "]";
  }
  // Fields 11 and 12 become the walking and the jumping speed. Art is only the leading part of the
  // picture name: gegner1abc gives gegner1.
  EXPECT_EQ(Z["GegnerListe"], json::parse(R"([
    {"Klasse":"TGegner","X":900,"Y":300,"Breite":30,"Hoehe":30,"Bild":"gegner1abc",
     "Lebenspunkte":2,"Laufgeschwindigkeit":3.0,"Sprunggeschwindigkeit":2.0,"Art":"gegner1",
     "BildName":"gegner1abc","Bereit":true}])"));
  // No tick has run yet, so the figure still hangs at the start's Y of 200. Its X is the start's
  // 100 less 250.
  EXPECT_EQ(Z["Figur"], json::parse(R"(
    {"X":-150,"Y":200,"Breite":40,"Hoehe":80,"Lebenspunkte":2,"AnzLeben":3,"MBAnzahl":0,
     "Richtung":0,"Unverwundbar":false,"Sprunggeschwindigkeit":0.0,"Bild":"spieler",
     "Schluessel":[],"AktuelleWaffe":null,"Waffen":[]})"));
}

TEST(Levelfile, ObjectsKeepTheirLineSizeAndCarryTheirPictureWithMask) {
  // The second argument of Level names the background picture, which is "hg" where it is left out.
  TestSpiel Spiel(Level({kStart, "3,500,100,30,1,20,1,5,,zwirk,"}, "weit"));
  Bilder(Spiel.Ordner);
  Spiel.Ordner.Bild("weit", 4000, 500, 0x202020);
  Spiel.Start();
  // The background takes the picture's size and has no mask.
  EXPECT_EQ(Map->Breite, 4000);
  EXPECT_EQ(Map->Hoehe, 500);
  // The background is drawn without a mask, so its picture needs no second file with _n in the
  // name, as objects do.
  EXPECT_TRUE(Map->Maske.Empty());
  EXPECT_EQ(Map->Name, "Level1");
  // A 10 x 10 picture on a 30 x 20 object: the object keeps its size.
  const TNichtLebende& Zwirk = *Objekte[1];
  EXPECT_EQ(Zwirk.Breite, 30);
  EXPECT_EQ(Zwirk.Hoehe, 20);
  EXPECT_EQ(Zwirk.Bild.Width(), 10);
  EXPECT_EQ(Zwirk.Bild.Pixel(0, 0), 0x123456u);
  EXPECT_EQ(Zwirk.Maske.Pixel(0, 0), 0x000000u);
  EXPECT_FALSE(Figur->Maske.Empty());
}

TEST(Levelfile, ExtraFieldsAreChosenByTheTextOfTheType) {
  // Written with a leading zero the type converts, but its extra fields are
  // never split off, so converting them fails at field 11.
  for (const std::string Zeile : {
           "02,300,150,100,1,30,1,,,block,1,250,400,100,180,3,-2,",
           "07,800,60,100,1,40,1,,,block,1,",
           "014,1300,100,40,1,100,1,9,,tuer,3,",
           "017,1400,100,40,1,100,1,7,,tuer,8,",
           "016,900,300,30,1,30,1,,,gegner1abc,3,2,",
       }) {
    SCOPED_TRACE(Zeile);
    TestSpiel Spiel(Level({kStart, Zeile}));
    Bilder(Spiel.Ordner);
    const auto Fehler = LadeLevel(Spiel);
    ASSERT_TRUE(Fehler.has_value());
    // The first line is the count and the second the start, so the line under test is the third.
    EXPECT_EQ(Fehler->Zeile, 3);
    EXPECT_EQ(Fehler->Feld, 11);
    EXPECT_EQ(Fehler->Text, "Test.txt, line 3, field 11: '' is not a valid whole number");
  }
  // A type without extra fields loads all the same; text after the last
  // field it needs is ignored.
  TestSpiel Spiel(Level({kStart + "mehr,text", "03,500,100,20,1,20,1,50,,zwirk,rest"}));
  Bilder(Spiel.Ordner);
  ASSERT_FALSE(LadeLevel(Spiel).has_value());
  ASSERT_EQ(Objekte.size(), 2u);
  EXPECT_STREQ(Objekte[1]->Klasse(), "TZwirk");
  EXPECT_EQ(Zustand(Spiel)["Objekte"][1]["Punkte"], 50);
}

// -7 / 2 is -3 here, not -4. A size of 0 or below is no error: the object is built with it.
TEST(Levelfile, SizesAreWholeNumberQuotientsRoundedTowardZero) {
  struct Fall {
    const char* Zaehler;
    const char* Nenner;
    int Groesse;
  };
  for (const Fall& F : {Fall{"100", "3", 33}, Fall{"-7", "2", -3}, Fall{"7", "-2", -3},
                        Fall{"-7", "-2", 3}, Fall{"2", "3", 0}, Fall{"40", "1", 40}}) {
    SCOPED_TRACE(std::string(F.Zaehler) + "/" + F.Nenner);
    const std::string Paar = std::string(F.Zaehler) + "," + F.Nenner;
    // The same pair serves as width and as height, so both divisions are checked by one object.
    TestSpiel Spiel(Level({kStart, "6,700,100," + Paar + "," + Paar + ",,,heiltrank,"}));
    ASSERT_FALSE(LadeLevel(Spiel).has_value());
    EXPECT_EQ(Objekte[1]->Breite, F.Groesse);
    EXPECT_EQ(Objekte[1]->Hoehe, F.Groesse);
  }
}

// The text is compared as it stands, without trimming or folding of case. Everything but the exact
// word leaves the obstacle harmless, and no spelling is reported as an error.
TEST(Levelfile, OnlyLowerCaseTrueIsDeadly) {
  for (const std::string Text : {"true", "True", "TRUE", " true", "true ", "1", "yes", ""}) {
    SCOPED_TRACE("'" + Text + "'");
    TestSpiel Spiel(Level({kStart, "7,800,60,100,1,40,1,," + Text + ",block,1,",
                           "2,300,150,100,1,30,1,," + Text + ",block,2,250,400,100,180,3,-2,"}));
    ASSERT_FALSE(LadeLevel(Spiel).has_value());
    for (std::size_t i : {1u, 2u}) {
      // The cast to a reference throws if the line built another class. It also works for the
      // moving platform, which is a THinderniss too.
      EXPECT_EQ(dynamic_cast<THinderniss&>(*Objekte[i]).Toedlich, Text == "true");
    }
  }
}

// Only type 12 looks for a partner, among the teleporters already built. Object 4 finds 2 rather
// than 1, because 2 is the later one, and passes over 3 for its other number. Object 5 finds 4, so
// a type 12 can itself be a partner.
TEST(Levelfile, ATeleporterLeadsToTheLastEarlierTeleporterOfItsNumber) {
  TestSpiel Spiel(Level({
      kStart,
      "13,1000,100,40,1,60,1,4,,tele,",  // 1
      "13,2000,100,40,1,60,1,4,,tele,",  // 2
      "13,2500,100,40,1,60,1,5,,tele,",  // 3: another number
      "12,3000,100,40,1,60,1,4,,tele,",  // 4 -> 2
      "12,3500,100,40,1,60,1,4,,tele,",  // 5 -> 4, a teleporter with a partner itself
      "13,4000,100,40,1,60,1,4,,tele,",  // 6: later lines are never partners
  }));
  Bilder(Spiel.Ordner);
  ASSERT_FALSE(LadeLevel(Spiel).has_value());
  const auto Partner = [](std::size_t i) {
    return dynamic_cast<TTeleporter&>(*Objekte[i]).Partner;
  };
  EXPECT_EQ(Partner(4), Objekte[2].get());
  EXPECT_EQ(Partner(5), Objekte[4].get());
  // The link goes one way.
  EXPECT_EQ(Partner(1), nullptr);
  EXPECT_EQ(Partner(2), nullptr);
  EXPECT_EQ(Partner(6), nullptr);
}

TEST(Levelfile, EnemiesGoToTheirOwnListAndObjectsKeepConsecutivePlaces) {
  TestSpiel Spiel(Level({
      "16,10,300,30,1,30,1,,,gegner1abc,3,2,",
      kStart,
      "16,20,300,30,1,30,1,,,gegner1abc,3,2,",
      "7,300,60,100,1,40,1,,,block,1,",
      "16,30,300,30,1,30,1,,,gegner1abc,3,2,",
      "2,400,150,100,1,30,1,,,block,2,250,400,100,180,3,-2,",
  }));
  Bilder(Spiel.Ordner);
  Spiel.Start();
  ASSERT_EQ(Objekte.size(), 3u);
  EXPECT_STREQ(Objekte[0]->Klasse(), "TStart");
  // Field 11 counts only the lines that are not enemies: it is the index.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(dynamic_cast<THinderniss&>(*Objekte[i]).Nr, static_cast<int>(i));
  }
  EXPECT_EQ(Objekte[1]->X, 300);
  EXPECT_EQ(Objekte[2]->X, 400);
  ASSERT_EQ(GegnerListe.size(), 3u);
  // The X values 10, 20 and 30 show that the enemies keep the order of their lines.
  for (std::size_t g = 0; g < 3; ++g) EXPECT_EQ(GegnerListe[g]->X, 10 * static_cast<int>(g + 1));
  // The figure starts at the first line that is not an enemy.
  EXPECT_EQ(Figur->X, 100 - 250);
  EXPECT_EQ(Figur->Y, 200);
}

// The figure goes to object 0, here a TZwirk at 500, and lands at 500 - 250 = 250. The TStart
// behind it has no say.
TEST(Levelfile, TheFigureStartsAtTheFirstObjectWhateverItIs) {
  TestSpiel Spiel(Level({"3,500,120,20,1,20,1,50,,zwirk,", kStart}));
  Bilder(Spiel.Ordner);
  Spiel.Start();
  EXPECT_EQ(Figur->X, 250);
  EXPECT_EQ(Figur->Y, 120);
}

TEST(Levelfile, LinesAfterTheBackgroundAreIgnored) {
  TestSpiel Spiel(Level({kStart}) + "kaputt,,\nx\n99,../../etc/passwd,\n" +
                  std::string(10000, 'x') + "\n\n");
  ASSERT_FALSE(LadeLevel(Spiel).has_value());
  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(Map->Breite, 1000);
}

TEST(Levelfile, ALevelCannotFillTheMemoryWithPictures) {
  // Every object holds its own picture and mask, 2 x 8 Mpixels here: the
  // fourth of them takes the level past what its pictures may hold together.
  std::string Text = "6\n" + kStart + "\n";
  // One picture has 4096 * 2048 = 8388608 pixels, and its mask as many again. Three objects come
  // to 50331648, the fourth brings the sum to 67108864 on top of the start's own picture.
  for (int i = 0; i < 5; ++i) Text += "6,0,100,10,1,10,1,,,riesig,\n";
  TestSpiel Spiel(Text + "hg\n");
  Spiel.Ordner.Bild("riesig", 4096, 2048, 0x808080);
  const auto Fehler = LadeLevel(Spiel);
  ASSERT_TRUE(Fehler.has_value());
  EXPECT_EQ(Fehler->Zeile, 6);
  EXPECT_NE(Fehler->Text.find("pixels together"), std::string::npos) << Fehler->Text;
  // The start and four big objects: the one that goes past the limit is already in the list when
  // the error is raised. The fifth is not reached.
  EXPECT_EQ(Objekte.size(), 5u);
}

struct Fehlerfall {
  const char* Name;
  std::string Text;
  int Zeile;
  // Counted from 1 as well. 0 means that the fault concerns the line or the file as a whole.
  int Feld;
  std::string Ausschnitt;  // a part of the message
  std::size_t Gebaut;      // objects built before the error
};

TEST(Levelfile, EveryFaultNamesItsLineAndField) {
  const std::string S = kStart;
  const std::string Plattform = "2,300,150,100,1,30,1,,,block,1,250,400,100,180,3,-2,";
  const std::vector<Fehlerfall> Faelle{
      {"empty file", "", 1, 0, "empty", 0},
      {"count not a number", "x\n" + S + "\nhg\n", 1, 0, "'x' is not a valid whole number", 0},
      {"count too large for a number", "99999999999\n" + S + "\nhg\n", 1, 0,
       "'99999999999' is not a valid whole number", 0},
      {"count 0", "0\nhg\n", 1, 0, "number of objects is 0", 0},
      {"count negative", "-2\n" + S + "\nhg\n", 1, 0, "number of objects is -2", 0},
      {"background line missing", "3\n" + S + "\nhg\n", 3, 0, "background belongs on line 5", 0},
      {"huge count", "2000000000\n" + S + "\nhg\n", 3, 0, "announces 2000000000 objects", 0},
      {"background picture missing", Level({S}, "fehlt"), 3, 0, "fehlt.bmp", 0},
      {"background leaves bilder/", Level({S}, "../hg"), 3, 0, "not a plain name", 0},
      {"last comma missing", Level({"1,100,200,40,1,40,1,,,start"}), 2, 0, "field 10", 0},
      {"platform line too short", Level({S, "2,300,150,100,1,30,1,,,block,1,250,400,"}), 3, 0,
       "field 14", 1},
      {"x not a number", Level({"1,x,200,40,1,40,1,,,start,"}), 2, 2,
       "'x' is not a valid whole number", 0},
      {"width divisor 0", Level({"1,100,200,40,0,40,1,,,start,"}), 2, 5, "divisor", 0},
      {"height divisor 0", Level({"1,100,200,40,1,40,0,,,start,"}), 2, 7, "divisor", 0},
      {"size beyond a number", Level({"1,100,200,-2147483648,-1,40,1,,,start,"}), 2, 4,
       "too large", 0},
      {"type 19 with a broken x", Level({S, "19,x,200,40,1,40,1,,,start,"}), 3, 1,
       "type 19 is not one of 1 to 18", 1},
      {"type 0", Level({S, "0,100,200,40,1,40,1,,,start,"}), 3, 1, "not one of 1 to 18", 1},
      {"type not a number", Level({S, "drei,100,200,40,1,40,1,,,start,"}), 3, 1,
       "'drei' is not a valid whole number", 1},
      {"teleporter without partner",
       Level({S, "13,100,200,40,1,40,1,5,,start,", "12,100,200,40,1,40,1,4,,start,"}), 4, 8,
       "no teleporter with pair number 4", 2},
      {"points not a number", Level({S, "3,100,200,40,1,40,1,viele,,start,"}), 3, 8,
       "'viele' is not a valid whole number", 1},
      {"enemy speed not a number", Level({S, "16,100,200,40,1,40,1,,,start,3,schnell,"}), 3, 12,
       "'schnell'", 1},
      {"platform speed empty", Level({S, Plattform.substr(0, Plattform.size() - 3) + ","}), 3, 17,
       "'' is not a valid whole number", 1},
      {"object picture missing", Level({S, "6,100,200,40,1,40,1,,,fehlt,"}), 3, 10, "fehlt.bmp",
       1},
      {"mask missing", Level({S, "6,100,200,40,1,40,1,,,hg,"}), 3, 10, "hg_n.bmp", 1},
      {"only enemies", Level({"16,100,200,40,1,40,1,,,start,3,2,"}), 1, 0,
       "no object that is not an enemy", 0},
      {"very long line", Level({S, "6," + std::string(100000, '1') + ",1,1,1,1,1,,,start,"}), 3,
       0, "longer than", 0},
  };
  // The platform without a speed is made by cutting the last three characters, "-2,", and adding a
  // comma, which leaves field 17 empty.
  for (const Fehlerfall& F : Faelle) {
    SCOPED_TRACE(F.Name);
    TestSpiel Spiel(F.Text);
    const auto Beginn = std::chrono::steady_clock::now();
    const auto Fehler = LadeLevel(Spiel);
    // The limit matters for the huge count: it must be refused by comparing it with the lines
    // there are, not after reserving room or looping for two billion objects.
    EXPECT_LT(std::chrono::steady_clock::now() - Beginn, std::chrono::seconds(2));
    ASSERT_TRUE(Fehler.has_value());
    EXPECT_EQ(Fehler->Zeile, F.Zeile);
    EXPECT_EQ(Fehler->Feld, F.Feld);
    EXPECT_NE(Fehler->Text.find(F.Ausschnitt), std::string::npos) << Fehler->Text;
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the file name.
    EXPECT_EQ(Fehler->Text.rfind("Test.txt", 0), 0u) << Fehler->Text;
    // What was built stays, and no entry is left empty.
    EXPECT_EQ(Objekte.size(), F.Gebaut);
    for (const auto& Objekt : Objekte) EXPECT_NE(Objekt, nullptr);
  }
}

TEST(Levelfile, TheMessageNamesFileLineFieldAndText) {
  TestSpiel Spiel(Level({kStart, kStart, kStart, kStart, kStart,
                         "6,100,200,40,x,40,1,,,heiltrank,"}));
  const auto Fehler = LadeLevel(Spiel);
  ASSERT_TRUE(Fehler.has_value());
  EXPECT_EQ(Fehler->Text, "Test.txt, line 7, field 5: 'x' is not a valid whole number");
}

TEST(Levelfile, APictureNameThatWouldLeaveBilderIsRefused) {
  const std::vector<std::string> Namen{
      "../geheim", "..\\geheim", "sub/../../geheim", "/tmp/geheim", "C:geheim", "..", "",
      std::string("ge\0heim", 7), "ge\theim"};
  for (const std::string& Name : Namen) {
    SCOPED_TRACE(Name);
    TestSpiel Spiel(Level({kStart, "6,100,200,40,1,40,1,,," + Name + ","}));
    // The picture exists just outside bilder/: a name that reaches it must fail.
    Spiel.Ordner.Bild("../geheim", 10, 10, 0xFF0000);
    const auto Fehler = LadeLevel(Spiel);
    ASSERT_TRUE(Fehler.has_value());
    EXPECT_EQ(Fehler->Zeile, 3);
    EXPECT_EQ(Fehler->Feld, 10);
    // Checking the reason matters: most of these names lead to no file, so a mere "not found"
    // would also fail to load and hide that the name itself was accepted.
    EXPECT_NE(Fehler->Text.find("not a plain name inside bilder/"), std::string::npos)
        << Fehler->Text;
  }
}

TEST(Levelfile, WindowsLineEndsAndCodePageReadLikeUtf8) {
  const std::string Utf8 = "2\n" + kStart + "\n6,100,200,40,1,40,1,,,b\xC3\xA4r,\nhg\n";
  // In Windows-1252 the letter is the single byte E4. In UTF-8 that byte would open a sequence of
  // three, which the following r cannot continue, so the two encodings can be told apart.
  const std::string Cp1252 = "2\n" + kStart + "\n6,100,200,40,1,40,1,,,b\xE4r,\nhg\n";
  const auto CrLf = [](std::string Text) {
    // The search goes on two characters further, behind the inserted pair. Starting at i + 1 would
    // find the same line feed again and never end.
    for (std::size_t i = Text.find('\n'); i != std::string::npos; i = Text.find('\n', i + 2)) {
      Text.replace(i, 1, "\r\n");
    }
    return Text;
  };
  json Referenz;
  // The byte order mark stands directly before the count and must not become part of the number.
  // Without a line end at the end, the background name is the unfinished last line.
  for (const auto& [Name, Text] : std::vector<std::pair<std::string, std::string>>{
           {"LF UTF-8", Utf8},
           {"CR LF UTF-8", CrLf(Utf8)},
           {"CR LF Windows-1252", CrLf(Cp1252)},
           {"LF Windows-1252", Cp1252},
           {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + CrLf(Utf8)},
           {"no line end at the end", Utf8.substr(0, Utf8.size() - 1)},
       }) {
    SCOPED_TRACE(Name);
    TestSpiel Spiel(Text);
    // The folder holds one picture under its UTF-8 name, so the Windows-1252 levels load only if
    // their name is converted first.
    Spiel.Ordner.Bild("b\xC3\xA4r", 20, 20, 0x00FFFF);
    const auto Fehler = LadeLevel(Spiel);
    ASSERT_FALSE(Fehler.has_value()) << Fehler->Text;
    const json Objektliste = Zustand(Spiel)["Objekte"];
    ASSERT_EQ(Objektliste.size(), 2u);
    EXPECT_EQ(Objektliste[1]["Bild"], "b\xC3\xA4r");
    // The first case sets the reference, and the later ones must build exactly the same objects.
    if (Referenz.is_null()) Referenz = Objektliste;
    EXPECT_EQ(Objektliste, Referenz);
    EXPECT_EQ(Map->Breite, 1000);
  }
}

}  // namespace
