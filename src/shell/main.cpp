// Finde den Zwirk: the program entry.

#include <iostream>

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
  }
  return 0;
}
