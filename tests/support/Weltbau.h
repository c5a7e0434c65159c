#pragma once
// Helpers for building a case in a started test game: place the figure, reach
// an object by its index and class, count what the game logged.

#include <cstddef>
#include <string>

#include "combat/uSchuss.h"
#include "shell/uMain.h"

// The figure with its own left edge at `Links` and its top at `Oben`.
inline void StelleFigur(int Links, int Oben) {
  Figur->X = Links - 250;
  Figur->Y = Oben;
}

// The figure's own left edge in the world.
inline int FigurLinks() { return Figur->X + 250; }

// Entry i of Objekte as the class the test expects there.
template <class T>
T& ObjektNr(std::size_t i) {
  return dynamic_cast<T&>(*Objekte.at(i));
}

// How many entries of Objekte are of class T.
template <class T>
int AnzahlObjekte() {
  int n = 0;
  for (const auto& Objekt : Objekte) n += dynamic_cast<const T*>(Objekt.get()) != nullptr;
  return n;
}

// How many log entries begin with `Anfang` ("message ", "wav sounds/sieg", ...).
inline int AnzahlEintraege(const platform::EventLog& Log, const std::string& Anfang) {
  int n = 0;
  for (const std::string& Eintrag : Log.Entries()) n += Eintrag.rfind(Anfang, 0) == 0;
  return n;
}
