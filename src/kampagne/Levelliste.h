#pragma once
// The levels a player can choose: the campaign, the game's levels in the order
// they are played (levels.txt in the game folder: one level file a line, '#'
// starts a comment), and after it the player's own levels, the level files in
// the player's folder that the campaign does not name.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameFolder.h"

namespace kampagne {

struct Levelliste {
  std::vector<std::string> Kampagne;  // in the order they are played
  std::vector<std::string> Eigene;    // the player's own, by name

  // The campaign's level after `Datei` (compared whatever the case), if there is one.
  std::optional<std::string> Naechster(const std::string& Datei) const;
  // Where `Datei` stands in the campaign, if it does.
  std::optional<std::size_t> Stelle(const std::string& Datei) const;
  // Every level, the campaign's first.
  std::vector<std::string> Alle() const;
};

// The campaign of the text `Text` of the file `Name`. A line the game cannot
// use costs one warning, "levels.txt:4: ...", and is left out: a name with a
// folder in it, one that is not a .txt file, one given twice, or (when
// `Gibt` is given) a level that is not there.
std::vector<std::string> LiesKampagne(std::string_view Text, const std::string& Name,
                                      std::ostream& Warnungen,
                                      const std::function<bool(const std::string&)>& Gibt = {});

// The campaign of the game folder (levels.txt as Find finds it; none without
// the file, with a warning) and the player's own levels in `Spielerordner`,
// sorted by name.
Levelliste LiesLevelliste(const platform::GameFolder& Ordner,
                          const std::optional<std::filesystem::path>& Spielerordner,
                          std::ostream& Warnungen);

// Whether two level file names name the same file (the game finds names
// whatever the case of their letters).
bool GleicherName(std::string_view A, std::string_view B);

}  // namespace kampagne
