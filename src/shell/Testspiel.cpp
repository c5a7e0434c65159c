/*
 * Plays a level through Spielen, whose callback saves Gewonnen before the globals are reset.
 */
#include "shell/Testspiel.h"

#include "shell/Programm.h"
#include "shell/uMain.h"

bool SpieleTestlauf(platform::Application& App, const std::string& Datei, std::ostream* Spur) {
  bool Erreicht = false;
  Spielen(App, Datei, Spur, [&](TForm1&) { Erreicht = Gewonnen; });
  return Erreicht;
}
