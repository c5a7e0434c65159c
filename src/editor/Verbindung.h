#pragma once
// Linking two teleporters as the game links them: a teleporter (type 12)
// leads to the last teleporter before it in the file with its pair number.
// The editor never reorders lines, so of two teleporters the later one leads
// to the earlier one, and the later one must be a type 12; the link is made by
// giving it the earlier one's pair number.

#include <cstdint>
#include <string>
#include <variant>

#include "editor/Dokument.h"

namespace editor {

// The change that links two teleporters: the pair number the later one gets.
struct Teleporterlink {
  std::uint64_t Quelle;  // the later teleporter, which then leads to the earlier one
  std::uint64_t Ziel;
  int PaarNr;
};

// How to make the teleporters A and B (in either order) partners, or why the
// game cannot have it: not both teleporters, the later one a destination, a
// teleporter with that pair number between them, or another teleporter's link
// that the new number would change as well.
std::variant<Teleporterlink, std::string> Verbindung(const Leveldokument& D, std::uint64_t A,
                                                     std::uint64_t B);

}  // namespace editor
