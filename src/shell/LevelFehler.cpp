/*
 * Builds the text of a level error from file, line and field, leaving out a line or field of 0,
 * and keeps the parts for callers.
 */
#include "shell/LevelFehler.h"

namespace {

std::string MitFeld(int Feld, const std::string& Text) {
  return Feld > 0 ? "field " + std::to_string(Feld) + ": " + Text : Text;
}

std::string Meldung(const std::string& Datei, int Zeile, int Feld, const std::string& Text) {
  std::string Ort = Datei;
  if (Zeile > 0) Ort += ", line " + std::to_string(Zeile);
  return Ort + (Feld > 0 ? ", " : ": ") + MitFeld(Feld, Text);
}

}  // namespace

// The base is initialised first, so Meldung reads Datei before the move empties it.
LevelFehler::LevelFehler(std::string Datei, int Zeile, int Feld, std::string Text)
    : platform::Error(Meldung(Datei, Zeile, Feld, Text)),
      Datei_(std::move(Datei)),
      Zeile_(Zeile),
      Feld_(Feld),
      Grund_(MitFeld(Feld, Text)) {}
