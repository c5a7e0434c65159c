#pragma once
// An error in a level file, with the file, the line and, where one field is at
// fault, the field: "Map101.txt, line 7, field 5: 'x' is not a valid whole number".

#include <string>

#include "platform/Error.h"

class LevelFehler : public platform::Error {
 public:
  // Zeile 0: the file as a whole; Feld 0: the line as a whole.
  LevelFehler(std::string Datei, int Zeile, int Feld, std::string Text);

  const std::string& Datei() const { return Datei_; }
  int Zeile() const { return Zeile_; }
  int Feld() const { return Feld_; }
  // The reason, with the field where there is one: "field 5: 'x' is not ...".
  const std::string& Grund() const { return Grund_; }

 private:
  std::string Datei_;
  int Zeile_;
  int Feld_;
  std::string Grund_;
};
