#pragma once
// What makes the game reject a level, as far as the editor can see it in the
// document: numbers that are none, a divisor of 0, a picture that is missing or
// lies outside bilder/, a teleporter without an earlier partner, a level with
// nothing to start at. A command that would add such a fault is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/Dokument.h"
#include "platform/GameFolder.h"

namespace editor {

// Whether the game folder holds a file, named relative to it ("bilder/boden.bmp").
using Dateipruefung = std::function<bool(const std::string& Relativ)>;
// The game folder's answer, whatever the case of the letters, as the game finds files.
Dateipruefung ImSpielordner(platform::GameFolder Ordner);

struct Mangel {
  std::uint64_t Id = 0;  // 0: the level as a whole (the background, the count)
  std::string Text;
  friend bool operator==(const Mangel&, const Mangel&) = default;
};

std::vector<Mangel> Maengel(const Leveldokument& D, const Dateipruefung& Vorhanden);

// Why a picture name cannot be a level's picture (outside bilder/, a comma, a
// missing file); none when it can. `MitMaske`: the mask NAME_n must be there too.
std::optional<std::string> Bildmangel(const std::string& Name, bool MitMaske,
                                      const Dateipruefung& Vorhanden);

}  // namespace editor
