// The real window under virtual X displays of today's sizes: it opens at the
// largest whole factor that fits, a click on a scaled menu button hits it, and
// a run played while pausing, toggling fullscreen, resizing and taking a
// screenshot replays headless to the very same trace. (Without a window
// manager X leaves the window's size as it is in fullscreen; the toggle itself
// is checked on SDL's dummy driver.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Png.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/XFenster.h"

namespace {

namespace fs = std::filesystem;

std::string Lies(const fs::path& Datei) {
  std::ifstream Ein(Datei);
  std::stringstream Inhalt;
  Inhalt << Ein.rdbuf();
  return Inhalt.str();
}

// The start of a script under xvfb-run: the game in its window on X (not SDL's
// dummy driver), recording and tracing, its window found and focused.
std::string Spielstart(const fs::path& Ordner) {
  const std::string P = Ordner.string();
  return "unset SDL_VIDEODRIVER SDL_RENDER_DRIVER; export SDL_AUDIODRIVER=dummy "
         "XDG_DATA_HOME='" + P + "/daten' XDG_CONFIG_HOME='" + P + "/einstellungen' "
         "LSAN_OPTIONS=suppressions='" ZWIRK_SOURCE_DIR "/tests/support/lsan-x11.supp'\n"
         "'" ZWIRK_EXE "' --dir '" + P + "' --level Test.txt --record '" + P +
         "/aufnahme.txt' --trace '" + P + "/fenster.jsonl' & spiel=$!\n" +
         kFensterFinden +
         "groesse() { xdotool getwindowgeometry \"$fenster\" | sed -n 's/.*Geometry: //p'; }\n"
         "echo \"geoeffnet $(groesse)\"\n";
}

// The pointer to the menu's exit button (at 250,275 of the play field, which
// lies at 16,98) in a window whose picture is at (x, y) at `factor`.
std::string KlickeExit(int x, int y, int factor) {
  return "xdotool mousemove --window \"$fenster\" " + std::to_string(x + factor * 266 + factor / 2) +
         " " + std::to_string(y + factor * 373 + factor / 2) + "; sleep 0.3; xdotool click 1\n";
}

Prozessergebnis UnterX(const std::string& Bildschirm, const std::string& Skript) {
  return Ausfuehren("/usr/bin/env",
                    {"xvfb-run", "-a", "-s", "-screen 0 " + Bildschirm + "x24", "bash", "-c", Skript},
                    240);
}

void Spielordner(TestSpielordner& Ordner) {
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,", "7,0,40,4000,1,40,1,,,block,1,"}));
}

struct Bildschirm {
  const char* Groesse;
  int Faktor;
};

class FensterBildschirm : public ::testing::TestWithParam<Bildschirm> {};

TEST_P(FensterBildschirm, OeffnetBeimGroesstenGanzenFaktorUndDerExitKnopfTrifft) {
  BRAUCHT_X();
  const Bildschirm B = GetParam();
  TestSpielordner Ordner;
  Spielordner(Ordner);
  const Prozessergebnis Lauf =
      UnterX(B.Groesse, Spielstart(Ordner.Pfad()) + "xdotool key Escape\n" +
                            MenueAbwarten(0, 0, B.Faktor) +
                            KlickeExit(0, 0, B.Faktor) + kEndeAbwarten);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
  const std::string Erwartet = std::to_string(534 * B.Faktor) + "x" + std::to_string(615 * B.Faktor);
  EXPECT_NE(Lauf.Ausgabe.find("geoeffnet " + Erwartet + "\n"), std::string::npos) << Lauf.Ausgabe;
  EXPECT_NE(Lauf.Ausgabe.find("status 0"), std::string::npos) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
  const std::string Aufnahme = Lies(Ordner.Pfad() / "aufnahme.txt");
  EXPECT_NE(Aufnahme.find(" click 250 275\n"), std::string::npos) << Aufnahme;
}

INSTANTIATE_TEST_SUITE_P(Heute, FensterBildschirm,
                         ::testing::Values(Bildschirm{"1920x1080", 1}, Bildschirm{"2560x1440", 2},
                                           Bildschirm{"3840x2160", 3}));

TEST(FensterBildschirme, EinLaufMitPauseVollbildGroesseUndBildschirmfotoSpieltHeadlessGleich) {
  BRAUCHT_X();
  TestSpielordner Ordner;
  Spielordner(Ordner);
  const std::string Skript =
      Spielstart(Ordner.Pfad()) +
      "xdotool keydown Right; sleep 0.5\n"
      "xdotool key p; sleep 0.5\n"  // the pause lets go of Right for the game
      "xdotool keyup Right; xdotool key p; sleep 0.3\n"
      "xdotool keydown Left; sleep 0.3\n"
      "xdotool key F11; sleep 0.5; xdotool key alt+Return; xdotool key F12\n"
      // The screenshot says the game has left fullscreen too: only then is
      // the size the player gives the window its own.
      "foto() { ls '" + (Ordner.Pfad() / "daten/zwirk/screenshots").string() + "' | grep -q png; }\n"
      "warte 60 foto || exit 5\n"
      "xdotool windowsize \"$fenster\" 1200 1300\n"
      "groesse_ist() { [ \"$(groesse)\" = \"$1\" ]; }\n"
      "warte 60 groesse_ist 1200x1300 || exit 6\n"
      "xdotool keyup Left; xdotool key space; sleep 0.5\n"
      "xdotool key Escape\n" + MenueAbwarten(66, 35, 2) + KlickeExit(66, 35, 2) + kEndeAbwarten;
  const Prozessergebnis Fenster = UnterX("2560x1440", Skript);
  ASSERT_EQ(Fenster.Status, 0) << Fenster.Ausgabe << Fenster.Fehlerausgabe;
  EXPECT_NE(Fenster.Ausgabe.find("geoeffnet 1068x1230\n"), std::string::npos) << Fenster.Ausgabe;
  EXPECT_NE(Fenster.Ausgabe.find("status 0"), std::string::npos) << Fenster.Ausgabe;

  const fs::path P = Ordner.Pfad();
  const std::string Aufnahme = Lies(P / "aufnahme.txt");
  EXPECT_NE(Aufnahme.find(" up right\n"), std::string::npos) << Aufnahme;
  EXPECT_NE(Aufnahme.find(" click 250 275\n"), std::string::npos) << Aufnahme;
  // The screenshot: the logical picture, unscaled, named on standard error.
  const fs::path Fotos = P / "daten/zwirk/screenshots";
  ASSERT_TRUE(fs::is_directory(Fotos));
  const fs::path Foto = fs::directory_iterator(Fotos)->path();
  EXPECT_NE(Fenster.Fehlerausgabe.find(Foto.string()), std::string::npos) << Fenster.Fehlerausgabe;
  const platform::Bitmap Bild = platform::LoadPng(Foto);
  EXPECT_EQ(Bild.Width(), 534);
  EXPECT_EQ(Bild.Height(), 615);

  const Prozessergebnis Headless = Ausfuehren(
      ZWIRK_EXE, {"--headless", "--dir", P.string(), "--input", (P / "aufnahme.txt").string(),
                  "--trace", (P / "headless.jsonl").string()},
      30);
  ASSERT_EQ(Headless.Status, 0) << Headless.Fehlerausgabe;
  const std::string Spur = Lies(P / "headless.jsonl");
  EXPECT_GT(Spur.size(), 1000u);
  EXPECT_TRUE(Lies(P / "fenster.jsonl") == Spur) << "the window's trace differs from its replay's";
}

}  // namespace
