// The level editor's document and its commands: files written back byte for
// byte, changes in plain form, undo and redo, and the faults no command adds.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "editor/Bearbeitung.h"
#include "editor/Felder.h"
#include "editor/Probleme.h"
#include "shell/Pruefen.h"
#include "support/Dateiinhalt.h"

namespace {

namespace fs = std::filesystem;
using editor::Bearbeitung;
using editor::Leveldokument;

// Opens levels from byte strings, runs editing commands on them and compares the bytes that would
// be written. Commands go through a Bearbeitung, which holds the document and its history; they
// name objects by id, while the tests find objects by position. A refused command must leave both
// bytes and history alone, and undo must bring back the exact earlier bytes. Pictures are looked
// up in the real game folder, so the names used here must exist or be missing there. The last test
// mixes all this at random and checks it against its own list of states.
const fs::path kSpiel = ZWIRK_GAME_DIR;
const char* const kMitgeliefert[] = {"Map101.txt", "Map1.txt", "Map2.txt", "Map3.txt", "Map4.txt",
                                     "Map5.txt",   "Map6.txt", "Map7.txt", "Map8.txt", "Map9.txt"};

// The lines of a file, each with its line end.
std::vector<std::string> Zeilen(const std::string& Text) {
  // Joining the pieces gives the text back exactly. "a\nb" gives "a\n" and then "b": the second
  // search finds nothing, and the minimum turns that into the last index, 2. An empty text never
  // enters the loop, so size() - 1 can't wrap round.
  std::vector<std::string> Liste;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    const std::size_t Ende = std::min(Text.find('\n', Start), Text.size() - 1);
    Liste.push_back(Text.substr(Start, Ende + 1 - Start));
    Start = Ende + 1;
  }
  return Liste;
}

// Lesen throws a Dokumentfehler for bytes that hold no level, so this is for texts that can be
// read.
Bearbeitung Oeffne(const std::string& Bytes) {
  return Bearbeitung(Leveldokument::Lesen(Bytes),
                     editor::ImSpielordner(platform::GameFolder(kSpiel)));
}

// Positions shift when objects are added or removed, so the id is looked up just before the
// command that needs it.
std::uint64_t IdAuf(const Bearbeitung& B, std::size_t Index) { return B.Dokument()[Index].Id; }

TEST(Leveldokument, ShippedLevelsRoundTripAndANudgeChangesOnlyItsLine) {
  for (const char* Name : kMitgeliefert) {
    SCOPED_TRACE(Name);
    const std::string Bytes = Dateiinhalt(kSpiel / Name);
    ASSERT_FALSE(Bytes.empty());
    Bearbeitung B = Oeffne(Bytes);
    EXPECT_TRUE(B.Dokument().Bytes() == Bytes) << "written unchanged";
    EXPECT_EQ(B.Maengel(), std::vector<editor::Mangel>{});

    const std::vector<std::string> Vorher = Zeilen(Bytes);
    const std::size_t Anzahl = B.Dokument().Anzahl();
    // The first two, the middle and the last object, where a slip in counting lines would show.
    for (const std::size_t Index : {std::size_t{0}, std::size_t{1}, Anzahl / 2, Anzahl - 1}) {
      // A copy, since the document's own object changes with the move and the old numbers are
      // compared below.
      const editor::Objekt Alt = B.Dokument()[Index];
      ASSERT_TRUE(B.Verschieben({Alt.Id}, 1, 0));
      const std::vector<std::string> Nachher = Zeilen(B.Dokument().Bytes());
      ASSERT_EQ(Nachher.size(), Vorher.size());
      for (std::size_t k = 0; k < Vorher.size(); ++k) {
        if (k != Index + 1) {
          EXPECT_EQ(Nachher[k], Vorher[k]) << "line " << k + 1;
        }
      }
      const editor::Objekt Neu = editor::Objekt::AusZeile(Nachher[Index + 1]);
      // Fields count from 1, the type being field 1; 2 is x and 3 is y.
      EXPECT_EQ(Neu.Zahl(2), *Alt.Zahl(2) + 1);
      EXPECT_EQ(Neu.Zahl(3), Alt.Zahl(3));
      ASSERT_TRUE(B.Rueckgaengig());
      EXPECT_TRUE(B.Dokument().Bytes() == Bytes) << "undo of the nudge";
    }
    for (std::size_t i = 0; i < Anzahl; i += 7) ASSERT_TRUE(B.Verschieben({IdAuf(B, i)}, -3, 2));
    // Both ids are read before anything is removed, so the second position still counts from the
    // full level.
    ASSERT_TRUE(B.Entfernen({IdAuf(B, 0), IdAuf(B, Anzahl - 1)}));
    ASSERT_TRUE(B.Hinzufuegen(3, 50, 50));
    // Without this, the comparison after undoing everything would also pass if no command had
    // changed anything.
    EXPECT_FALSE(B.Dokument().Bytes() == Bytes);
    // Rueckgaengig does the work in the condition and returns false once the history is at its
    // start.
    while (B.Rueckgaengig()) {
    }
    EXPECT_TRUE(B.Dokument().Bytes() == Bytes) << "undoing everything";
  }
}

TEST(Leveldokument, KeepsTheFilesFormAndWritesChangedLinesPlainly) {
  struct Fall {
    const char* Name;
    std::string Datei;
    std::string NachSchub;  // after moving the second object 1 px right
    bool Schlicht = true;   // the second object's line is in plain form
  };
  const std::string Start = "1,100,140,40,1,100,1,0,false,start,";
  const Fall Faelle[] = {
      {"CR LF", "2\r\n" + Start + "\r\n7,0,40,200,1,80,1,0,false,boden,1,\r\nhimmel\r\n",
       "2\r\n" + Start + "\r\n7,1,40,200,1,80,1,0,false,boden,1,\r\nhimmel\r\n"},
      {"byte order mark, no final line end",
       "\xEF\xBB\xBF" "2\n" + Start + "\n7,0,40,200,1,80,1,0,false,boden,1,\nhimmel",
       "\xEF\xBB\xBF" "2\n" + Start + "\n7,1,40,200,1,80,1,0,false,boden,1,\nhimmel"},
      {"Windows-1252", "2\n" + Start + "\n7,0,40,200,1,80,1,0,false,boden,1,B\xE4r\nhimmel\n",
       "2\n" + Start + "\n7,1,40,200,1,80,1,0,false,boden,1,B\xE4r\nhimmel\n"},
      {"lines after the background",
       "2\n" + Start + "\n7,0,40,200,1,80,1,0,false,boden,1,\nhimmel\nNotizen\r\n\n1,2,3",
       "2\n" + Start + "\n7,1,40,200,1,80,1,0,false,boden,1,\nhimmel\nNotizen\r\n\n1,2,3"},
      {"odd but valid writing",
       " 2\n 1,100, 140,40,1,100,1,,,start,\n7, 0,40,+200,1,80,01,x,False,boden,1, Notiz\nhimmel\n",
       " 2\n 1,100, 140,40,1,100,1,,,start,\n7,1,40,200,1,80,1,x,false,boden,1, Notiz\nhimmel\n",
       false},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Name);
    Bearbeitung B = Oeffne(F.Datei);
    EXPECT_EQ(B.Dokument().Bytes(), F.Datei);
    ASSERT_TRUE(B.Verschieben({IdAuf(B, 1)}, 1, 0));
    EXPECT_EQ(B.Dokument().Bytes(), F.NachSchub);
    // Moving it back by hand gives the line as it was read when that was plain.
    ASSERT_TRUE(B.Verschieben({IdAuf(B, 1)}, -1, 0));
    // In the last case +200, 01 and False were rewritten as 200, 1 and false by the first move.
    // Moving back restores the position but not that writing; only undo does.
    EXPECT_EQ(B.Dokument().Bytes() == F.Datei, F.Schlicht);
    // The move and the move back are two steps, though together they may leave the bytes as they
    // were.
    ASSERT_TRUE(B.Rueckgaengig());
    ASSERT_TRUE(B.Rueckgaengig());
    EXPECT_EQ(B.Dokument().Bytes(), F.Datei);
  }
}

TEST(Leveldokument, AChangedWindows1252LineKeepsEveryByteTheCodePageLeavesUnassigned) {
  const std::string Start = "1,100,140,40,1,100,1,0,false,start,";
  // E4 followed by r is not valid UTF-8, so the line can't be treated as such when it is
  // rewritten.
  Bearbeitung B = Oeffne("2\n" + Start + "\n7,0,40,200,1,80,1,0,false,boden,1,B\xE4r\x81\x9D\nhimmel\n");
  ASSERT_TRUE(B.Verschieben({IdAuf(B, 1)}, 1, 0));
  EXPECT_EQ(B.Dokument().Bytes(),
            "2\n" + Start + "\n7,1,40,200,1,80,1,0,false,boden,1,B\xE4r\x81\x9D\nhimmel\n");
}

TEST(Leveldokument, ANewObjectGoesLastWithTheFilesLineEndAndTheCountIsRecomputed) {
  Bearbeitung B = Oeffne("2\r\n1,100,140,40,1,100,1,0,false,start,\r\n"
                         "7,0,40,200,1,80,1,0,false,boden,1,\r\nhimmel\r\n");
  // The order matters: type 13 has to come before the type 12 that leads to it. The new obstacle
  // gets 2 in field 11 because two objects that are not enemies stand before it.
  ASSERT_TRUE(B.Hinzufuegen(7, 400, 40));
  ASSERT_TRUE(B.Hinzufuegen(16, 500, 200));
  ASSERT_TRUE(B.Hinzufuegen(13, 600, 140));
  ASSERT_TRUE(B.Hinzufuegen(12, 0, 140));
  EXPECT_EQ(B.Dokument().Bytes(),
            "6\r\n1,100,140,40,1,100,1,0,false,start,\r\n"
            "7,0,40,200,1,80,1,0,false,boden,1,\r\n"
            "7,400,40,200,1,80,1,0,false,boden,2,\r\n"
            "16,500,200,40,1,40,1,0,false,gegner1,3,2,\r\n"
            "13,600,140,60,1,100,1,1,false,portal2,\r\n"
            "12,0,140,60,1,100,1,1,false,portal,\r\n"
            "himmel\r\n");
  EXPECT_EQ(B.Schritte().size(), 4u);
}

TEST(Leveldokument, ANewLevelIsSmallAndPassesTheCheck) {
  const Leveldokument D = Leveldokument::Neu();
  EXPECT_EQ(D[0].Typ(), 1);
  const std::string Bytes = D.Bytes();
  // The check gets the bytes directly; the name serves for its messages, and the test writes no
  // such file.
  const Pruefbericht Bericht = PruefeLevel(platform::GameFolder(kSpiel), "Neu.txt", &Bytes);
  EXPECT_TRUE(Bericht.Gut()) << (Bericht.Gut() ? "" : Bericht.Fehler.front().Text);
}

TEST(Leveldokument, BytesThatHoldNoLevelAreRefused) {
  // In turn: nothing at all, a count that is no number, a count of zero, and a count of 3 with too
  // few objects behind it.
  for (const std::string Bytes : {"", "zwei\nx\n", "0\nhimmel\n", "3\n1,2,\nhimmel\n"}) {
    EXPECT_THROW(Leveldokument::Lesen(Bytes), editor::Dokumentfehler) << Bytes;
  }
}

// start, obstacle, destination teleporter 4, teleporter 4, enemy
const std::string kKleinesLevel =
    "5\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
    "13,600,140,60,1,100,1,4,false,portal2,\n12,300,140,60,1,100,1,4,false,portal,\n"
    "16,500,200,40,1,40,1,0,false,gegner1,3,2,\nhimmel\n";

TEST(Bearbeitung, CommandsThatWouldBreakTheLevelAreRefusedAndChangeNothing) {
  struct Fall {
    const char* Grund;
    // Takes the editor as an argument because each case runs on a fresh one, and the ids are read
    // from that one.
    std::function<editor::Ergebnis(Bearbeitung&)> Befehl;
  };
  const auto Id = [](Bearbeitung& B, std::size_t i) { return B.Dokument()[i].Id; };
  // Positions are 0 start, 1 obstacle, 2 destination, 3 teleporter, 4 enemy. Removing 0 to 3
  // leaves only the enemy, hence nowhere to start. The last case adds 2147483647 to the start's x
  // of 100, which a 32-bit number can't hold.
  const Fall Faelle[] = {
      {"the divisor is 0", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "BreiteTeiler", "0"); }},
      {"'zehn' is not a valid whole number", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "X", "zehn"); }},
      {"is not a plain name inside bilder/", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "BildName", "../boden"); }},
      {"there is no picture bilder/fehlt.bmp", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "BildName", "fehlt"); }},
      {"holds a comma", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "BildName", "bo,den"); }},
      {"neither true nor false", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "Toedlich", "ja"); }},
      {"has no field Punkte", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 0)}, "Punkte", "3"); }},
      {"type 19 is not one of 1 to 18", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 1)}, "Typ", "19"); }},
      {"no teleporter with pair number 5 stands before", [&](Bearbeitung& B) { return B.SetzeFeld({Id(B, 3)}, "PaarNr", "5"); }},
      {"no teleporter with pair number 4 stands before", [&](Bearbeitung& B) { return B.Entfernen({Id(B, 2)}); }},
      {"nowhere to start", [&](Bearbeitung& B) { return B.Entfernen({Id(B, 0), Id(B, 1), Id(B, 2), Id(B, 3)}); }},
      {"background: there is no picture bilder/fehlt.bmp", [&](Bearbeitung& B) { return B.SetzeHintergrund("fehlt"); }},
      {"at least 1", [&](Bearbeitung& B) { return B.Groesse(Id(B, 1), 0, 10); }},
      {"would leave the range of whole numbers", [&](Bearbeitung& B) { return B.Verschieben({Id(B, 0)}, 2147483647, 0); }},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Grund);
    Bearbeitung B = Oeffne(kKleinesLevel);
    const editor::Ergebnis E = F.Befehl(B);
    EXPECT_FALSE(E.Ok);
    EXPECT_NE(E.Grund.find(F.Grund), std::string::npos) << E.Grund;
    EXPECT_EQ(B.Dokument().Bytes(), kKleinesLevel);
    // Equal bytes are not enough: a refused command that left an empty step would make the next
    // undo seem to do nothing.
    EXPECT_FALSE(B.KannRueckgaengig());
  }
  // A teleporter needs an earlier one to lead to.
  Bearbeitung Ohne = Oeffne("1\n1,100,140,40,1,100,1,0,false,start,\nhimmel\n");
  const editor::Ergebnis E = Ohne.Hinzufuegen(12, 0, 0);
  EXPECT_FALSE(E.Ok);
  EXPECT_NE(E.Grund.find("place its destination (type 13) first"), std::string::npos);
  // Removing a teleporter together with the one that leads to it is fine.
  Bearbeitung B = Oeffne(kKleinesLevel);
  // The rule is judged on the level that results, not after each single removal; the destination
  // alone was refused above.
  EXPECT_TRUE(B.Entfernen({IdAuf(B, 2), IdAuf(B, 3)}));
}

TEST(Bearbeitung, ANewKeyOrDoorGetsTheLowestNumberThatPairsIt) {
  const std::string Start = "1,100,140,40,1,100,1,0,false,start,\n";
  const struct {
    std::string Objekte;  // after the start marker
    int Typ;
    // Expected field 8 of the new object. Doors 7 and 3 without a key give a new key 3, the lower
    // one; a lone key 4 gives a new door 4; with key and door 1 already paired, the next key gets
    // 2.
    int Nr;
  } Faelle[] = {
      {"", 11, 1},
      {"", 17, 1},
      {"17,300,200,40,1,160,1,7,false,tor,0,\n17,400,200,40,1,160,1,3,false,tor,0,\n", 11, 3},
      {"14,300,200,40,1,160,1,0,false,tuer,0,\n", 11, 5},
      {"11,300,60,30,1,20,1,4,false,schluessel,\n", 17, 4},
      {"11,300,60,30,1,20,1,1,false,schluessel,\n17,400,200,40,1,160,1,1,false,tor,0,\n", 11, 2},
  };
  for (const auto& F : Faelle) {
    SCOPED_TRACE(F.Objekte);
    // The start marker plus one object for each line end, so every entry in Objekte must end its
    // lines with one. The count has to match or the level can't be read.
    const int N = 1 + static_cast<int>(std::count(F.Objekte.begin(), F.Objekte.end(), '\n'));
    Bearbeitung B = Oeffne(std::to_string(N) + "\n" + Start + F.Objekte + "himmel\n");
    const editor::Ergebnis E = B.Hinzufuegen(F.Typ, 500, 100);
    ASSERT_TRUE(E.Ok) << E.Grund;
    EXPECT_EQ(B.Dokument()[B.Dokument().Anzahl() - 1].Zahl(8), F.Nr);
  }
  // A key, then a door: a pair, with nothing to warn of.
  Bearbeitung B = Oeffne("1\n" + Start + "himmel\n");
  ASSERT_TRUE(B.Hinzufuegen(11, 300, 60));
  ASSERT_TRUE(B.Hinzufuegen(17, 400, 200));
  for (const editor::Problem& P : editor::Warnungen(B.Dokument())) {
    // Other warnings are allowed here; just those that speak of a key would mean the pair was not
    // made.
    EXPECT_EQ(P.Text.find("key"), std::string::npos) << P.Text;
  }
}

TEST(Bearbeitung, ObstaclesKeepHoldingTheirPlaceInTheObjectList) {
  // Nr of a platform or obstacle is its place among the objects that are not
  // enemies; one that held another number keeps it.
  const std::string Level =
      "5\n1,100,140,40,1,100,1,0,false,start,\n16,500,200,40,1,40,1,0,false,gegner1,3,2,\n"
      "7,0,40,200,1,80,1,0,false,boden,1,\n2,300,40,120,1,20,1,0,false,lift,2,300,600,0,100,3,0,\n"
      "7,900,40,200,1,80,1,0,false,boden,9,\nhimmel\n";
  Bearbeitung B = Oeffne(Level);
  // Takes a position in the document, where enemies count too, and returns field 11. It must be
  // asked only of objects that have that field, as the result is dereferenced unchecked.
  const auto Nr = [&](std::size_t i) { return *B.Dokument()[i].Zahl(11); };
  ASSERT_TRUE(B.Entfernen({IdAuf(B, 0)}));
  // The enemy is now at position 0 but takes no place in the list, so the obstacle behind it has
  // place 0 and the platform 1. The last obstacle held 9 while its place was 3, so its number is
  // left alone.
  EXPECT_EQ(Nr(1), 0);
  EXPECT_EQ(Nr(2), 1);
  EXPECT_EQ(Nr(3), 9);
  ASSERT_TRUE(B.Rueckgaengig());
  EXPECT_EQ(B.Dokument().Bytes(), Level);
  // The enemy becomes a pickup: it now takes a place in the list.
  ASSERT_TRUE(B.SetzeFeld({IdAuf(B, 1)}, "Typ", "3"));
  // The places are now start 0, pickup 1, obstacle 2 and platform 3.
  EXPECT_EQ(Nr(2), 2);
  EXPECT_EQ(Nr(3), 3);
  ASSERT_TRUE(B.Duplizieren({IdAuf(B, 3)}, 10, 0));
  // The copy is put last, at position 5. With no enemy left, position and place are the same, so
  // its number is 5 although the platform it came from has 3.
  EXPECT_EQ(Nr(5), 5);
  EXPECT_EQ(B.Dokument()[5].Zahl(12), 310) << "the copy's path moves with it";
}

TEST(Bearbeitung, ATestRunCanStartAnywhereWithoutChangingTheLevel) {
  Bearbeitung B = Oeffne(kKleinesLevel);
  // The extra start marker goes in front and the level's own one stays. That moves each later
  // object one place on, so the obstacle's number goes from 1 to 2, and the count from 5 to 6.
  EXPECT_EQ(B.MitStartBei(250, 300),
            "6\n1,250,300,40,1,100,1,0,false,start,\n1,100,140,40,1,100,1,0,false,start,\n"
            "7,0,40,200,1,80,1,0,false,boden,2,\n13,600,140,60,1,100,1,4,false,portal2,\n"
            "12,300,140,60,1,100,1,4,false,portal,\n16,500,200,40,1,40,1,0,false,gegner1,3,2,\n"
            "himmel\n");
  EXPECT_EQ(B.Dokument().Bytes(), kKleinesLevel);
  EXPECT_FALSE(B.KannRueckgaengig());
}

TEST(Bearbeitung, ChangingTheTypeKeepsWhatBothTypesRead) {
  Bearbeitung B = Oeffne(kKleinesLevel);
  // Set away from its default first, so that the lines below show it was carried over and not
  // filled in anew.
  ASSERT_TRUE(B.SetzeFeld({IdAuf(B, 1)}, "Toedlich", "true"));
  ASSERT_TRUE(B.SetzeFeld({IdAuf(B, 1)}, "Typ", "2"));
  EXPECT_EQ(B.Dokument()[1].Normalform(),
            "2,0,40,200,1,80,1,0,true,boden,1,0,300,40,40,3,0,");
  ASSERT_TRUE(B.SetzeFeld({IdAuf(B, 1)}, "Typ", "3"));
  // The fields behind the picture name are dropped, and field 8 goes from 0 to 10: it is not
  // carried over, although both types have a field there.
  EXPECT_EQ(B.Dokument()[1].Normalform(), "3,0,40,200,1,80,1,10,true,boden,");
  ASSERT_TRUE(B.Groesse(IdAuf(B, 1), 33, 7));
  EXPECT_EQ(B.Dokument()[1].Breite(), 33);
  EXPECT_EQ(B.Dokument()[1].Hoehe(), 7);
}

TEST(Bearbeitung, ADragIsOneStep) {
  Bearbeitung B = Oeffne(kKleinesLevel);
  const auto Id = IdAuf(B, 1);
  B.BeginneFolge("drag");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(B.Verschieben({Id}, 5, -2));
  B.BeendeFolge();
  // Comes after BeendeFolge, so it must be a step of its own and not join the drag.
  ASSERT_TRUE(B.Verschieben({Id}, 1, 0));
  ASSERT_EQ(B.Schritte().size(), 2u);
  EXPECT_EQ(B.Schritte()[0].Name, "drag");
  ASSERT_TRUE(B.Rueckgaengig());
  // The first undo takes back only the single move. Three times 5 and -2 remain: x 0 + 15 = 15, y
  // 40 - 6 = 34.
  EXPECT_EQ(B.Dokument()[1].Zahl(2), 15);
  EXPECT_EQ(B.Dokument()[1].Zahl(3), 34);
  ASSERT_TRUE(B.Rueckgaengig());
  EXPECT_EQ(B.Dokument().Bytes(), kKleinesLevel);
  EXPECT_FALSE(B.Rueckgaengig());
  ASSERT_TRUE(B.Wiederholen());
  // One redo brings back all three moves of the drag at once.
  EXPECT_EQ(B.Dokument()[1].Zahl(2), 15);
}

// Random commands, many of them refused, undone and redone at random: every
// state the history returns to is the one it left, and the level stays one
// the game accepts.
TEST(Bearbeitung, RandomCommandsUndoAndRedoToTheSameBytesAndKeepTheLevelSound) {
  const std::string Bytes = Dateiinhalt(kSpiel / "Map101.txt");
  // Good and bad values are mixed on purpose, so that refusals occur between commands that
  // succeed.
  const std::vector<std::string> Bilder{"boden", "lift", "fehlt", "../x", "himmel", ""};
  const std::vector<std::string> Werte{"0", "1", "-7", "40", "x", "true", "2147483647", "5"};
  for (unsigned Saat = 1; Saat <= 25; ++Saat) {
    SCOPED_TRACE("seed " + std::to_string(Saat));
    // A fixed seed lets a failing run be repeated; the trace above names it.
    std::mt19937 Zufall(Saat);
    // Gives 0 to n - 1; n must be above 0.
    const auto Wuerfel = [&](int n) { return static_cast<int>(Zufall() % static_cast<unsigned>(n)); };
    Bearbeitung B = Oeffne(Bytes);
    std::vector<std::string> Staende{Bytes};  // Staende[i]: after step i
    std::vector<editor::Objekt> Ablage;
    for (int Zug = 0; Zug < 40; ++Zug) {
      // A reference, not a copy: the checks after the command read the changed level through it.
      const Leveldokument& D = B.Dokument();
      // Needs at least one object. That holds because a command that would leave the level without
      // a place to start is refused.
      const auto Irgendeins = [&] { return D[static_cast<std::size_t>(Wuerfel(static_cast<int>(D.Anzahl())))].Id; };
      const std::size_t Vorher = B.Position();
      switch (Wuerfel(11)) {
        // Gives types 0 to 18; 0 is no type, so some of these are refused.
        case 0: B.Hinzufuegen(Wuerfel(19), Wuerfel(6000), Wuerfel(500)); break;
        // Both picks can be the same object, so the command also meets a repeated id.
        case 1: B.Entfernen({Irgendeins(), Irgendeins()}); break;
        case 2: B.Verschieben({Irgendeins()}, Wuerfel(41) - 20, Wuerfel(41) - 20); break;
        case 3: B.Groesse(Irgendeins(), Wuerfel(300) - 10, Wuerfel(300)); break;
        case 4: {
          const auto Id = Irgendeins();
          const auto Felder = editor::FelderVon(D[*D.Index(Id)].Typ());
          const editor::Feld& F = Felder[static_cast<std::size_t>(Wuerfel(static_cast<int>(Felder.size())))];
          const std::string Wert = F.Art == editor::Feldart::Bild
                                       ? Bilder[static_cast<std::size_t>(Wuerfel(6))]
                                       : Werte[static_cast<std::size_t>(Wuerfel(8))];
          // Field 1 is the type and gets a number from 0 to 19, which goes past the valid range at
          // both ends.
          B.SetzeFeld({Id}, std::string(F.Name), F.Nr == 1 ? std::to_string(Wuerfel(20)) : Wert);
          break;
        }
        case 5: B.Duplizieren({Irgendeins()}, 10, -10); break;
        // Copies the object first, so what is pasted does not depend on the document while that
        // changes.
        case 6: Ablage = {D[*D.Index(Irgendeins())]}; B.Einfuegen(Ablage, Wuerfel(5000), Wuerfel(400)); break;
        case 7: B.SetzeHintergrund(Bilder[static_cast<std::size_t>(Wuerfel(6))]); break;
        case 8: {
          B.BeginneFolge("drag");
          const auto Id = Irgendeins();
          // Runs one to five moves. They may all be refused or add up to nothing, so the sequence
          // may end without a step.
          for (int i = Wuerfel(5); i >= 0; --i) B.Verschieben({Id}, Wuerfel(21) - 10, 0);
          B.BeendeFolge();
          break;
        }
        case 9:
          if (B.Rueckgaengig()) {
            EXPECT_EQ(D.Bytes(), Staende[B.Position()]);
          }
          // Goes to the next turn of the loop, past the checks for new commands. For redo this
          // matters: it raises the position by one, which would be taken for a new step and cut
          // off states that can still be redone.
          continue;
        default:
          if (B.Wiederholen()) {
            EXPECT_EQ(D.Bytes(), Staende[B.Position()]);
          }
          continue;
      }
      ASSERT_LE(B.Position(), Vorher + 1) << "a command is at most one step";
      if (B.Position() > Vorher) {
        // A new step discards what could be redone. With five steps done and two undone, the
        // position is 3 and six states are kept; a command makes it 4, so states 0 to 3 stay and
        // the new one becomes the fifth.
        Staende.resize(B.Position());
        Staende.push_back(D.Bytes());
      } else {
        EXPECT_EQ(D.Bytes(), Staende[B.Position()]) << "a refused command changed the level";
      }
      ASSERT_EQ(B.Maengel(), std::vector<editor::Mangel>{});
    }
    // Guards the test itself: with few steps in the history, the comparisons would prove little.
    EXPECT_GT(Staende.size(), 10u) << "most commands were refused";
    // The last state, at the top of the history, is a level the game accepts.
    const std::string Letzter = Staende.back();
    // Taken from the list and not from the document, which may stand further back if the run ended
    // with undos.
    const Pruefbericht Bericht = PruefeLevel(platform::GameFolder(kSpiel), "Zufall.txt", &Letzter);
    EXPECT_TRUE(Bericht.Gut()) << Pruefzeile("Zufall.txt", Bericht.Fehler.front()) << "\n" << Letzter;
    while (B.Rueckgaengig()) {
    }
    EXPECT_EQ(B.Dokument().Bytes(), Bytes);
    // Redoes to the top of the history, so the result must be the last state wherever the random
    // run stopped.
    while (B.Wiederholen()) {
    }
    EXPECT_EQ(B.Dokument().Bytes(), Letzter);
  }
}

}  // namespace
