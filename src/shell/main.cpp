// Finde den Zwirk: the program entry.

#include <iostream>

#include "editor/OhneFenster.h"
#include "shell/Headless.h"
#include "shell/Optionen.h"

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
    case Optionen::Art::Headless: return HeadlessSpielen(O);
    case Optionen::Art::Pruefen: return LevelPruefen(O);
    case Optionen::Art::Fenster: return FensterSpielen(O);
    case Optionen::Art::Editieren:
      if (O.Ohnefenster) return EditierenOhneFenster(O);
      std::cerr << "zwirk: the editor's window is not there yet; edit with "
                   "zwirk --headless --edit FILE --input SCRIPT\n";
      return 2;
    case Optionen::Art::Uebersicht:
      std::cerr << "zwirk: --overview is not there yet\n";
      return 2;
  }
  return 0;
}
