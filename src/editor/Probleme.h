#pragma once
// What is wrong with a level, shown live while it is edited: every error the
// level check reports, in its words, and warnings of what the game accepts but
// a designer would hardly want.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/Dokument.h"
#include "shell/Pruefen.h"

namespace editor {

struct Problem {
  enum class Art { Fehler, Warnung };
  Art Schwere = Art::Fehler;
  int Zeile = 0;           // the file's line; 0 for the level as a whole
  std::uint64_t Id = 0;    // the object it is about; 0 for none
  std::string Text;

  friend bool operator==(const Problem&, const Problem&) = default;
};

// The check's findings, each tied to the object on its line.
std::vector<Problem> Fehler(const Pruefbericht& Bericht, const Leveldokument& D);

// No goal; a door whose key is nowhere in the level; a key no door uses; a
// destination teleporter nothing leads to; a platform whose path does not hold
// its start; two identical objects on the same spot; an object wholly below
// the world's floor or more than 1,000 px to the side of every other. The
// editor shows them, and zwirk --check --warnings prints them.
std::vector<Problem> Warnungen(const Leveldokument& D);

// "FILE:LINE: TEXT" as the level check writes it; warnings say "warning: ".
std::string Problemzeile(const std::string& Datei, const Problem& P);

}  // namespace editor
