// Finde den Zwirk in the browser: the program entry. The page (index.html)
// turns its address into the command line: the game in its window (the
// canvas), or a recorded run headless with its trace. When the program ends
// the page is told, with the exit status.

#include <emscripten.h>

#include <iostream>
#include <string_view>

#include "Messung.h"

#include "shell/Headless.h"
#include "shell/Optionen.h"

namespace {

// The page learns that the program has ended, and how.
EM_JS(void, EndeMelden, (int Status), {
  if (Module.onProgramEnd) Module.onProgramEnd(Status);
});

int Programm(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--bench") return TaktMessen();
  try {
    const Optionen O = LiesOptionen(argc, argv);
    if (O.Modus == Optionen::Art::Headless) return HeadlessSpielen(O);
    if (O.Modus == Optionen::Art::Fenster) return FensterSpielen(O);
    std::cerr << "zwirk: the page plays the game and replays runs; the rest is the desktop's\n";
  } catch (const OptionsFehler& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int Status = Programm(argc, argv);
  std::cout.flush();
  std::cerr.flush();
  EndeMelden(Status);
  return Status;
}
