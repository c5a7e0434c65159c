// The real window under a virtual X display: keys sent to it walk the figure
// and open the menu, seen in the window's own picture; the desktop matches the
// game's and the editor's windows to the menu entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/Bitmap.h"
#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"
#include "support/XFenster.h"

namespace {

// The background column shown at the play field's left edge: the fixture's
// background encodes its column in every pixel.
int HintergrundSpalte(const platform::Bitmap& Fenster) {
  return static_cast<int>((Fenster.Pixel(16 + 2, 98 + 10) >> 8) & 0xFFF) - 2;
}

TEST(Fenster, KeysSentToTheWindowWalkTheFigureAndOpenTheMenu) {
  for (const char* Programm : {"xvfb-run", "xdotool", "import"}) {
    if (!Vorhanden(Programm)) {
      GTEST_SKIP() << Programm << " is not installed (Debian packages xvfb, xdotool, imagemagick);"
                   << " the window test needs a virtual X display";
    }
  }
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,"}));
  const std::string Bilder = Ordner.Pfad().string();
  const std::string Skript =
      "unset SDL_VIDEODRIVER; export SDL_AUDIODRIVER=dummy\n"
      "'" ZWIRK_EXE "' --dir '" + Bilder + "' --level Test.txt & spiel=$!\n" +
      kFensterFinden +
      "cd '" + Bilder + "'\n"
      "bild() { import -window \"$fenster\" BMP3:\"$1\"; }\n"
      // The play field alone (the clock above it goes on).
      "feld() { convert \"$1\" -crop 500x500+16+98 rgb:- | md5sum; }\n"
      "anders() { bild jetzt.bmp && [ \"$(feld jetzt.bmp)\" != \"$(feld vorher.bmp)\" ]; }\n"
      "ruhig() {\n"
      "  bild nachher.bmp && sleep 0.3 && bild jetzt.bmp &&\n"
      "    [ \"$(feld jetzt.bmp)\" = \"$(feld nachher.bmp)\" ]\n"
      "}\n"
      "bild vorher.bmp; xdotool keydown Right\n"
      "warte 60 anders || exit 5\n"
      "sleep 0.6; xdotool keyup Right\n"
      "warte 60 ruhig || exit 6\n"
      "xdotool key Escape\n" + MenueAbwarten(0, 0, 1) + "bild menue.bmp\n"
      "kill $spiel; wait $spiel 2>/dev/null; exit 0\n";
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env", {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "bash", "-c", Skript}, 240);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe;

  const auto Vorher = platform::Bitmap::Load(Ordner.Pfad() / "vorher.bmp");
  const auto Nachher = platform::Bitmap::Load(Ordner.Pfad() / "nachher.bmp");
  const auto Menue = platform::Bitmap::Load(Ordner.Pfad() / "menue.bmp");
  ASSERT_EQ(Vorher.Width(), 534);
  ASSERT_EQ(Vorher.Height(), 615);
  // The figure starts with the view's left edge at x -150, background column 850;
  // walking right scrolls the view by 10 px a tick.
  EXPECT_EQ(HintergrundSpalte(Vorher), 850);
  const int Gelaufen = (HintergrundSpalte(Nachher) - 850 + 1000) % 1000;
  EXPECT_GE(Gelaufen, 100) << "the view did not follow the figure to the right";
  // The figure itself stays at x 250 of the play field.
  EXPECT_EQ(Nachher.Pixel(16 + 270, 98 + 500 - 100), 0x2050C0u);
  // The menu's info button (blue, at 150,150 in the play field) is shown.
  EXPECT_EQ(Menue.Pixel(16 + 250, 98 + 175), 0x0000C0u);
  EXPECT_NE(Nachher.Pixel(16 + 250, 98 + 175), 0x0000C0u);
}

// A desktop shows the menu entry's icon on a window whose class (both of its
// names) is the entry's StartupWMClass: the game's window and the editor's.
TEST(Fenster, TheGamesAndTheEditorsWindowCarryTheClassTheDesktopEntryNames) {
  for (const char* Programm : {"xvfb-run", "xdotool", "xprop"}) {
    if (!Vorhanden(Programm)) {
      GTEST_SKIP() << Programm << " is not installed (Debian packages xvfb, xdotool, x11-utils);"
                   << " the window test needs a virtual X display";
    }
  }
  const std::string Eintrag =
      Dateiinhalt(ZWIRK_SOURCE_DIR "/share/applications/" ZWIRK_ID ".desktop");
  std::smatch Treffer;
  ASSERT_TRUE(std::regex_search(Eintrag, Treffer, std::regex("\\nStartupWMClass=([^\\n]*)\\n")))
      << Eintrag;
  const std::string Klasse = Treffer[1];
  EXPECT_EQ(Klasse, ZWIRK_ID) << "the entry names the class after the desktop id";

  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,"}));
  const std::string P = Ordner.Pfad().string();
  // The game's window, then the editor's, each asked for its class and closed.
  std::string Skript =
      "unset SDL_VIDEODRIVER SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS\n"
      "export SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + P + "/daten' "
      "LSAN_OPTIONS=suppressions='" ZWIRK_SOURCE_DIR "/tests/support/lsan-x11.supp'\n";
  for (const std::string Art : {"--level", "--edit"}) {
    Skript += "'" ZWIRK_EXE "' --dir '" + P + "' " + Art + " Test.txt & spiel=$!\n" +
              kFensterFinden + "echo \"" + Art + " $(xprop -id \"$fenster\" WM_CLASS)\"\n"
              "kill $spiel; wait $spiel 2>/dev/null\n";
  }
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env", {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "bash", "-c", Skript}, 240);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Ausgabe << Lauf.Fehlerausgabe;
  const std::string Erwartet = "WM_CLASS(STRING) = \"" + Klasse + "\", \"" + Klasse + "\"\n";
  EXPECT_NE(Lauf.Ausgabe.find("--level " + Erwartet), std::string::npos) << Lauf.Ausgabe;
  EXPECT_NE(Lauf.Ausgabe.find("--edit " + Erwartet), std::string::npos) << Lauf.Ausgabe;
}

}  // namespace
