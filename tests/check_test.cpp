// zwirk --check FILE: a level designer's way to find what is wrong with a
// level before a player does.

#include <gtest/gtest.h>

#include "shell/Headless.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

// Runs the level check over sound, faulty and damaged levels and compares what it prints with how
// it ends. The first two tests start the program as a process of its own on scratch game folders,
// so arguments, exit status and output are covered together. The last one calls LevelPruefen
// directly and captures its output, because it works through several variants for each byte of a
// level. Throughout, status 0 belongs to an ok line and status 1 to a line that names the file.
const std::string kStart = "1,100,200,40,1,40,1,,,start,";

struct Pruefung {
  const char* Datei;
  std::string Inhalt;        // empty: the file does not exist
  std::string Fehlt;         // a picture removed from the game folder
  int Status;
  // Only this much is compared, so a case can leave out the rest of a message.
  std::string Anfang;        // how the first line of output begins
};

TEST(Levelcheck, SaysOkOrNamesTheFaultyLineAndExitsAccordingly) {
  const std::vector<Pruefung> Faelle{
      {"Gut.txt",
       Level({kStart, "3,500,100,20,1,20,1,50,,start,", "16,900,300,30,1,30,1,,,wache,3,2,"}), "",
       0, "Gut.txt: ok: 2 objects, 1 enemies, background 1000 x 500"},
      {"Breit.txt", Level({kStart}, "breit"), "", 0,
       "Breit.txt: ok: 1 objects, 0 enemies, background 3000 x 400"},
      {"Feld.txt", Level({kStart, "6,1,1,1,x,1,1,,,start,"}), "", 1,
       "Feld.txt:3: field 5: 'x' is not a valid whole number"},
      {"Fehlt.txt", "", "", 1, "Fehlt.txt: "},
      {"Nur.txt", Level({"16,900,300,30,1,30,1,,,wache,3,2,"}), "", 1,
       "Nur.txt:1: the level has no object that is not an enemy"},
      {"Riesig.txt", "2000000000\n" + kStart + "\nhg\n", "", 1, "Riesig.txt:3: the file ends"},
      {"Weg.txt", Level({kStart, "6,1,1,1,1,1,1,,,../hg,"}), "", 1,
       "Weg.txt:3: field 10: picture name '../hg' is not a plain name inside bilder/"},
      {"Binaer.txt", std::string("\x7F\x45\x4C\x46\x02\x01\x00\xFF\xFE,,\n\x00\x01", 14), "", 1,
       "Binaer.txt:1: "},
      // Pictures the level asks for only later in play.
      {"Tuer.txt", Level({kStart, "17,800,140,40,1,100,1,7,,tuer,2,"}), "", 1,
       "Tuer.txt:3: picture for the door once open: "},
      {"Schuetze.txt", Level({kStart, "16,900,300,30,1,30,1,,,gegner2x,3,2,"}), "", 1,
       "Schuetze.txt:3: picture for the shooter firing to the right: "},
      {"Laser.txt", Level({kStart, "5,600,100,40,1,20,1,,,,"}), "bilder/laser_o_n.bmp", 1,
       "Laser.txt:3: picture for the weapon in hand, facing left: "},
      {"Strahl.txt", Level({kStart, "5,600,100,40,1,20,1,,,,"}), "bilder/strahl.bmp", 1,
       "Strahl.txt:3: picture for the weapon's shots: "},
      {"Menue.txt", Level({kStart}), "bilder/map_r.bmp", 1, "Menue.txt: picture for the menu: "},
  };
  for (const Pruefung& F : Faelle) {
    SCOPED_TRACE(F.Datei);
    TestSpielordner Ordner;
    Ordner.Grundausstattung();
    Ordner.Bild("wache", 30, 30, 0x00A000);
    Ordner.Bild("gegner2x", 30, 30, 0x00A000);
    Ordner.Bild("tuer", 40, 100, 0x604020);
    Ordner.Bild("breit", 3000, 400, 0x101010);
    if (!F.Inhalt.empty()) Ordner.Datei(F.Datei, F.Inhalt);
    // Must come after Grundausstattung, which lays down the pictures that these cases take away
    // again.
    if (!F.Fehlt.empty()) Ordner.Entferne(F.Fehlt);
    const Prozessergebnis Lauf =
        Ausfuehren(ZWIRK_EXE, {"--dir", Ordner.Pfad().string(), "--check", F.Datei}, 20);
    EXPECT_FALSE(Lauf.Abgebrochen);
    EXPECT_EQ(Lauf.Status, F.Status) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
    EXPECT_EQ(Lauf.ErsteZeile().substr(0, F.Anfang.size()), F.Anfang) << Lauf.Ausgabe;
  }
}

TEST(Levelcheck, ALevelOutsideTheGameFolderIsFoundByItsPath) {
  // Two folders: one holds the pictures, the other nothing but the level, so the level can only be
  // found by its own path.
  TestSpielordner Ordner, Werkstatt;
  Ordner.Grundausstattung();
  Werkstatt.Datei("Neu.txt", Level({kStart}));
  const std::string Pfad = (Werkstatt.Pfad() / "Neu.txt").string();
  const Prozessergebnis Lauf =
      Ausfuehren(ZWIRK_EXE, {"--dir", Ordner.Pfad().string(), "--check", Pfad});
  EXPECT_EQ(Lauf.Status, 0) << Lauf.Ausgabe;
  EXPECT_EQ(Lauf.ErsteZeile(), Pfad + ": ok: 1 objects, 0 enemies, background 1000 x 500");
}

// Every cut and every changed character of a sound level still gives one
// clear answer: ok with status 0, or FILE:... with status 1.
TEST(Levelcheck, AnyDamageToALevelGivesAnAnswerNeverACrash) {
  const std::string Gut = Level({kStart, "2,300,150,100,1,30,1,,true,block,1,250,400,100,180,3,-2,",
                                 "16,900,300,30,1,30,1,,,wache,3,2,",
                                 "13,1100,100,40,1,60,1,4,,start,",
                                 "12,1200,100,40,1,60,1,4,,start,"},
                          "klein");
  std::vector<std::string> Varianten;
  // Each position gives five variants: the text cut before it, and the text with that character
  // replaced four ways. Position 0 gives the empty file. A replacement can equal the character
  // already there, which leaves the level as it was.
  for (std::size_t i = 0; i < Gut.size(); ++i) {
    Varianten.push_back(Gut.substr(0, i));
    for (const char Ersatz : {',', '9', '\n', '-'}) {
      std::string V = Gut;
      V[i] = Ersatz;
      Varianten.push_back(V);
    }
  }
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Bild("wache", 30, 30, 0x00A000);
  Ordner.Bild("klein", 20, 20, 0x101010);
  int Gute = 0;
  for (const std::string& V : Varianten) {
    Ordner.Datei("Kaputt.txt", V);
    Optionen O;
    O.Modus = Optionen::Art::Pruefen;
    O.Ordner = Ordner.Pfad();
    O.PruefDatei = "Kaputt.txt";
    testing::internal::CaptureStdout();
    const int Status = LevelPruefen(O);
    // Ends the capture, so it has to run before an assertion can leave the test.
    const std::string Ausgabe = testing::internal::GetCapturedStdout();
    const bool Ok = Ausgabe.rfind("Kaputt.txt: ok: ", 0) == 0;
    ASSERT_EQ(Status, Ok ? 0 : 1) << V << "\n" << Ausgabe;
    ASSERT_EQ(Ausgabe.rfind("Kaputt.txt:", 0), 0u) << V << "\n" << Ausgabe;
    Gute += Ok;
  }
  // Some changes leave the level sound (a digit in a coordinate, say).
  EXPECT_GT(Gute, 0);
  // The empty file alone must already fail, so a checker that accepts everything is caught here.
  EXPECT_LT(Gute, static_cast<int>(Varianten.size()));
}

}  // namespace
