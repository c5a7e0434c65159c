// A run played in the window and recorded there replays headless to the same
// state, to the last field of the final trace line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

// Blank lines are skipped, so an empty line at the end does not hide the last trace line. A file
// that is missing or empty gives an empty string, not an error.
std::string LetzteZeile(const std::filesystem::path& Datei) {
  std::ifstream Ein(Datei);
  std::string Zeile, Letzte;
  while (std::getline(Ein, Zeile)) {
    if (!Zeile.empty()) Letzte = Zeile;
  }
  return Letzte;
}

std::string Lies(const std::filesystem::path& Datei) {
  std::ifstream Ein(Datei);
  std::stringstream Inhalt;
  Inhalt << Ein.rdbuf();
  return Inhalt.str();
}

TEST(Aufnahme, AWindowRunAndItsHeadlessReplayEndInTheSameState) {
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,", "7,0,40,4000,1,40,1,,,block,1,",
                                  "3,400,200,40,1,40,1,5,,start,"}));
  // Walk right, jump, collect, open the menu and close the window.
  Ordner.Datei("eingabe.txt",
               "# level Test.txt\n# seed 7\n100 down right\n400 tap space\n900 up right\n"
               "1000 down left\n1300 up left\n1500 tap esc\n1600 move 200 175\n1900 close\n");
  const auto P = Ordner.Pfad();
  // The window run takes its input from eingabe.txt and writes it out again as aufnahme.txt; the
  // headless run below is fed only that recording, so an event lost in it would show in the final
  // state.
  const Prozessergebnis Fenster = Ausfuehren(
      ZWIRK_EXE, {"--dir", P.string(), "--replay", (P / "eingabe.txt").string(), "--record",
                  (P / "aufnahme.txt").string(), "--trace", (P / "fenster.jsonl").string()},
      30);
  ASSERT_EQ(Fenster.Status, 0) << Fenster.Fehlerausgabe;

  const std::string Aufnahme = Lies(P / "aufnahme.txt");
  // Searching backwards from position 0 can match only at the very start, so the result is 0 if
  // the recording opens with these two lines and npos otherwise.
  EXPECT_EQ(Aufnahme.rfind("# level Test.txt\n# seed 7\n", 0), 0u) << Aufnahme;
  EXPECT_NE(Aufnahme.find("1500 tap esc\n"), std::string::npos) << Aufnahme;
  EXPECT_NE(Aufnahme.find("1900 close"), std::string::npos) << Aufnahme;

  const Prozessergebnis Headless = Ausfuehren(
      ZWIRK_EXE, {"--headless", "--dir", P.string(), "--input", (P / "aufnahme.txt").string(),
                  "--trace", (P / "headless.jsonl").string()},
      30);
  ASSERT_EQ(Headless.Status, 0) << Headless.Fehlerausgabe;
  const std::string Ende = LetzteZeile(P / "headless.jsonl");
  // Without this check two missing or empty traces would compare equal below.
  EXPECT_NE(Ende.find("\"final\":true"), std::string::npos);
  // The menu opened at 1500 is still open at the close, so the compared state includes it.
  EXPECT_NE(Ende.find("\"MenueAktiv\":true"), std::string::npos);
  EXPECT_EQ(LetzteZeile(P / "fenster.jsonl"), Ende);
}

}  // namespace
