/*
 * Builds the rows of the level chooser. Auswahl walks the campaign and then the player's levels,
 * and uses one hash per level both to look up the saved results and to decide whether the cached
 * preview still fits. The previews stay in Bilder_ between calls, so a later call redraws only
 * what changed.
 */
#include "kampagne/Levelwahl.h"

#include "platform/Error.h"
#include "shell/Levelbild.h"

namespace kampagne {

std::vector<std::string> Levelzeilen(const std::optional<std::size_t>& Stelle, std::size_t Von,
                                     const std::optional<Levelstand>& Stand) {
  std::string Ort = Stelle ? "Level " + std::to_string(*Stelle + 1) + " von " + std::to_string(Von)
                           : std::string("eigene Map");
  if (!Stand || !Stand->Gewonnen) return {Ort + " · noch nicht gewonnen"};
  std::string Werte;
  const auto Dazu = [&](const std::string& Teil) {
    Werte += (Werte.empty() ? "" : " · ") + Teil;
  };
  if (Stand->BesteTicks) Dazu("Bestzeit " + Sekunden(*Stand->BesteTicks) + " s");
  if (Stand->WenigsteVerloren) Dazu("Leben verloren " + std::to_string(*Stand->WenigsteVerloren));
  if (Stand->MeistePunkte) Dazu("Punkte " + std::to_string(*Stand->MeistePunkte));
  return {Ort + " · gewonnen", Werte};
}

const platform::Bitmap& Levelwahl::Vorschau(const std::string& Level, const std::string& Hash) {
  Bild& B = Bilder_[Level];
  // An empty hash never counts as a match, so such a level is drawn anew on each call.
  if (B.Hash == Hash && !Hash.empty()) return B.Pixel;
  // Stored before the attempt, so a failure is remembered as an empty picture and not retried
  // until the hash changes.
  B.Hash = Hash;
  try {
    B.Pixel = Levelvorschau(Lauf_.Ordner(), Level, platform::kChoicePictureWidth,
                            platform::kChoicePictureHeight);
  } catch (const std::exception&) {
    B.Pixel = {};  // the row says the level does not load
  }
  return B.Pixel;
}

TForm1::Levelauswahl Levelwahl::Auswahl() {
  TForm1::Levelauswahl A;
  const Levelliste& Liste = Lauf_.Liste();
  for (const std::string& Level : Liste.Alle()) {
    const std::string Hash = Lauf_.HashVon(Level);
    platform::Choice C;
    C.answer = Level;
    C.title = Level;
    C.lines = Levelzeilen(Liste.Stelle(Level), Liste.Kampagne.size(),
                          Lauf_.Stand().Stand(Lauf_.Dateiname(Level), Hash));
    C.picture = Vorschau(Level, Hash);
    if (C.picture.Empty()) C.lines = {"lässt sich nicht laden"};
    A.Levels.push_back(std::move(C));
  }
  if (const auto& Weitester = Lauf_.Stand().Weitester()) {
    // The campaign index serves as the row index because Alle puts the campaign first and the loop
    // adds one row per level.
    if (const auto Stelle = Liste.Stelle(*Weitester)) A.Gewaehlt = static_cast<int>(*Stelle);
  }
  return A;
}

}  // namespace kampagne
