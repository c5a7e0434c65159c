#pragma once
// For the tests of the real window under a virtual X display (xvfb-run).

#include <string>

// Whether `Programm` is found on PATH.
bool Vorhanden(const std::string& Programm);

// Shell lines that wait for the game's window (the game runs as $spiel), put
// its id in $fenster and give it the keyboard; they exit with 3 when no window comes.
extern const char* const kFensterFinden;

// Skips the test when xvfb-run or xdotool is missing.
#define BRAUCHT_X()                                                                       \
  for (const char* Programm : {"xvfb-run", "xdotool"}) {                                  \
    if (!Vorhanden(Programm)) {                                                           \
      GTEST_SKIP() << Programm << " is not installed (Debian packages xvfb, xdotool);"    \
                   << " the window test needs a virtual X display";                       \
    }                                                                                     \
  }
