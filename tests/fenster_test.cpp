// The real window under a virtual X display: keys sent to it walk the figure
// and open the menu, seen in the window's own picture.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Bitmap.h"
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
      "import -window \"$fenster\" BMP3:'" + Bilder + "/vorher.bmp'\n"
      "xdotool keydown Right; sleep 0.6; xdotool keyup Right; sleep 0.3\n"
      "import -window \"$fenster\" BMP3:'" + Bilder + "/nachher.bmp'\n"
      "xdotool key Escape; sleep 0.6\n"
      "import -window \"$fenster\" BMP3:'" + Bilder + "/menue.bmp'\n"
      "kill $spiel; wait $spiel 2>/dev/null; exit 0\n";
  const Prozessergebnis Lauf = Ausfuehren(
      "/usr/bin/env", {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "bash", "-c", Skript}, 60);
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

}  // namespace
