// The editor's real window under a virtual X display: a designer builds a tiny
// level from a file that does not exist yet with the mouse, plays it to the
// goal in the game's window, comes back and saves it; and watches the run the
// search found in the game's window and keeps it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/XFenster.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSpiel = ZWIRK_GAME_DIR;

// Shell lines after F5 or F6: the game's window has come and has the keyboard.
const char* const kSpielfensterAbwarten =
    "warte 60 zeigt '^Finde den Zwirk$' || { echo 'no game window'; exit 5; }\n";
// And when it went: the editor's window is back and has the keyboard.
const char* const kEditorAbwarten =
    "warte 60 zeigt '^Finde den Zwirk - editor' || { echo 'no editor'; exit 6; }\n";

// The start of a script under xvfb-run: the editor's window on X on `Datei`,
// with `Optionen`, its messages in fehler.txt of `Ordner`; the window found.
std::string Editorstart(const fs::path& Ordner, const fs::path& Datei, const std::string& Optionen) {
  const std::string P = Ordner.string();
  return "unset SDL_VIDEODRIVER SDL_RENDER_DRIVER; export SDL_AUDIODRIVER=dummy "
         "XDG_DATA_HOME='" + P + "/daten' "
         "LSAN_OPTIONS=suppressions='" ZWIRK_SOURCE_DIR "/tests/support/lsan-x11.supp'\n"
         "'" ZWIRK_EXE "' --dir '" + kSpiel.string() + "' --edit '" + Datei.string() + "' " +
         Optionen + " 2> '" + P + "/fehler.txt' & spiel=$!\n" + kFensterFinden;
}

// The pointer to (x, y) of the editor's window, then a click.
std::string Klick(int X, int Y) {
  return "xdotool mousemove --window \"$fenster\" " + std::to_string(X) + " " + std::to_string(Y) +
         "; sleep 0.2; xdotool click 1; sleep 0.3\n";
}

TEST(EditorfensterUnterX, EinWinzigesLevelMitDerMausGebautGespieltUndGespeichert) {
  for (const char* Programm : {"xvfb-run", "xdotool"}) {
    if (!Vorhanden(Programm)) GTEST_SKIP() << Programm << " is not installed (xvfb, xdotool)";
  }
  TestSpielordner Ordner;
  const fs::path Datei = Ordner.Pfad() / "Winzig.txt";
  // A new level: start at x 100, ground from 0 to 600, the goal at 470. The
  // view shows world x 0 at the window's left and world y 500 at its top.
  const std::string Skript =
      Editorstart(Ordner.Pfad(), Datei, "") +
      // A coin from the palette (type 3: the first row's third cell).
      Klick(808 + 2 * 40 + 20, 18 + 20) + Klick(303, 377) +
      // More ground (type 7) to the right, and the goal dragged over it.
      Klick(808 + 0 * 40 + 20, 18 + 40 + 20) + Klick(600, 460) +
      "xdotool mousemove --window \"$fenster\" 490 400; sleep 0.2; xdotool mousedown 1; "
      "sleep 0.2\n"
      "xdotool mousemove --window \"$fenster\" 560 400; sleep 0.2; "
      "xdotool mousemove --window \"$fenster\" 690 400; sleep 0.2; xdotool mouseup 1; sleep 0.3\n"
      // Played to the goal and back.
      "xdotool key F5\n" + kSpielfensterAbwarten +
      "xdotool keydown Right; sleep 7; xdotool keyup Right; sleep 0.5\n"
      "xdotool key F5\n" + kEditorAbwarten +
      "xdotool key ctrl+s; xdotool key ctrl+q\n"
      + kEndeAbwarten;
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env", {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "bash", "-c", Skript}, 240);
  const std::string Meldungen = Dateiinhalt(Ordner.Pfad() / "fehler.txt");
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe << Meldungen;
  EXPECT_NE(Lauf.Ausgabe.find("status 0"), std::string::npos) << Lauf.Ausgabe << Meldungen;
  EXPECT_NE(Meldungen.find("editor: test run ended: the goal was reached"), std::string::npos)
      << Meldungen;
  EXPECT_NE(Meldungen.find("editor: saved"), std::string::npos) << Meldungen;
  const std::string Level = Dateiinhalt(Datei);
  EXPECT_NE(Level.find("\n3,300,120,30,1,30,1,10,false,zwirk,\n"), std::string::npos) << Level;
  EXPECT_NE(Level.find("\n15,670,160,60,1,120,1,0,false,ziel,\n"), std::string::npos) << Level;
  const Prozessergebnis Check =
      Ausfuehren(ZWIRK_EXE, {"--check", "--dir", kSpiel.string(), Datei.string()});
  EXPECT_EQ(Check.Status, 0) << Check.Ausgabe;
}

// F6 replays the found run in the game's window (F6 there comes back, as F5
// does from a test run), W keeps it as the level's run.
TEST(EditorfensterUnterX, DerGefundeneLaufWirdImSpielfensterGezeigtUndBehalten) {
  BRAUCHT_X();
  TestSpielordner Ordner;
  const fs::path Datei = Ordner.Pfad() / "Flach.txt";
  Ordner.Datei("Flach.txt",
               "3\n1,100,140,40,1,100,1,0,false,start,\n7,-400,40,2000,1,80,1,0,false,boden,1,\n"
               "15,400,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  const std::string P = Ordner.Pfad().string();
  const std::string Skript =
      Editorstart(Ordner.Pfad(), Datei, "--budget 60") +
      // F6 until the search has found its run: while it searches, F6 only says so.
      "suchend() { grep -c 'still running' '" + P + "/fehler.txt'; }\n"
      "antwort() { [ \"$(suchend)\" -gt \"$1\" ] || zeigt '^Finde den Zwirk$'; }\n"
      "for i in $(seq 60); do\n"
      "  n=$(suchend); xdotool key F6\n"
      "  warte 60 antwort \"$n\" || exit 5\n"
      "  zeigt '^Finde den Zwirk$' && break; sleep 0.5\n"
      "done\n" + kSpielfensterAbwarten +
      "sleep 4; xdotool key F6\n" + kEditorAbwarten +
      "xdotool key w; xdotool key ctrl+q\n"
      + kEndeAbwarten;
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env", {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "bash", "-c", Skript}, 240);
  const std::string Meldungen = Dateiinhalt(Ordner.Pfad() / "fehler.txt");
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe << Meldungen;
  EXPECT_NE(Lauf.Ausgabe.find("status 0"), std::string::npos) << Lauf.Ausgabe << Meldungen;
  EXPECT_NE(Meldungen.find("editor: the found run ended: the goal was reached"), std::string::npos)
      << Meldungen;
  EXPECT_NE(Meldungen.find("editor: the found run is kept as Flach.run"), std::string::npos)
      << Meldungen;
  const std::string Gehalten = Dateiinhalt(Ordner.Pfad() / "Flach.run");
  EXPECT_EQ(Gehalten.rfind("# level Flach.txt\n# seed 1\n", 0), 0u) << Gehalten;
}

}  // namespace
