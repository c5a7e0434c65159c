// Finde den Zwirk: the program entry.

#include <iostream>

#include "editor/OhneFenster.h"
#include "editor/Uebersicht.h"
#include "editor/Warnpruefung.h"
#include "platform/sdl/PictureText.h"
#include "platform/sdl/SdlWindowPainter.h"
#include "shell/EditorFenster.h"
#include "shell/Headless.h"
#include "shell/Optionen.h"
#include "solver/Loesen.h"

// Options are read before anything else starts, so a usage error prints one line and ends with 2.
// Otherwise the chosen mode's return value becomes the exit code.
int main(int argc, char** argv) {
  Optionen O;
  try {
    O = LiesOptionen(argc, argv);
  } catch (const OptionsFehler& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  switch (O.Modus) {
    case Optionen::Art::Hilfe: std::cout << kHilfe; return 0;
    case Optionen::Art::Version: std::cout << kVersion; return 0;
    case Optionen::Art::Headless: return HeadlessSpielen(O);
    case Optionen::Art::Pruefen: return O.Warnungen ? LevelPruefenMitWarnungen(O) : LevelPruefen(O);
    case Optionen::Art::Fenster: return FensterSpielen(O);
    case Optionen::Art::Editieren:
      if (O.Ohnefenster) {
        // The callback holds Text by reference, so it must not be kept beyond this call.
        platform::sdl::PictureText Text(platform::sdl::kFontPixels);
        return EditierenOhneFenster(O, [&](platform::Bitmap& Bild, const platform::ScreenText& Z) {
          Text.Draw(Bild, Z);
        });
      }
      return EditierenImFenster(O);
    case Optionen::Art::Loesen: {
      // The solver draws text only through this callback, which keeps SDL out of
      // solver/Loesen.cpp.
      platform::sdl::PictureText Text(12);
      return LevelLoesen(O, [&](platform::Bitmap& Bild, int X, int Y, const std::string& Zeile,
                                std::uint32_t Farbe) { Text.Draw(Bild, X, Y, Zeile, Farbe); });
    }
    case Optionen::Art::Uebersicht: {
      platform::sdl::PictureText Text(12);
      return UebersichtSchreiben(O, [&](platform::Bitmap& Bild, int X, int Y,
                                        const std::string& Zeile, std::uint32_t Farbe) {
        Text.Draw(Bild, X, Y, Zeile, Farbe);
      });
    }
  }
  // Each case above returns, so this is reached only if Modus holds a value without a case. A new
  // mode needs its own case, or it ends here silently with success.
  return 0;
}
