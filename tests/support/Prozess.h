#pragma once
// Runs the game's executable as its own process, the way a level designer or
// a script would, and collects what it prints.

#include <string>
#include <vector>

struct Prozessergebnis {
  // The exit status; -1 when the process was killed by a signal or timed out.
  int Status = -1;
  bool Abgebrochen = false;  // it outlived the time limit and was killed
  std::string Ausgabe;       // standard output
  std::string Fehlerausgabe; // standard error

  // The first line of standard output, without its line end.
  std::string ErsteZeile() const;
};

// Runs `Programm` with `Argumente` (no shell in between) and waits at most
// `Sekunden` for it to end.
Prozessergebnis Ausfuehren(const std::string& Programm, const std::vector<std::string>& Argumente,
                           int Sekunden = 30);
