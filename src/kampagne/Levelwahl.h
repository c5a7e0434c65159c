#pragma once
// What the level chooser shows: every level of the campaign, then the
// player's own, each with a small picture of the whole level, its name, where
// it stands, and whether it was won, the best time, the fewest lives lost and
// the most points. Choosing one answers the map box with its file name.

#include <map>
#include <string>

#include "kampagne/Kampagnenlauf.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "shell/uMain.h"

namespace kampagne {

// The lines a chooser's row shows under the name of a level.
std::vector<std::string> Levelzeilen(const std::optional<std::size_t>& Stelle, std::size_t Von,
                                     const std::optional<Levelstand>& Stand);

class Levelwahl {
 public:
  explicit Levelwahl(Kampagnenlauf& Lauf) : Lauf_(Lauf) {}

  // Every level to choose, pointing at the furthest campaign level reached
  // (the first when none is).
  TForm1::Levelauswahl Auswahl();

 private:
  struct Bild {
    std::string Hash;
    platform::Bitmap Pixel;
  };
  // The level's picture, made once for each version of its file.
  const platform::Bitmap& Vorschau(const std::string& Level, const std::string& Hash);

  Kampagnenlauf& Lauf_;
  std::map<std::string, Bild> Bilder_;
};

}  // namespace kampagne
