#pragma once
// Runs the game's executable as its own process, the way a level designer or
// a script would, and collects what it prints.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Prozessergebnis {
  // The exit status; -1 when the process was killed by a signal or timed out.
  int Status = -1;
  bool Abgebrochen = false;  // it outlived the time limit and was killed
  std::string Ausgabe;       // standard output
  std::string Fehlerausgabe; // standard error

  // The first line of standard output, without its line end.
  std::string ErsteZeile() const;
};

// Runs `Programm` with `Argumente` (no shell in between), in `Arbeitsordner`
// when one is given, and waits at most `Sekunden` for it to end.
Prozessergebnis Ausfuehren(const std::string& Programm, const std::vector<std::string>& Argumente,
                           int Sekunden = 30, const std::filesystem::path& Arbeitsordner = {});

// The last state of a trace that the game wrote to standard output (--trace -).
nlohmann::json LetzterZustand(const std::string& Ausgabe);
