#pragma once
// The outside of a game that a search plays: every picture the level can ask
// for in play is loaded once before the search starts, nothing sounds, nothing
// is drawn, and a pause only moves the game's clock.

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/PictureStore.h"
#include "shell/Spielstand.h"
#include "shell/Welt.h"

namespace loeser {

class Suchwelt : public Umwelt {
 public:
  // Loads from `Bilder` every picture that the level of `S` can show in play.
  Suchwelt(platform::PictureStore& Bilder, const Spielstand& S);

  // From memory. A name not foreseen is loaded once; a picture that failed to
  // load fails again with the same words at every use.
  Sprite Bilder(const std::string& BildName) override;
  void Effekt(const std::string&, int) override {}
  void Pause(Spielstand& S, int Ms) override;
  void Beschriften(const Spielstand&) override {}
  void Zeichnen(const Spielstand&) override {}

 private:
  struct Eintrag {
    std::optional<Sprite> Bilder;
    std::string Fehler;
  };
  const Eintrag& Lade(const std::string& BildName);

  platform::PictureStore& Speicher_;
  std::unordered_map<std::string, Eintrag> Geladen_;
};

// The level `Datei` of `Ordner` as the program's first level start builds it,
// at time 0, in a state of its own; `Saat` seeds the random numbers as --seed
// does. Throws the error that the level start shows.
Spielstand Levelstart(const platform::GameFolder& Ordner, const std::string& Datei,
                      std::int64_t Saat);

}  // namespace loeser
