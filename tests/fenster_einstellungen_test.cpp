// The settings file in the real window under a virtual X display: moved keys
// press their game keys (and the old key nothing), and the player's fullscreen
// toggle is written back keeping every other line. (Without a window manager X
// leaves the window's size alone in fullscreen: opening in fullscreen is
// checked on SDL's dummy driver.)

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/XFenster.h"

namespace {

// The recording's event lines without their times, and without the pointer's
// moves (X puts it where it likes as the window opens and goes fullscreen).
std::string Ereignisse(const std::string& Aufnahme) {
  std::istringstream Zeilen(Aufnahme);
  std::string Zeile, Alle;
  while (std::getline(Zeilen, Zeile)) {
    if (Zeile.empty() || Zeile[0] == '#') continue;
    const std::string Ereignis = Zeile.substr(Zeile.find(' ') + 1);
    if (Ereignis.rfind("move ", 0) != 0) Alle += Ereignis + ";";
  }
  return Alle;
}

TEST(FensterEinstellungen, WJumpsSpaceDoesNotAndTheFullscreenToggleIsWrittenBack) {
  BRAUCHT_X();
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,"}));
  const std::string Einstellungen =
      "# my settings\n"
      "[video]\n"
      "fullscreen = true   \n"
      "; jumping on W\n"
      "[keys]\n"
      "space = W\n"
      "[mine]\n"
      "colour = green\n";
  Ordner.Datei("ini/zwirk.ini", Einstellungen);
  const std::string P = Ordner.Pfad().string();
  const std::string Skript =
      "unset SDL_VIDEODRIVER SDL_RENDER_DRIVER; export SDL_AUDIODRIVER=dummy "
      "LSAN_OPTIONS=suppressions='" ZWIRK_SOURCE_DIR "/tests/support/lsan-x11.supp'\n"
      "'" ZWIRK_EXE "' --dir '" + P + "' --level Test.txt --config '" + P +
      "/ini/zwirk.ini' --record '" + P + "/aufnahme.txt' & spiel=$!\n" +
      kFensterFinden +
      "xdotool key space; sleep 0.3; xdotool key w; sleep 0.3\n"
      "xdotool key F11\n"
      // The settings file is written as the window leaves fullscreen.
      "warte 60 grep -q 'fullscreen = false' '" + P + "/ini/zwirk.ini' || exit 5\n"
      "kill $spiel; wait $spiel; echo status $?\n";
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env", {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "bash", "-c", Skript}, 240);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Ausgabe.find("status 0"), std::string::npos) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
  EXPECT_EQ(Ereignisse(Dateiinhalt(Ordner.Pfad() / "aufnahme.txt")), "down space;up space;close;");
  std::string Erwartet = Einstellungen;
  Erwartet.replace(Erwartet.find("true   "), 7, "false");
  EXPECT_EQ(Dateiinhalt(Ordner.Pfad() / "ini/zwirk.ini"), Erwartet);
}

}  // namespace
