#pragma once
// For the tests of the real window under a virtual X display (xvfb-run).

#include <string>

// Whether `Programm` is found on PATH.
bool Vorhanden(const std::string& Programm);

// Shell lines that wait for the game's window (the game runs as $spiel), put
// its id in $fenster and give it the keyboard; they exit with 3 when no window comes.
// They define `warte SECONDS COMMAND...` (COMMAND until it succeeds, at most
// SECONDS), `zeigt TITLE` (the visible window whose title matches, focused)
// and `hat_farbe X Y '#RRGGBB'` (the window's pixel at X, Y has that colour).
extern const char* const kFensterFinden;

// Shell lines after kFensterFinden: the game must end by itself within a
// minute; they print "status N" with its exit status, or exit with 4.
extern const char* const kEndeAbwarten;

// Skips the test when xvfb-run or xdotool is missing.
#define BRAUCHT_X()                                                                       \
  for (const char* Programm : {"xvfb-run", "xdotool"}) {                                  \
    if (!Vorhanden(Programm)) {                                                           \
      GTEST_SKIP() << Programm << " is not installed (Debian packages xvfb, xdotool);"    \
                   << " the window test needs a virtual X display";                       \
    }                                                                                     \
  }

// Shell lines that wait until the game's window shows its menu, its picture at
// (X, Y) of the window at the whole factor `Faktor`; they exit with 7 when it does not.
std::string MenueAbwarten(int X, int Y, int Faktor);
